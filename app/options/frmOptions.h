#pragma once

#include "platform/devices/ScannerSources.h"
#include "shell/LoadedWindow.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class asxLineHeaderEx;
class asxPanel;
class asxPowerButton;
class asxToolButton;
class asxToolbar;
class cpvSlider;
class DialogFrame;
class TitleStrip;

// What the options dialog asks of the window that opens it.
struct OptionsHost {
    // OK has written the settings and the dialog is gone: the main window reads them again
    // (it starts its settings timer).
    std::function<void()> settingsSaved;
};

// The options dialog: four pages of settings behind a page toolbar. It reads the settings
// file afresh each time it is loaded and writes only on OK (and at once for Reset).
// Loaded when opened, unloaded by OK or Cancel.
class frmOptions : public QWidget, public LoadedWindow<frmOptions> {
    Q_OBJECT
public:
    frmOptions();

    static void setHost(OptionsHost host);

    // Opens the full dialog modally over `owner` and waits until it closes.
    static void showOptions(QWidget* owner);
    // The simple-mode opening: the Miscellaneous page button and the advanced items are
    // out of reach.
    static void SimpleOption(QWidget* owner);
    // The canvas's key-down: Ctrl+Shift+O opens the full dialog, whatever the mode.
    static void picCanvas_KeyDown(qint16 KeyCode, qint16 Shift, QWidget* owner);

    void LoadLanguage();
    // False when a write failed (the user has been told).
    bool SaveMyINISettings();
    void LoadMyINISettings();
    void SetMeUp();
    // The sources found so far at once, then again when a new search (off this thread)
    // has finished.
    void LoadScanners();
    // A search for scanners started by this opening is still running.
    bool searchingScanners() const { return m_searchingScanners; }
    void GetPrinters();
    void LoadMinutes();

    void Form_Load();
    void chkAdvSFX_Click();
    void chkAdvResize_Click();
    void chkGrid_Click();
    void chkEmail_Click();
    void chkMyDox_Click();
    void chkScan_Click();
    void chkDisableScannerButton_Click();
    // A scanner chosen in the list is one to scan with: "Disable Scanner Button" comes
    // alive unticked at once, so one visit to the options turns the Scan button on.
    void cboSelect_Click();
    void chkHidePrinterButton_Click();
    void chkPopart_Click();
    void chkWelcome_Click();
    void optDLG1_Click();
    void optDLG2_Click();
    void picDLG1_Click() { optDLG1_Click(); }
    void picDLG2_Click() { optDLG2_Click(); }
    void optPrintTimer1_Click();
    void optPrintTimer2_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdBrowse_Click();
    void cmdReset_Click();
    void lblCredits_Click();
    void TB1_ButtonClick(int index, const QString& key);

    // The credits box's text.
    static QString creditsText();

    // The dialog's texts: language file section and English default, in the order they
    // are set.
    struct Text {
        const char* section;
        const char* englishDefault;
    };
    static const QList<Text>& texts();

    // Title strip and frame.
    TitleStrip* picTBar = nullptr;
    QLabel* lblCaption = nullptr;
    DialogFrame* frame = nullptr;
    static inline qint16 mAnimFrame = 0;

    // Page toolbar and pages.
    asxToolbar* TB1 = nullptr;
    asxPanel* PNL1 = nullptr;
    asxPanel* PNL2 = nullptr;
    asxPanel* PNL3 = nullptr;
    asxPanel* PNL4 = nullptr;
    asxLineHeaderEx* LN1 = nullptr;
    asxLineHeaderEx* LN2 = nullptr;
    asxLineHeaderEx* LN3 = nullptr;
    asxLineHeaderEx* LN4 = nullptr;

    // General.
    QLabel* picGeneral = nullptr;
    QCheckBox* chkAdvSFX = nullptr;
    QCheckBox* chkAdvResize = nullptr;
    QCheckBox* chkGrid = nullptr;
    QLabel* picEmail = nullptr;
    QCheckBox* chkEmail = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLabel* picFolder = nullptr;
    QLabel* lblWDDesc = nullptr;
    QLineEdit* txtWD = nullptr;
    asxToolButton* cmdBrowse = nullptr;
    QCheckBox* chkMyDox = nullptr;
    QLabel* picSS = nullptr;
    QLabel* lblSSSFX = nullptr;
    cpvSlider* sldSShow = nullptr;
    QLabel* lblSSValue = nullptr; // the delay in seconds beside the slider

    // Devices.
    QLabel* picPrinter = nullptr;
    QLabel* lblAvPrinters = nullptr;
    QComboBox* cboPrinter = nullptr;
    QCheckBox* chkHidePrinterButton = nullptr;
    QLabel* picScanner = nullptr;
    QLabel* lblScanners = nullptr;
    QComboBox* cboSelect = nullptr;
    QCheckBox* chkDisableScannerButton = nullptr;
    QCheckBox* chkScan = nullptr;
    QRadioButton* optPrintTimer1 = nullptr;
    QRadioButton* optPrintTimer2 = nullptr;
    QComboBox* cboPrinterTimer = nullptr;
    QLabel* lblMins = nullptr;
    QLabel* lblPrintInfo = nullptr;

    // Dialog Boxes.
    QRadioButton* optDLG1 = nullptr;
    QLabel* picDLG1 = nullptr;
    QRadioButton* optDLG2 = nullptr;
    QLabel* picDLG2 = nullptr;
    QLabel* picExclam = nullptr;
    QLabel* lblDLGNote = nullptr;

    // Miscellaneous.
    asxPowerButton* cmdReset = nullptr;
    QLabel* lblRestart = nullptr;
    QCheckBox* chkWelcome = nullptr;
    QCheckBox* chkPopart = nullptr;

    // Below the pages.
    QLabel* lblAppTitle = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblCredits = nullptr;
    asxToolButton* cmdOK = nullptr;
    asxToolButton* cmdCancel = nullptr;

    // The switch holders: "0" or "1".
    QString txtAdvSFX;
    QString txtResizeMode;
    QString txtGrid;
    QString txtEmail;
    QString txtAutoScan;
    QString txtDlgs;
    QString txtPopart;
    QString txtWelcome;
    QString txtPrintTimer;
    QString txtPrinterButton;
    QString txtScannerButton;

    QString mMyDocsPath;
    QString mCustomWorkDir;

    // The settings whose values the dialog holds ("Section/Key"); OK writes no other.
    QSet<QString> loadedKeys;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGeneralPage();
    void buildDevicesPage();
    void buildDialogsPage();
    void buildMiscPage();
    void buildFooter();
    void connectHandlers();
    void showSlideshowDelay(int seconds);
    static void openModal(QWidget* owner);
    void showScanners(const QList<scannerSources::Source>& sources);
    void showFoundScanners(const QList<scannerSources::Source>& sources);
    // The stored scanner position chosen in the list, and the scanner switches to match.
    void chooseStoredScanner();

    bool m_searchingScanners = false;
    bool m_scannerChosenByUser = false;

    static inline OptionsHost s_host;
};
