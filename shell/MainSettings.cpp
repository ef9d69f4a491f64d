#include "shell/MainSettings.h"

#include "platform/AppError.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "shell/AppState.h"
#include "shell/ErrorTrap.h"
#include "shell/MainToolbarButtons.h"
#include "shell/SettingsHolders.h"
#include "shell/Settings.h"

#include <QComboBox>
#include <QTimer>

MainSettings::MainSettings(const MainSettingsParts& parts) : m_parts(parts)
{
    QObject::connect(m_parts.tmrSettings, &QTimer::timeout, m_parts.window, [this] { tmrSettings_Timer(); });
}

void MainSettings::applyStoredScanner()
{
    QComboBox* cboSelect = m_parts.cboSelect;
    if (cboSelect->count() > 0) {
        const int position = readWholeNumberSetting(Setting::ScannerDevice, SettingDefault::MainWindow::ScannerDevice);
        // Without a stored choice the first scanner found is the one used, as the default
        // printer is. A scanner that has been unplugged since the position was stored
        // leaves the position outside the list: no scanner is chosen, and the rest of the
        // settings are still read.
        if (position < 0)
            cboSelect->setCurrentIndex(0);
        else
            cboSelect->setCurrentIndex(position < cboSelect->count() ? position : -1);
    }
    if (cboSelect->currentIndex() == -1) {
        m_parts.cmdScan->setEnabled(false);
        m_parts.holders->txtScannerButton = QStringLiteral("1");
    } else {
        m_parts.holders->txtScannerButton = QStringLiteral("0");
        commandRights::showOnButton(m_parts.rights, commandRights::Command::Scan);
    }
}

std::map<int, ErrorAction> MainSettings::scannerRefusal()
{
    // A scanner list that refuses the stored position leaves the scan button off and the
    // rest of the settings as they were.
    return {{ErrorNumber::InvalidPropertyValue, [this](const AppError&) { m_parts.cmdScan->setEnabled(false); }}};
}

void MainSettings::LoadScannerChoice()
{
    trapErrorsExcept(m_parts.window, scannerRefusal(), [this] { applyStoredScanner(); });
}

void MainSettings::LoadSettingsFromINIFile()
{
    using namespace SettingDefault::MainWindow;
    SettingsHolders& h = *m_parts.holders;
    trapErrorsExcept(m_parts.window, scannerRefusal(), [&] {
        h.txtSFX = readSetting(Setting::SfxAdvanced, QString::fromLatin1(SfxAdvanced));
        h.txtResizeMode = readSetting(Setting::ResizeAdvanced, QString::fromLatin1(ResizeAdvanced));
        h.txtSSSFX = QString::number(readWholeNumberSetting(Setting::SlideshowDelay, SlideshowDelay));
        h.txtAutoScan = readSetting(Setting::ScanAutoscan, QString::fromLatin1(ScanAutoscan));
        applyStoredScanner();

        // The dialog style is the one switch that every file command reads: a value other
        // than 0 or 1 would leave Open, Save and Print doing nothing, so it counts as its
        // default, as an unreadable number does.
        h.txtDlgs = QString::number(readWholeNumberSetting(Setting::DialogsStyle, DialogsStyle, 0, 1));
        h.txtBrioStyle = readSetting(Setting::PopartLevel, QString::fromLatin1(PopartLevel));
        h.txtGrid = readSetting(Setting::GridValue, QString::fromLatin1(GridValue));
        h.txtEmail = readSetting(Setting::EmailValue, QString::fromLatin1(EmailValue));
        h.txtPrintTimer = readSetting(Setting::PrinterTimed, QString::fromLatin1(PrinterTimed));
        h.txtCountDown = readSetting(Setting::PrinterTimer, QString::fromLatin1(PrinterTimer));
        h.txtPrinter = readSetting(Setting::PrinterDevice, QString::fromLatin1(PrinterDevice));
        h.txtYourEmail = readSetting(Setting::SenderAddress, QString::fromLatin1(SenderAddress));

        if (h.txtEmail == QLatin1String("0")) {
            m_parts.Toolbar1->setButtonVisible(MainToolbarButtons::kEmailSeparatorButton, false);
            m_parts.Toolbar1->setButtonVisible(MainToolbarButtons::kEmailButton, false);
        } else if (h.txtEmail == QLatin1String("1")) {
            m_parts.Toolbar1->setButtonVisible(MainToolbarButtons::kEmailSeparatorButton, !appState().gSimpleMode);
            m_parts.Toolbar1->setButtonVisible(MainToolbarButtons::kEmailButton, true);
        }

        h.txtCropTip = readSetting(Setting::TipsCrop, QString::fromLatin1(TipsCrop));
    });
}

void MainSettings::chkLMButtons(ini::Freshness freshness)
{
    SettingsHolders& h = *m_parts.holders;
    h.txtScannerButton = readSetting(Setting::ScannerButtonValue,
                                     QString::fromLatin1(SettingDefault::MainWindow::ScannerButtonValue), freshness);
    if (h.txtScannerButton == QLatin1String("0")) {
        // Without a chosen source there is nothing to scan from, whatever the setting says.
        commandRights::showOnButton(m_parts.rights, commandRights::Command::Scan);
        gScannerButtonDisabled = false;
    } else if (h.txtScannerButton == QLatin1String("1")) {
        commandRights::showOnButton(m_parts.rights, commandRights::Command::Scan);
        gScannerButtonDisabled = true;
    }
}

void MainSettings::tmrSettings_Timer()
{
    LoadSettingsFromINIFile();
    m_parts.tmrSettings->stop();
}
