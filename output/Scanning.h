#pragma once

#include "platform/image/files/AdmittedPicture.h"
#include "shell/CommandRights.h"

#include <QList>

#include <memory>

class MainSettings;
class PhotoDocument;
class QComboBox;
class QImage;
class QTimer;
class QWidget;
class ScanPanel;
class Scanner;
class ToolPanels;
class asxPanel;
class asxToolButton;
class asxToolbar;
struct SettingsHolders;

// What scanning works with in the main window.
struct ScanningParts {
    QWidget* window = nullptr; // messages and the scanner's own windows show over it
    asxToolButton* cmdScan = nullptr;
    ScanPanel* pnlScan = nullptr;
    QComboBox* cboSelect = nullptr;     // the scanning sources, on the scan panel
    QTimer* tmrAnimateScan = nullptr;   // slides the scan panel in
    SettingsHolders* holders = nullptr; // txtAutoScan: at once or through the panel
    // The main toolbar, Open and the tool column are off while a scan runs (the scanned
    // picture comes in as every new photo does: PhotoDocument::adopt).
    asxToolbar* Toolbar1 = nullptr;
    asxToolButton* cmdOpen = nullptr;
    asxPanel* SidePanel1 = nullptr;
    // Whether Scan may act now, and Open and Scan lit again as the table says.
    commandRights::Parts rights;
};

// Scanning from the main window: the list of scanning sources, the scan button's two
// roads (at once, or through the scan panel), the panel's controls, and the scanned
// picture becoming the photo.
class Scanning {
public:
    // Connects the scan button and the scan panel's controls.
    Scanning(const ScanningParts& parts, PhotoDocument& photo, ToolPanels& panels, MainSettings& settings);
    ~Scanning();

    // Fills the source list; no source disables the scan button.
    void LoadScanners();
    // The same when the scanners are known already. Otherwise the list stays empty and the
    // scan button off until SearchForScanners() has found them (backends load dozens of
    // libraries and probe USB: seconds at worst); then the list, the stored choice and the
    // button follow.
    void LoadScannersWhenFound();
    // Starts the search LoadScannersWhenFound() left waiting, if it did.
    void SearchForScanners();

    // [Scan] Autoscan "0": scans at once; "1": slides in the scan panel. Nothing when
    // Scan may not act now (shell/CommandTable.h).
    void cmdScan_Click();
    void cmdScanNow_Click();
    // Parks the panel below the window; also run by the exit road.
    void cmdPnlScanExit_Click();
    void optAutomatic_Click();
    void optManual_Click();
    // The window's set-up: the flag starts as the panel shows it ("Scan Automatically" is
    // selected by design).
    void takeScanChoiceFromPanel();

    // From the panel: the chosen source, the scanner's settings window unless "Scan
    // Automatically" is chosen.
    void ScanNow();
    // At once: the chosen source, without the scanner's settings window.
    void SimpleScan();

    // The scanner component, `Twain1`.
    Scanner& Twain1() { return *m_twain1; }

private:
    enum class Road { Panel, AtOnce };
    void connectSignals();
    void scan(Road road);
    void setScanControlsEnabled(Road road, bool enabled);

    ScanningParts m_parts;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    MainSettings& m_settings;
    std::unique_ptr<Scanner> m_twain1;
    bool m_scannersAwaited = false;
};
