#pragma once

class MainWindow;

// Scanning from the main window: the list of scanning sources.
class Scanning {
public:
    explicit Scanning(MainWindow& window) : w(window) {}

    // Fills the source list; no source disables the scan button.
    void LoadScanners();

private:
    MainWindow& w;
};
