#pragma once

#include "canvas/tools/ToolEnding.h"
#include "effects/EffectRunner.h"
#include "effects/sfx/SpecialEffects.h"
#include "shell/ToolButtons.h"

#include <memory>

class CanvasSelection;
class ColourManagerPanel;
class EffectEngine;
class EffectRunner;
class EffectSettings;
class MainSettings;
class PhotoDocument;
class QTimer;
class QWidget;
class ToolPanels;
class asxToolButton;
struct SettingsHolders;

// What the effects work with in the main window: the adjust panel, its sliding timer and the
// tool buttons its close button enables again (all but the arrow), the holders the effect
// settings write the perspective's angle to, and the parts of the runner and of the
// special effects, which the effects build.
struct EffectsParts {
    QWidget* window = nullptr;
    asxToolButton* cmdTool1 = nullptr;
    ToolButtons toolButtons{};
    ColourManagerPanel* pnlColmgr = nullptr;
    QTimer* tmrAniAdjust = nullptr;
    SettingsHolders* holders = nullptr;
    EffectRunnerParts runner;
    SpecialEffectsParts specialEffects;
};

// The effects and adjustments of the main window: the effect engine (PixTwix1), the one
// procedure every effect runs through, and the effect settings.
class Effects {
public:
    // Keeps the previews' working copy in step with the photo; builds the special-effects
    // tool, which connects its own buttons; connects the adjust panel's close button.
    Effects(const EffectsParts& parts, toolEnding::Parts ending, PhotoDocument& photo, CanvasSelection& selection,
            ToolPanels& panels, MainSettings& settings);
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
    EffectsParts m_parts;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    MainSettings& m_mainSettings;
    std::unique_ptr<EffectEngine> m_engine;
    std::unique_ptr<EffectRunner> m_runner;
    std::unique_ptr<EffectSettings> m_settings;
    std::unique_ptr<SpecialEffects> m_specialEffects;
};
