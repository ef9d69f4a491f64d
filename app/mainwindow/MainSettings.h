#pragma once

class MainWindow;

// Fills the main window's settings holders from the settings file and keeps the scan
// button in step with the scanner-button setting.
class MainSettings {
public:
    explicit MainSettings(MainWindow& window) : w(window) {}

    void LoadSettingsFromINIFile();
    void chkLMButtons();
    void tmrSettings_Timer();

private:
    MainWindow& w;
};
