#pragma once

#include "canvas/tools/ToolEnding.h"
#include "effects/EffectRunner.h"

#include <memory>

class CanvasSelection;
class EffectEngine;
class EffectRunner;
class EffectSettings;
class MainSettings;
class PhotoDocument;
class SpecialEffects;
class ToolPanels;
struct MainForm;

// The effects and adjustments of the main window: the effect engine (PixTwix1), the one
// procedure every effect runs through, and the effect settings.
class Effects {
public:
    // Keeps the previews' working copy in step with the photo; builds the special-effects
    // tool, which connects its own buttons; connects the adjust panel's close button.
    Effects(MainForm& form, toolEnding::Parts ending, const EffectRunnerParts& runnerParts, PhotoDocument& photo,
            CanvasSelection& selection, ToolPanels& panels, MainSettings& settings);
    ~Effects();

    // Empties the colour-mode previews and makes the small working copy of the photo
    // (longer side 480 pixels) that previews start from.
    void CreateDummyPicture();

    // The close button of the special-effects settings panel; also run by the arrow tool
    // and the exit road.
    void cmdpnlSFXExit_Click();
    // The arrow tool's part: the settings panel closed if an effect brought it up.
    void leaveSettingsPanel();
    // The close button of the adjust panel, shared by the resize tool and the adjustments;
    // also run by the arrow tool and the exit road: free resize off, the tool buttons
    // enabled, the panel parked and hidden. The canvas's mouse mode and selection stay.
    void cmdExitColMgr_Click();

    EffectEngine& PixTwix1() { return *m_engine; }
    EffectRunner& runner() { return *m_runner; }
    EffectSettings& settings() { return *m_settings; }
    SpecialEffects& specialEffects() { return *m_specialEffects; }

private:
    MainForm& w;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    MainSettings& m_mainSettings;
    std::unique_ptr<EffectEngine> m_engine;
    std::unique_ptr<EffectRunner> m_runner;
    std::unique_ptr<EffectSettings> m_settings;
    std::unique_ptr<SpecialEffects> m_specialEffects;
};
