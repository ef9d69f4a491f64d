#pragma once

struct MainForm;

// Scanning from the main window: the list of scanning sources.
class Scanning {
public:
    explicit Scanning(MainForm& form) : w(form) {}

    // Fills the source list; no source disables the scan button.
    void LoadScanners();

    // The scan panel's close button; also run by the exit road. Not built yet: it does
    // nothing.
    void cmdPnlScanExit_Click();

private:
    MainForm& w;
};
