#pragma once

#include <memory>

class CanvasSelection;
class EffectEngine;
class EffectRunner;
class EffectSettings;
class PhotoDocument;
struct MainForm;

// The effects and adjustments of the main window: the effect engine (PixTwix1), the one
// procedure every effect runs through, and the effect settings.
class Effects {
public:
    // Keeps the previews' working copy in step with the photo.
    Effects(MainForm& form, PhotoDocument& photo, CanvasSelection& selection);
    ~Effects();

    // Empties the colour-mode previews and makes the small working copy of the photo
    // (longer side 480 pixels) that previews start from.
    void CreateDummyPicture();

    // The close buttons of the effect-settings and the adjust (colour manager) panels;
    // also run by the exit road. Not built yet: they do nothing.
    void cmdpnlSFXExit_Click();
    void cmdExitColMgr_Click();

    EffectEngine& PixTwix1() { return *m_engine; }
    EffectRunner& runner() { return *m_runner; }
    EffectSettings& settings() { return *m_settings; }

private:
    MainForm& w;
    std::unique_ptr<EffectEngine> m_engine;
    std::unique_ptr<EffectRunner> m_runner;
    std::unique_ptr<EffectSettings> m_settings;
};
