// The options dialog's loading and saving of the settings file, and its buttons.
#include "app/options/frmOptions.h"

#include "app/SettingsNotSaved.h"
#include "output/email/SenderAddress.h"

#include "shell/ErrorTrap.h"
#include "shell/Settings.h"
#include "shell/basMisc.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/settings/IniFile.h"
#include "platform/devices/PrinterList.h"
#include "platform/devices/ScannerSources.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/cpvSlider.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

QString nameOf(SettingKey setting) { return QLatin1String(setting.section) + QLatin1Char('/') + QLatin1String(setting.key); }

QString read(SettingKey setting, const char* defaultValue) { return readSetting(setting, QString::fromUtf8(defaultValue)); }

QString zeroOrOne(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
}

// A check box's value as the settings file stores it: 0, 1, or 2 for a greyed box.
QString checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return QStringLiteral("1");
    case Qt::PartiallyChecked:
        return QStringLiteral("2");
    default:
        return QStringLiteral("0");
    }
}

} // namespace

void frmOptions::Form_Load()
{
    SetMeUp();
    LoadLanguage();
    lblAppTitle->setText(ReadLanguageText(QStringLiteral("ApplicationName"), QStringLiteral("Lumeno")));
    lblCopyright->setText(QStringLiteral("Version " LUMENO_VERSION "\nCredits"));
    // The credits line sits over the version label's second line.
    const int lineHeight = lblCopyright->fontMetrics().lineSpacing();
    lblCredits->setFont(lblCopyright->font());
    lblCredits->adjustSize();
    lblCredits->move(lblCopyright->x(), lblCopyright->y() + lineHeight);
    lblCredits->raise();
}

void frmOptions::SetMeUp()
{
    mMyDocsPath = GetSpecialFolderPath(kFolderMyDocuments);
    LoadScanners();
    GetPrinters();
    LoadMinutes();
    LoadMyINISettings();
    // The working folder stays the one stored (set by the load) even while the documents
    // folder is shown, so OK never replaces it with the documents folder.
}

void frmOptions::LoadScanners()
{
    showScanners(scannerSources::foundSoFar());
    // Each opening looks again, for a scanner plugged in since. The search can take long
    // (or hang in a backend): the dialog works meanwhile and the list follows when done.
    m_searchingScanners = true;
    scannerSources::searchAgain();
    scannerSources::whenSearchEnds(this, [this] {
        m_searchingScanners = false;
        trapErrors(this, [this] { showFoundScanners(scannerSources::foundSoFar()); });
    });
}

void frmOptions::showScanners(const QList<scannerSources::Source>& sources)
{
    if (sources.isEmpty()) {
        chkScan->setEnabled(false);
        return;
    }
    cboSelect->clear();
    for (const scannerSources::Source& source : sources)
        cboSelect->addItem(source.displayName);
    cboSelect->setCurrentIndex(0);
    chkScan->setEnabled(true);
}

void frmOptions::showFoundScanners(const QList<scannerSources::Source>& sources)
{
    // A scanner the user chose meanwhile stays chosen while it is there.
    const QString chosen = m_scannerChosenByUser ? cboSelect->currentText() : QString();
    const bool simpleMode = !cboSelect->isEnabled();
    cboSelect->clear();
    showScanners(sources);
    chooseStoredScanner();
    const int again = chosen.isEmpty() ? -1 : cboSelect->findText(chosen);
    if (again >= 0)
        cboSelect->setCurrentIndex(again);
    if (simpleMode)
        chkScan->setEnabled(false);
}

void frmOptions::chooseStoredScanner()
{
    using namespace SettingDefault::Options;
    if (cboSelect->count() > 0) {
        // No stored choice (or one that cannot be read): the first scanner, the one the
        // main window uses then. A position beyond the list (a scanner unplugged since)
        // chooses no scanner; the rest of the settings still load.
        const int position = readWholeNumberSetting(Setting::ScannerDevice, ScannerDevice);
        if (position < 0)
            cboSelect->setCurrentIndex(0);
        else
            cboSelect->setCurrentIndex(position < cboSelect->count() ? position : -1);
        loadedKeys.insert(nameOf(Setting::ScannerDevice));
    }
    if (cboSelect->currentIndex() == -1) {
        chkScan->setEnabled(false);
        chkDisableScannerButton->setChecked(true);
        chkDisableScannerButton->setEnabled(false);
    } else {
        // Held on for want of a scanner until now (one appeared while the dialog was
        // open): the stored choice comes back.
        if (!chkDisableScannerButton->isEnabled()) {
            const QString stored = read(Setting::ScannerButtonValue, ScannerButtonValue);
            if (stored == QLatin1String("1") || stored == QLatin1String("0"))
                chkDisableScannerButton->setChecked(stored == QLatin1String("1"));
        }
        // The stored choice stands: forcing the box off here would turn the scan
        // button back on at the next OK.
        chkScan->setEnabled(true);
        chkDisableScannerButton->setEnabled(true);
    }
}

void frmOptions::GetPrinters()
{
    // The list as last read: the dialog does not wait for a print system that is slow to
    // answer, it then offers no printer and keeps the stored one.
    const PrinterSnapshot printers = PrinterList::instance().latest().value_or(PrinterSnapshot{});
    QString wanted = read(Setting::PrinterDevice, SettingDefault::Options::PrinterDevice);
    if (wanted.isEmpty())
        wanted = printers.defaultPrinter;
    cboPrinter->clear();
    bool found = false;
    for (const QString& name : printers.names) {
        cboPrinter->addItem(name);
        if (name == wanted) {
            cboPrinter->setCurrentIndex(cboPrinter->count() - 1);
            found = true;
        }
    }
    if (!found) {
        cboPrinter->setCurrentIndex(-1);
        for (int i = 0; i < cboPrinter->count(); ++i)
            if (cboPrinter->itemText(i) == printers.defaultPrinter)
                cboPrinter->setCurrentIndex(i);
    }
    if (printers.names.isEmpty())
        cboPrinter->setEnabled(false);
    else if (cboPrinter->currentIndex() >= 0)
        loadedKeys.insert(nameOf(Setting::PrinterDevice));
}

void frmOptions::LoadMinutes()
{
    cboPrinterTimer->clear();
    cboPrinterTimer->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5"), QStringLiteral("10")});
    cboPrinterTimer->setCurrentIndex(1);
    loadedKeys.insert(nameOf(Setting::PrinterTimer));
}

void frmOptions::LoadMyINISettings()
{
    using namespace SettingDefault::Options;
    // A switch: the holder takes the value; "1" ticks the box, "0" unticks it (its click
    // handler then runs as for a click), anything else leaves the box alone.
    const auto loadSwitch = [this](QString& holder, QCheckBox* box, SettingKey setting, const char* fallback) {
        holder = read(setting, fallback);
        if (holder == QLatin1String("1"))
            box->setChecked(true);
        else if (holder == QLatin1String("0"))
            box->setChecked(false);
        loadedKeys.insert(nameOf(setting));
    };

    // A value that cannot be read counts as its default (readWholeNumberSetting). Anything
    // else that goes wrong ends the loading there; the settings not loaded are then not
    // written by OK.
    trapErrors(this, [&] {
        // Without a stored folder the file dialogs start in the documents folder.
        const QString storedFolder = readSetting(Setting::WorkingDirectoryPath, mMyDocsPath);
        txtWD->setText(storedFolder);
        mCustomWorkDir = storedFolder;
        loadedKeys.insert(nameOf(Setting::WorkingDirectoryPath));

        // An old value in milliseconds shows as the slider's end.
        const int delay = readWholeNumberSetting(Setting::SlideshowDelay, SlideshowDelay);
        sldSShow->setValue(std::clamp(delay, sldSShow->Min(), sldSShow->Max()));
        loadedKeys.insert(nameOf(Setting::SlideshowDelay));

        loadSwitch(txtAdvSFX, chkAdvSFX, Setting::SfxAdvanced, SfxAdvanced);

        txtPrintTimer = read(Setting::PrinterTimed, PrinterTimed);
        if (txtPrintTimer == QLatin1String("1")) {
            optPrintTimer1->setChecked(true);
            cboPrinterTimer->setEnabled(true);
        } else if (txtPrintTimer == QLatin1String("0")) {
            optPrintTimer2->setChecked(true);
            cboPrinterTimer->setEnabled(false);
        }
        loadedKeys.insert(nameOf(Setting::PrinterTimed));

        loadSwitch(txtPrinterButton, chkHidePrinterButton, Setting::PrintButtonValue, PrintButtonValue);
        loadSwitch(txtScannerButton, chkDisableScannerButton, Setting::ScannerButtonValue, ScannerButtonValue);
        loadSwitch(txtResizeMode, chkAdvResize, Setting::ResizeAdvanced, ResizeAdvanced);
        loadSwitch(txtAutoScan, chkScan, Setting::ScanAutoscan, ScanAutoscan);
        loadSwitch(txtPopart, chkPopart, Setting::PopartLevel, PopartLevel);

        const int myDocs = readWholeNumberSetting(Setting::MyDocsValue, MyDocsValue, 0, 2);
        chkMyDox->setTristate(myDocs == 2);
        chkMyDox->setCheckState(myDocs == 1 ? Qt::Checked : myDocs == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        loadedKeys.insert(nameOf(Setting::MyDocsValue));

        chooseStoredScanner();

        loadSwitch(txtGrid, chkGrid, Setting::GridValue, GridValue);

        txtAddress->setText(read(Setting::SenderAddress, SenderAddress));
        loadedKeys.insert(nameOf(Setting::SenderAddress));

        txtEmail = read(Setting::EmailValue, EmailValue);
        if (txtEmail == QLatin1String("1")) {
            chkEmail->setChecked(true);
            txtAddress->setEnabled(true);
        } else if (txtEmail == QLatin1String("0")) {
            chkEmail->setChecked(false);
            txtAddress->setEnabled(false);
        }
        loadedKeys.insert(nameOf(Setting::EmailValue));

        // Read as the main window reads it: a value other than 0 or 1 shows its default,
        // which OK then writes.
        txtDlgs = QString::number(readWholeNumberSetting(Setting::DialogsStyle, DialogsStyle, 0, 1));
        if (txtDlgs == QLatin1String("1"))
            optDLG1->setChecked(true);
        else if (txtDlgs == QLatin1String("0"))
            optDLG2->setChecked(true);
        loadedKeys.insert(nameOf(Setting::DialogsStyle));

        loadSwitch(txtWelcome, chkWelcome, Setting::WelcomeShow, WelcomeShow);
    });
}

bool frmOptions::SaveMyINISettings()
{
    struct Entry {
        SettingKey setting;
        QString value;
        bool always;       // written whether or not it was loaded
        bool shown = true; // false: the control shows no choice of the user's
    };
    const Entry entries[] = {
        {Setting::SfxAdvanced, txtAdvSFX, false},
        {Setting::SlideshowDelay, QString::number(sldSShow->Value()), false},
        {Setting::ResizeAdvanced, txtResizeMode, false},
        {Setting::ScanAutoscan, txtAutoScan, false},
        {Setting::ScannerDevice, QString::number(cboSelect->currentIndex()), false},
        {Setting::GridValue, txtGrid, false},
        {Setting::EmailValue, txtEmail, false},
        {Setting::PopartLevel, txtPopart, false},
        {Setting::DialogsStyle, txtDlgs, false},
        {Setting::SenderAddress, txtAddress->text(), false},
        {Setting::PrinterDevice, cboPrinter->currentText(), false},
        {Setting::PrinterTimer, cboPrinterTimer->currentText(), false},
        {Setting::PrinterTimed, txtPrintTimer, false},
        {Setting::TipsCrop, QStringLiteral("1"), true},
        {Setting::WorkingDirectoryPath, mCustomWorkDir, false},
        {Setting::MyDocsValue, checkValue(chkMyDox), false},
        {Setting::PrintButtonValue, checkValue(chkHidePrinterButton), true},
        // Ticked and greyed for want of a scanner, the box is no choice: the setting stays
        // as it was, for when a scanner is there.
        {Setting::ScannerButtonValue, checkValue(chkDisableScannerButton), false, chkDisableScannerButton->isEnabled()},
    };
    for (const Entry& entry : entries) {
        if (!entry.shown || (!entry.always && !loadedKeys.contains(nameOf(entry.setting))))
            continue;
        if (!writeSetting(entry.setting, entry.value)) {
            tellSettingsNotSaved(this);
            return false;
        }
    }
    return true;
}

void frmOptions::chkAdvSFX_Click() { txtAdvSFX = zeroOrOne(chkAdvSFX); }
void frmOptions::chkAdvResize_Click() { txtResizeMode = zeroOrOne(chkAdvResize); }
void frmOptions::chkGrid_Click() { txtGrid = zeroOrOne(chkGrid); }
void frmOptions::chkScan_Click() { txtAutoScan = zeroOrOne(chkScan); }
void frmOptions::chkPopart_Click() { txtPopart = zeroOrOne(chkPopart); }
void frmOptions::chkWelcome_Click() { txtWelcome = zeroOrOne(chkWelcome); }
void frmOptions::chkDisableScannerButton_Click() { txtScannerButton = zeroOrOne(chkDisableScannerButton); }

void frmOptions::cboSelect_Click()
{
    m_scannerChosenByUser = true;
    if (cboSelect->currentIndex() < 0)
        return;
    chkScan->setEnabled(true);
    chkDisableScannerButton->setEnabled(true);
    chkDisableScannerButton->setChecked(false);
}
void frmOptions::chkHidePrinterButton_Click() { txtPrinterButton = zeroOrOne(chkHidePrinterButton); }

void frmOptions::chkEmail_Click()
{
    txtEmail = zeroOrOne(chkEmail);
    txtAddress->setEnabled(chkEmail->checkState() == Qt::Checked);
}

void frmOptions::chkMyDox_Click() { txtWD->setText(chkMyDox->checkState() == Qt::Checked ? mMyDocsPath : mCustomWorkDir); }

void frmOptions::optDLG1_Click()
{
    optDLG1->setChecked(true);
    optDLG2->setChecked(false);
    txtDlgs = QStringLiteral("1");
}

void frmOptions::optDLG2_Click()
{
    optDLG2->setChecked(true);
    optDLG1->setChecked(false);
    txtDlgs = QStringLiteral("0");
}

void frmOptions::optPrintTimer1_Click()
{
    cboPrinterTimer->setEnabled(true);
    txtPrintTimer = QStringLiteral("1");
}

void frmOptions::optPrintTimer2_Click()
{
    cboPrinterTimer->setEnabled(false);
    txtPrintTimer = QStringLiteral("0");
}

void frmOptions::cmdOK_Click()
{
    chkHidePrinterButton->setChecked(false);
    // In simple mode the e-mail items are out of reach: asking for an address there would
    // leave the user no way to finish. The address must be one the E-mail button sends
    // from (the file drops the blanks around it), or that button would ask for it later.
    const bool emailReachable = chkEmail->isEnabled() && txtAddress->isEnabled();
    if (emailReachable && chkEmail->checkState() == Qt::Checked && !senderAddress::isSet(txtAddress->text().trimmed())) {
        MessageBox::show(this,
                         ReadLanguageText(QStringLiteral("DlgOptionsNoAddress"),
                                          QStringLiteral("Please enter a valid e-mail address or switch this option off")),
                         QStringLiteral(" "), MessageBox::Icon::Exclamation);
        txtAddress->setFocus();
        return;
    }
    if (!SaveMyINISettings())
        return; // the user has been told; the dialog stays open with its values
    unload();
    if (s_host.settingsSaved)
        s_host.settingsSaved();
}

void frmOptions::cmdBrowse_Click()
{
    try {
        FileDialogs::Request request;
        request.kind = FileDialogs::Kind::Folder;
        request.parent = this;
        request.title = ReadLanguageText(QStringLiteral("DlgOptionsBrowse"), QStringLiteral("Choose the default location:"));
        const FileDialogs::Result chosen = FileDialogs::run(request);
        if (!chosen.accepted || chosen.path.isEmpty())
            return;
        // Kept otherwise, the folder would read back as another path, one that does not
        // exist, and every Open would fail on it.
        if (!ini::keepsAsWritten(chosen.path)) {
            MessageBox::show(this,
                             ReadLanguageText(QStringLiteral("DlgOptionsFolderNotKept"),
                                              QStringLiteral("The name of this folder cannot be kept in the settings file "
                                                             "Lumeno.ini. Please choose another folder.")),
                             QStringLiteral(" "), MessageBox::Icon::Exclamation);
            return;
        }
        txtWD->setText(chosen.path);
        mCustomWorkDir = chosen.path;
        chkMyDox->setChecked(false);
    } catch (const std::exception&) {
        QApplication::beep();
    }
}

void frmOptions::cmdReset_Click()
{
    if (!writeSetting(Setting::TipsCrop, QStringLiteral("1")) || !writeSetting(Setting::WelcomeShow, QStringLiteral("1"))) {
        tellSettingsNotSaved(this);
        return;
    }
    MessageBox::show(this,
                     ReadLanguageText(QStringLiteral("DlgOptionsReset"), QStringLiteral("All warnings and reminders reset")),
                     QStringLiteral(" "), MessageBox::Icon::Information);
}
