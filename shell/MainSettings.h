#pragma once

struct MainForm;

// Fills the main window's settings holders from the settings file and keeps the scan
// button in step with the scanner-button setting.
class MainSettings {
public:
    // Connects the settings timer.
    explicit MainSettings(MainForm& form);

    void LoadSettingsFromINIFile();
    void chkLMButtons();
    void tmrSettings_Timer();

private:
    MainForm& w;
};
