#pragma once

#include <memory>

class MainWindow;
class QImage;
class Scanner;

// Scanning from the main window: the list of scanning sources, the scan button's two
// roads (at once, or through the scan panel), the panel's controls, and the scanned
// picture becoming the photo.
class Scanning {
public:
    explicit Scanning(MainWindow& window);
    ~Scanning();

    // Connects the scan button and the panel's controls; once, after the window has built
    // its controls.
    void connectSignals();

    // Fills the source list; no source disables the scan button.
    void LoadScanners();

    // [Scan] Autoscan "0": scans at once; "1": slides in the scan panel.
    void cmdScan_Click();
    void cmdScanNow_Click();
    // Parks the panel below the window; also run by the exit road and the arrow tool.
    void cmdPnlScanExit_Click();
    void optAutomatic_Click();
    void optManual_Click();

    // From the panel: the chosen source, the scanner's settings window unless "Scan
    // Automatically" is chosen.
    void ScanNow();
    // At once: the chosen source, without the scanner's settings window.
    void SimpleScan();

    // The scanner component, `Twain1`.
    Scanner& Twain1() { return *m_twain1; }

private:
    enum class Road { Panel, AtOnce };
    void scan(Road road);
    void takeScannedPicture(const QImage& picture);
    void setScanControlsEnabled(Road road, bool enabled);

    MainWindow& w;
    std::unique_ptr<Scanner> m_twain1;
};
