#pragma once

#include "platform/settings/IniFile.h"
#include "shell/CommandRights.h"
#include "shell/ErrorTrap.h"

#include <map>

class QComboBox;
class QTimer;
class QWidget;
class asxToolButton;
class asxToolbar;
struct SettingsHolders;

// What the settings reach in the main window: the holders they fill, the main toolbar (its
// e-mail button), the scan button and the scanner list, the timer that re-reads the file
// after the options dialog, and the commands' rights, which light the scan button.
struct MainSettingsParts {
    QWidget* window = nullptr;
    SettingsHolders* holders = nullptr;
    asxToolbar* Toolbar1 = nullptr;
    asxToolButton* cmdScan = nullptr;
    QComboBox* cboSelect = nullptr;
    QTimer* tmrSettings = nullptr;
    commandRights::Parts rights;
};

// Fills the main window's settings holders from the settings file and keeps the scan
// button in step with the scanner-button setting.
class MainSettings {
public:
    // Connects the settings timer.
    explicit MainSettings(const MainSettingsParts& parts);

    void LoadSettingsFromINIFile();
    // Only the stored scanner choice, for a scanner list that arrives after the settings
    // were read; a position that is not a number shows "Error" as at load.
    void LoadScannerChoice();
    // The scan button from [Scanner Button] Value. The toolbar timer, ten times a second,
    // reads the setting as notified: no file-system call while the file stays as it is.
    void chkLMButtons(ini::Freshness freshness = ini::Freshness::Checked);
    void tmrSettings_Timer();

private:
    // Chooses the stored scanner in the list; throws for a position that is not a number.
    void applyStoredScanner();
    // How both loads answer a list that refuses the stored position.
    std::map<int, ErrorAction> scannerRefusal();

    MainSettingsParts m_parts;
    // The setting turned the scan button off; kept as the design keeps it, nothing reads it.
    bool gScannerButtonDisabled = false;
};
