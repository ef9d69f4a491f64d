/*
 * Drives the frmOptions settings dialog as a user would and checks the bytes it leaves in the
 * settings file, the messages it raises and how the main window follows. The fixture installs a
 * host callback that counts settings-saved notices. On teardown it unloads the dialog, clears the
 * host and resets the scanner sources. Openings that need the scanner list go through
 * loadWithScanners, which waits for the background search. DialogRunner and FileDialogs handlers
 * replace modal runs and folder pickers, so a test can act inside a dialog and then close it.
 */
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "app/options/frmOptions.h"
#include "platform/image/view/ImageSurface.h"
#include "shell/AppState.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/settings/IniFile.h"
#include "platform/system/InstallFolder.h"
#include "platform/devices/PrinterList.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/cpvSlider.h"
#include "shell/MainSettings.h"
#include "shell/Settings.h"
#include "shell/basMisc.h"
#include "support/DiskFullSimulation.h"
#include "support/SaneTestBackend.h"
#include "support/WindowsTest.h"
#include "support/Eventually.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

class OptionsDialogTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // Each save notice from the dialog bumps the counter; tests that need the main window's
        // own host clear this one first.
        frmOptions::setHost({[this] { ++settingsSavedCalls; }});
    }
    void TearDown() override
    {
        // The dialog is unloaded before the host is cleared, so nothing the unload does reaches a
        // host that is gone.
        frmOptions::unload();
        frmOptions::setHost({});
        // Each opening starts a search for scanners; one still running when the process
        // ends leaves SANE's memory to the leak check, with the backend already unloaded.
        scannerSources::resetForTests();
        WindowsTest::TearDown();
    }

    QString settingsPath() const { return installFolder::settingsFile(); }
    // Reads the stored text as it is; "(none)" comes back for a missing key, so a test can tell a
    // missing key from an empty one.
    QString setting(const char* section, const char* key) const
    {
        return ini::readValue(settingsPath(), QString::fromLatin1(section), QString::fromLatin1(key),
                              QStringLiteral("(none)"));
    }
    void writeSettings(const QByteArray& bytes) { writeFile(QStringLiteral("Lumeno.ini"), bytes); }
    // Two SANE test scanners, and printers Hall and Kitchen with Kitchen as the default.
    static void withTwoScannersAndPrinters(const QString& saneFolder)
    {
        useSaneTestBackend(saneFolder, 2);
        PrinterList::setProviderForTests([] {
            return PrinterSnapshot{{QStringLiteral("Hall"), QStringLiteral("Kitchen")}, QStringLiteral("Kitchen")};
        });
    }

    // Opens the dialog and lets its search for scanners finish, as a user who looks at
    // the scanner list a moment later sees it.
    static frmOptions& loadWithScanners()
    {
        frmOptions& d = frmOptions::load();
        // The check inside the helper fails the test if the search runs past 20 seconds, but the
        // dialog is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.searchingScanners(); }, 20000));
        return d;
    }
    // The private SANE configuration's test backend told to have `count` devices, as a
    // scanner plugged in or out while the program runs.
    static void changeTestDevices(const QString& saneFolder, int count)
    {
        // Rewrites only the number_of_devices line of the backend's configuration; (?m) lets ^ and
        // $ match at each line, and the file is read and written as Latin-1 bytes. An ASSERT here
        // returns only from this helper.
        QFile conf(saneFolder + QStringLiteral("/test.conf"));
        ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
        QString text = QString::fromLatin1(conf.readAll());
        conf.close();
        text.replace(QRegularExpression(QStringLiteral("(?m)^number_of_devices.*$")),
                     QStringLiteral("number_of_devices %1").arg(count));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        conf.write(text.toLatin1());
    }

    int settingsSavedCalls = 0;
};

// The dialog opens with seven page buttons of which the first four are visible, and the general
// page showing.
TEST_F(OptionsDialogTest, OpensOnTheGeneralPageWithTwoPageButtons)
{
    frmOptions& d = frmOptions::load();
    EXPECT_EQ(d.lblCaption->text(), QStringLiteral("Options"));
    EXPECT_EQ(d.TB1->ButtonCount(), 7);
    const bool visible[] = {true, true, true, true, false, false, false};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(d.TB1->ButtonVisible(i), visible[i - 1]) << i;
    EXPECT_TRUE(d.PNL1->Visible());
    EXPECT_FALSE(d.PNL2->Visible());

    // Button 3 with key keyDevices shows the second page and leaves only its own button pressed.
    d.TB1_ButtonClick(3, QStringLiteral("keyDevices"));
    EXPECT_TRUE(d.PNL2->Visible());
    EXPECT_FALSE(d.PNL1->Visible());
    EXPECT_TRUE(d.TB1->ButtonPressed(3));
    EXPECT_FALSE(d.TB1->ButtonPressed(1));
    d.TB1_ButtonClick(0, QStringLiteral("keyNothing"));
    EXPECT_TRUE(d.PNL2->Visible()) << "an unknown key changes nothing";

    EXPECT_EQ(d.lblCopyright->text(), QStringLiteral("Version 1.1.0\nCredits"));
    // Each of these items shows the pointing-hand cursor.
    for (QWidget* hand : {static_cast<QWidget*>(d.chkAdvSFX), static_cast<QWidget*>(d.optDLG1), static_cast<QWidget*>(d.TB1),
                          static_cast<QWidget*>(d.lblCredits)})
        EXPECT_EQ(hand->cursor().shape(), Qt::PointingHandCursor);
}

// OK with nothing touched writes every key in a fixed order with CRLF line ends, notifies the host
// once and closes.
TEST_F(OptionsDialogTest, OkWritesEveryKeyInOrderAndAsksTheMainWindowToReadThem)
{
    withTwoScannersAndPrinters(tempRoot() + QStringLiteral("/sane"));
    frmOptions& d = loadWithScanners();
    EXPECT_EQ(d.cboPrinter->currentText(), QStringLiteral("Kitchen")) << "the default printer";
    d.cmdOK_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(frmOptions::loaded(), nullptr) << "OK closes the dialog";
    EXPECT_EQ(settingsSavedCalls, 1);
    // No scanner stored: the first one found is the one used, so the box is a choice too.
    const QByteArray expected = "[SFX]\r\nAdvanced=0\r\n[Slideshow]\r\nDelay=2\r\n[Resize]\r\nAdvanced=0\r\n"
                                "[Scan]\r\nAutoscan=0\r\n[Scanner]\r\nDevice=0\r\n[Grid]\r\nValue=1\r\n"
                                "[E-mail]\r\nValue=0\r\n[Popart]\r\nLevel=0\r\n[Dialogs]\r\nStyle=0\r\n"
                                "[Sender]\r\nAddress=your.name@example.com\r\n"
                                "[Printer]\r\nDevice=Kitchen\r\nTimer=2\r\nTimed=0\r\n[Tips]\r\nCrop=1\r\n"
                                "[Working Directory]\r\nPath="
        + GetSpecialFolderPath(kFolderMyDocuments).toUtf8()
        + "\r\n[MyDocs]\r\nValue=1\r\n[Print Button]\r\nValue=0\r\n"
          "[Scanner Button]\r\nValue=0\r\n";
    // The whole file is compared byte for byte, so key order and line ends count; on failure the
    // bytes are printed.
    EXPECT_EQ(readBytes(settingsPath()), expected) << readBytes(settingsPath()).toStdString();
}

// A fresh installation: OK with nothing changed leaves the program doing what it did.
TEST_F(OptionsDialogTest, OkWithNothingChangedKeepsWhatTheProgramDoes)
{
    // The fixture's counting host is removed so the main window's own host takes effect.
    frmOptions::setHost({}); // the main window installs its own
    MainWindow& w = loadMainWindow();
    // Reloads the settings and runs the button logic, then collects what the program acts on;
    // readSetting defaults make a missing key and a key written with its default compare equal.
    const auto whatTheProgramDoes = [&w] {
        w.settings().LoadSettingsFromINIFile();
        w.settings().chkLMButtons();
        const SettingsHolders& h = w.holders;
        const QString documents = GetSpecialFolderPath(kFolderMyDocuments);
        // The crop tip's switch and the print lock's minutes act on nothing.
        return QStringList{
            h.txtSFX,
            h.txtResizeMode,
            h.txtSSSFX,
            h.txtAutoScan,
            h.txtScannerButton,
            h.txtDlgs,
            h.txtBrioStyle,
            h.txtGrid,
            h.txtEmail,
            h.txtPrintTimer,
            h.txtPrinter,
            h.txtYourEmail,
            w.cmdScan->isEnabled() ? QStringLiteral("scan on") : QStringLiteral("scan off"),
            readSetting(Setting::MyDocsValue, QStringLiteral("1")),
            readSetting(Setting::WorkingDirectoryPath, documents),
            readSetting(Setting::PrinterTimed, QString::fromLatin1(SettingDefault::PrintWindows::PrinterTimed))};
    };
    const QStringList before = whatTheProgramDoes();
    // No settings file exists before the dialog is used: a fresh installation.
    ASSERT_FALSE(QFileInfo::exists(settingsPath()));

    frmOptions& d = loadWithScanners();
    EXPECT_TRUE(d.optDLG2->isChecked()) << "the program's own dialogs";
    d.cmdOK_Click();
    ASSERT_EQ(frmOptions::loaded(), nullptr);
    ASSERT_TRUE(QFileInfo::exists(settingsPath()));
    // After OK the effective values must match those from before the file existed.
    EXPECT_EQ(whatTheProgramDoes(), before) << readBytes(settingsPath()).toStdString();
}

// Cancel leaves the file untouched, down to its LF line ends, and sends no save notice, even after
// a box was changed.
TEST_F(OptionsDialogTest, CancelWritesNothingAndTheStoredValuesShow)
{
    const QByteArray stored = "[SFX]\nAdvanced=1\n[Grid]\nValue=0\n[E-mail]\nValue=1\n[Sender]\nAddress=mum@example.org\n"
                              "[Dialogs]\nStyle=0\n[Slideshow]\nDelay=7\n[MyDocs]\nValue=0\n"
                              "[Working Directory]\nPath=/photos/ours\n";
    writeSettings(stored);
    frmOptions& d = frmOptions::load();
    EXPECT_TRUE(d.chkAdvSFX->isChecked());
    EXPECT_FALSE(d.chkGrid->isChecked());
    EXPECT_TRUE(d.chkEmail->isChecked());
    EXPECT_TRUE(d.txtAddress->isEnabled());
    EXPECT_EQ(d.txtAddress->text(), QStringLiteral("mum@example.org"));
    EXPECT_TRUE(d.optDLG2->isChecked());
    EXPECT_EQ(d.sldSShow->Value(), 7);
    EXPECT_EQ(d.txtWD->text(), QStringLiteral("/photos/ours"));
    d.chkGrid->click();
    d.cmdCancel_Click();
    EXPECT_EQ(frmOptions::loaded(), nullptr);
    EXPECT_EQ(readBytes(settingsPath()), stored);
    EXPECT_EQ(settingsSavedCalls, 0);
}

// With e-mail on, an empty address stops OK with one warning; the dialog stays open and nothing is
// written.
TEST_F(OptionsDialogTest, EmailOnNeedsAnAddress)
{
    writeSettings("[E-mail]\nValue=1\n[Sender]\nAddress=\n");
    frmOptions& d = frmOptions::load();
    d.cmdOK_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Please enter a valid e-mail address or switch this option off"));
    // The title is a single blank.
    EXPECT_EQ(messages()[0].title, QStringLiteral(" "));
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Exclamation);
    EXPECT_EQ(frmOptions::loaded(), &d) << "the dialog stays open";
    EXPECT_EQ(readBytes(settingsPath()), QByteArray("[E-mail]\nValue=1\n[Sender]\nAddress=\n")) << "nothing written";

    // Only an address the E-mail button can send from: not words, not the placeholder.
    for (const char* notAnAddress : {" ", "parent at home", "mum@home", "your.name@example.com"}) {
        // Each of the four texts is refused, adding one warning each, so the count goes from 1 to
        // 5.
        d.txtAddress->setText(QString::fromLatin1(notAnAddress));
        d.cmdOK_Click();
        EXPECT_EQ(frmOptions::loaded(), &d) << notAnAddress;
    }
    EXPECT_EQ(messages().size(), 5);
    EXPECT_EQ(messages().back().text, QStringLiteral("Please enter a valid e-mail address or switch this option off"));
    EXPECT_EQ(readBytes(settingsPath()), QByteArray("[E-mail]\nValue=1\n[Sender]\nAddress=\n"));

    // Blanks around a valid address do not stop OK, and the address is written with its blanks as
    // typed.
    d.txtAddress->setText(QStringLiteral(" mum@example.org "));
    d.cmdOK_Click();
    EXPECT_EQ(messages().size(), 5);
    EXPECT_EQ(frmOptions::loaded(), nullptr);
    EXPECT_EQ(setting("Sender", "Address"), QStringLiteral(" mum@example.org "));
}

// In simple mode the e-mail items are disabled; the check must not lock the user in.
TEST_F(OptionsDialogTest, SimpleModeOpeningDisablesTheAdvancedItemsAndOkStillWorks)
{
    writeSettings("[E-mail]\nValue=1\n[Sender]\nAddress=\n");
    // The handler runs while SimpleOption shows the dialog: it checks which items are disabled,
    // then presses OK.
    DialogRunner::setHandler([this](QWidget& window) {
        auto& d = static_cast<frmOptions&>(window);
        EXPECT_FALSE(d.TB1->ButtonVisible(7));
        for (QWidget* item :
             {static_cast<QWidget*>(d.chkAdvSFX), static_cast<QWidget*>(d.chkAdvResize), static_cast<QWidget*>(d.chkEmail),
              static_cast<QWidget*>(d.chkGrid), static_cast<QWidget*>(d.txtAddress), static_cast<QWidget*>(d.cboSelect),
              static_cast<QWidget*>(d.chkScan)})
            EXPECT_FALSE(item->isEnabled()) << item->metaObject()->className();
        EXPECT_TRUE(d.chkMyDox->isEnabled());
        EXPECT_TRUE(d.sldSShow->isEnabled());
        d.cmdOK_Click();
    });
    frmOptions::SimpleOption(nullptr);
    // The empty address does not stop OK here, though the file has e-mail on.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(frmOptions::loaded(), nullptr);
    // OK writes the crop tip key as 1.
    EXPECT_EQ(setting("Tips", "Crop"), QStringLiteral("1"));
}

TEST_F(OptionsDialogTest, CanvasKeyOpensTheFullDialogOnlyForCtrlShiftO)
{
    QStringList opened;
    DialogRunner::setHandler([&opened](QWidget& window) {
        opened << window.metaObject()->className();
        EXPECT_TRUE(static_cast<frmOptions&>(window).chkAdvSFX->isEnabled());
        // The handler closes the dialog itself so the call returns.
        frmOptions::unload();
    });
    // Of these calls only key 79 with shift state 3 opens the dialog; states 2 and 7, or key 80,
    // open nothing.
    frmOptions::picCanvas_KeyDown(79, 2, nullptr);
    frmOptions::picCanvas_KeyDown(79, 7, nullptr);
    frmOptions::picCanvas_KeyDown(80, 3, nullptr);
    EXPECT_TRUE(opened.isEmpty());
    frmOptions::picCanvas_KeyDown(79, 3, nullptr);
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmOptions")});
}

// Reset writes both keys at once, and a later Cancel does not undo them.
TEST_F(OptionsDialogTest, ResetWritesTheTwoKeysAtOnce)
{
    frmOptions& d = frmOptions::load();
    d.cmdReset_Click();
    EXPECT_EQ(setting("Tips", "Crop"), QStringLiteral("1"));
    EXPECT_EQ(setting("Welcome", "Show"), QStringLiteral("1"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("All warnings and reminders reset"));
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Information);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" "));
    d.cmdCancel_Click();
    EXPECT_EQ(setting("Welcome", "Show"), QStringLiteral("1")) << "Cancel keeps the reset";
}

TEST_F(OptionsDialogTest, BrowseChoosesTheWorkingFolder)
{
    writeSettings("[MyDocs]\nValue=1\n[Working Directory]\nPath=/photos/ours\n");
    QList<FileDialogs::Request> asked;
    std::optional<QString> answer;
    FileDialogs::setHandler([&](const FileDialogs::Request& request) {
        asked << request;
        // An empty answer means the picker was cancelled; a set answer is returned as the chosen
        // folder.
        return FileDialogs::Result{answer.has_value(), answer.value_or(QString()), 0};
    });
    frmOptions& d = frmOptions::load();
    d.cmdBrowse_Click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, QStringLiteral("Choose the default location:"));
    EXPECT_EQ(asked[0].kind, FileDialogs::Kind::Folder);
    EXPECT_TRUE(d.chkMyDox->isChecked()) << "cancel changes nothing";

    answer = QStringLiteral("/photos/new");
    d.cmdBrowse_Click();
    // Choosing a folder unticks the documents switch and shows the chosen path.
    EXPECT_FALSE(d.chkMyDox->isChecked());
    EXPECT_EQ(d.txtWD->text(), QStringLiteral("/photos/new"));
    d.cmdOK_Click();
    EXPECT_EQ(setting("Working Directory", "Path"), QStringLiteral("/photos/new"));
    EXPECT_EQ(setting("MyDocs", "Value"), QStringLiteral("0"));
}

// A folder of any name is kept as chosen and reads back as a folder that exists: letters
// beyond the settings file's code page, blanks at the end. One whose name the file cannot
// give back (a line break in it) is not taken, and the dialog says so.
TEST_F(OptionsDialogTest, TheChosenFolderReadsBackAsItIs)
{
    QString answer;
    FileDialogs::setHandler([&](const FileDialogs::Request&) { return FileDialogs::Result{true, answer, 0}; });
    // Letters beyond the file's code page, a trailing blank and mixed scripts must all read back
    // as the same path.
    for (const QString& name : {QStringLiteral("\u0424\u043e\u0442\u043e"), QStringLiteral("\u00c9l\u00e8ve"),
                                QStringLiteral("Photos "), QStringLiteral("\u00c3\u00a9t\u00e9 \u4e2d")}) {
        answer = QDir(tempRoot()).filePath(name);
        ASSERT_TRUE(QDir().mkpath(answer));
        frmOptions& d = frmOptions::load();
        d.cmdBrowse_Click();
        d.cmdOK_Click();
        ASSERT_EQ(frmOptions::loaded(), nullptr);
        const QString stored = readSetting(Setting::WorkingDirectoryPath, QString());
        EXPECT_EQ(stored, answer);
        // The stored path must name a folder that exists, not a changed spelling of it.
        EXPECT_TRUE(QFileInfo(stored).isDir()) << stored.toStdString();
    }
    EXPECT_TRUE(messages().isEmpty());

    const QString kept = readSetting(Setting::WorkingDirectoryPath, QString());
    // A name with a line break is refused at Browse with a message; the field keeps the earlier
    // folder and OK writes that one again.
    answer = QDir(tempRoot()).filePath(QStringLiteral("two\nlines"));
    ASSERT_TRUE(QDir().mkpath(answer));
    frmOptions& d = frmOptions::load();
    d.cmdBrowse_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("The name of this folder cannot be kept in the settings file Lumeno.ini. "
                             "Please choose another folder."));
    EXPECT_EQ(d.txtWD->text(), kept);
    d.cmdOK_Click();
    EXPECT_EQ(readSetting(Setting::WorkingDirectoryPath, QString()), kept);
}

TEST_F(OptionsDialogTest, CreditsNameTheTeam)
{
    frmOptions& d = frmOptions::load();
    d.lblCredits_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Lumeno Crew..."));
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Information);
    // The text is split at blank lines into seven parts; trimming each lets surrounding blanks
    // pass.
    const QStringList parts = messages()[0].text.split(QStringLiteral("\n\n"));
    const QStringList headings
        = {"Design:", "Programming:", "Additional Programming:", "Installation:", "Graphics:", "User Guide & Videos:",
           "Testing:"};
    ASSERT_EQ(parts.size(), headings.size());
    for (qsizetype i = 0; i < parts.size(); ++i)
        EXPECT_EQ(parts[i].trimmed(), headings[i] + QStringLiteral("\nThe Lumeno team"));
}

// The delay is in seconds: with no settings file the slider starts at 2 and OK writes 2;
// an old value in milliseconds shows as the slider's end instead of stopping the load.
TEST_F(OptionsDialogTest, SlideshowDelayDefaultsToTwoSecondsAndIsClamped)
{
    frmOptions& d = frmOptions::load();
    EXPECT_EQ(d.sldSShow->Value(), 2);
    EXPECT_TRUE(messages().isEmpty());
    frmOptions::unload();

    // 2000 is past the slider's range: it shows as the maximum, no message appears and the later
    // Grid key still loads.
    writeSettings("[Slideshow]\nDelay=2000\n[Grid]\nValue=0\n");
    frmOptions& again = frmOptions::load();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(again.sldSShow->Value(), again.sldSShow->Max());
    EXPECT_FALSE(again.chkGrid->isChecked()) << "the later settings still load";
}

// A settings file edited by hand: a value that cannot be read counts as its default, says
// nothing, and every other box shows what the file holds; OK then writes what was shown.
TEST_F(OptionsDialogTest, AValueThatCannotBeReadCountsAsItsDefault)
{
    const QByteArray stored = "[Slideshow]\nDelay=abc\n[MyDocs]\nValue=x\n[SFX]\nAdvanced=1\n[Resize]\nAdvanced=1\n"
                              "[Grid]\nValue=0\n[E-mail]\nValue=1\n[Sender]\nAddress=dad@example.org\n"
                              "[Dialogs]\nStyle=abc\n[Welcome]\nShow=0\n[Working Directory]\nPath=/photos/ours\n";
    const struct {
        const char* delay;
        int shown;
    } delays[] = {{"7", 7}, {"1e999", 2}, {"99999999999999999999", 2}, {"abc", 2}};
    for (const auto& c : delays) {
        SCOPED_TRACE(c.delay);
        QByteArray file = stored;
        writeSettings(file.replace("Delay=abc", QByteArray("Delay=") + c.delay));
        frmOptions& d = frmOptions::load();
        EXPECT_TRUE(messages().isEmpty()) << messages().value(0).text.toStdString();
        EXPECT_EQ(d.sldSShow->Value(), c.shown);
        EXPECT_TRUE(d.chkAdvSFX->isChecked());
        EXPECT_TRUE(d.chkAdvResize->isChecked());
        EXPECT_FALSE(d.chkGrid->isChecked());
        EXPECT_TRUE(d.chkEmail->isChecked());
        EXPECT_EQ(d.txtAddress->text(), QStringLiteral("dad@example.org"));
        EXPECT_TRUE(d.txtAddress->isEnabled());
        EXPECT_TRUE(d.optDLG2->isChecked()) << "[Dialogs] Style abc counts as 0";
        EXPECT_FALSE(d.chkWelcome->isChecked());
        // The exact state is checked, so a partly checked box would fail.
        EXPECT_EQ(d.chkMyDox->checkState(), Qt::Checked) << "[MyDocs] Value x counts as 1";
        d.cmdOK_Click();
        EXPECT_EQ(frmOptions::loaded(), nullptr);
    }
    // The last case was abc, so OK wrote the shown default 2.
    EXPECT_EQ(setting("Slideshow", "Delay"), QStringLiteral("2"));
    EXPECT_EQ(setting("MyDocs", "Value"), QStringLiteral("1"));
    EXPECT_EQ(setting("SFX", "Advanced"), QStringLiteral("1"));
    EXPECT_EQ(setting("Grid", "Value"), QStringLiteral("0"));
    EXPECT_EQ(setting("Sender", "Address"), QStringLiteral("dad@example.org"));
    EXPECT_EQ(setting("Working Directory", "Path"), QStringLiteral("/photos/ours"));
    EXPECT_EQ(setting("Dialogs", "Style"), QStringLiteral("0")) << "OK puts it right";
}

// Device=5 with two scanners selects nothing, ticks "Disable Scanner Button" and locks it.
TEST_F(OptionsDialogTest, UnpluggedScannerPositionCountsAsNone)
{
    withTwoScannersAndPrinters(tempRoot() + QStringLiteral("/sane"));
    writeSettings("[Scanner]\nDevice=5\n[Grid]\nValue=0\n[Sender]\nAddress=dad@example.org\n");
    frmOptions& d = loadWithScanners();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(d.cboSelect->count(), 2);
    EXPECT_EQ(d.cboSelect->currentIndex(), -1);
    EXPECT_TRUE(d.chkDisableScannerButton->isChecked());
    EXPECT_FALSE(d.chkDisableScannerButton->isEnabled());
    EXPECT_FALSE(d.chkGrid->isChecked());
    EXPECT_EQ(d.txtAddress->text(), QStringLiteral("dad@example.org"));
}

// One visit is enough to turn the Scan button on: without a stored choice the first
// scanner is shown chosen with its button allowed, and a scanner chosen in the list
// unticks "Disable Scanner Button" at once.
TEST_F(OptionsDialogTest, AChosenScannerTurnsTheScanButtonOnInOneVisit)
{
    const struct {
        const char* stored;
        int shown;          // the scanner chosen at opening
        bool boxAlive;      // "Disable Scanner Button" can be changed at opening
        const char* device; // written by OK after the second scanner was chosen
    } cases[] = {
        {"", 0, true, "1"},
        {"[Scanner]\nDevice=-1\n", 0, true, "1"},
        {"[Scanner]\nDevice=5\n[Scanner Button]\nValue=1\n", -1, false, "1"},
        {"[Scanner]\nDevice=1\n[Scanner Button]\nValue=1\n", 1, true, "0"},
    };
    withTwoScannersAndPrinters(tempRoot() + QStringLiteral("/sane"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writeSettings(c.stored);
        frmOptions& d = loadWithScanners();
        EXPECT_EQ(d.cboSelect->currentIndex(), c.shown);
        EXPECT_EQ(d.chkDisableScannerButton->isEnabled(), c.boxAlive);
        // The box is ticked when locked, or when the stored Scanner Button value is 1.
        EXPECT_EQ(d.chkDisableScannerButton->isChecked(), !c.boxAlive || QByteArray(c.stored).contains("Value=1"));

        // The child picks the other scanner from the list, as the keyboard does it.
        QTest::keyClick(d.cboSelect, c.shown == 1 ? Qt::Key_Up : Qt::Key_Down);
        if (c.shown == -1)
            QTest::keyClick(d.cboSelect, Qt::Key_Down);
        // Choosing a scanner unlocks and unticks the box at once, which allows the scan option
        // too.
        EXPECT_TRUE(d.chkDisableScannerButton->isEnabled());
        EXPECT_FALSE(d.chkDisableScannerButton->isChecked());
        EXPECT_TRUE(d.chkScan->isEnabled());
        d.cmdOK_Click();
        EXPECT_EQ(setting("Scanner", "Device"), QString::fromLatin1(c.device));
        EXPECT_EQ(setting("Scanner Button", "Value"), QStringLiteral("0"));
    }
}

TEST_F(OptionsDialogTest, EachOpeningLooksForScannersAgainWithoutHoldingTheDialog)
{
    const QString sane = tempRoot() + QStringLiteral("/sane");
    useSaneTestBackend(sane, 1);
    writeSettings("[Scanner]\nDevice=1\n[Scanner Button]\nValue=0\n");
    frmOptions& first = loadWithScanners();
    EXPECT_EQ(first.cboSelect->count(), 1);
    // With one device, stored index 1 is out of range and nothing is chosen.
    EXPECT_EQ(first.cboSelect->currentIndex(), -1) << "the stored second scanner is not there yet";
    EXPECT_FALSE(first.chkDisableScannerButton->isEnabled());
    first.cmdCancel_Click();

    // A second scanner plugged in while the program runs.
    changeTestDevices(sane, 2);
    frmOptions& second = frmOptions::load();
    // The dialog is up and working while the search runs: the list it had shows first.
    EXPECT_TRUE(second.searchingScanners());
    EXPECT_EQ(second.cboSelect->count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&second] { return !second.searchingScanners(); }, 20000));
    ASSERT_EQ(second.cboSelect->count(), 2);
    // The second item's text names the backend's second device.
    EXPECT_TRUE(second.cboSelect->itemText(1).contains(QStringLiteral("test:1")));
    EXPECT_EQ(second.cboSelect->currentIndex(), 1) << "the stored choice, now there";
    EXPECT_TRUE(second.chkDisableScannerButton->isEnabled());
    EXPECT_FALSE(second.chkDisableScannerButton->isChecked()) << "the stored switch, no longer held on";
    EXPECT_TRUE(second.chkScan->isEnabled());
    second.cmdOK_Click();
    EXPECT_EQ(setting("Scanner", "Device"), QStringLiteral("1"));
    EXPECT_EQ(setting("Scanner Button", "Value"), QStringLiteral("0"));

    // Unplugged again: the next opening's list follows.
    changeTestDevices(sane, 1);
    frmOptions& third = loadWithScanners();
    EXPECT_EQ(third.cboSelect->count(), 1);
}

TEST_F(OptionsDialogTest, DisableScannerButtonKeepsItsValueWhileAScannerIsChosen)
{
    withTwoScannersAndPrinters(tempRoot() + QStringLiteral("/sane"));
    writeSettings("[Scanner]\nDevice=1\n[Scanner Button]\nValue=1\n");
    frmOptions& d = loadWithScanners();
    EXPECT_EQ(d.cboSelect->currentIndex(), 1);
    EXPECT_TRUE(d.chkDisableScannerButton->isEnabled());
    EXPECT_TRUE(d.chkDisableScannerButton->isChecked());
    EXPECT_TRUE(d.chkScan->isEnabled());
    d.cmdOK_Click();
    EXPECT_EQ(setting("Scanner Button", "Value"), QStringLiteral("1"));
    EXPECT_EQ(setting("Scanner", "Device"), QStringLiteral("1"));
}

// With the documents switch on, the field shows mMyDocsPath, yet OK keeps the stored working
// folder.
TEST_F(OptionsDialogTest, DocumentsFolderSwitchKeepsTheStoredWorkingFolder)
{
    writeSettings("[MyDocs]\nValue=1\n[Working Directory]\nPath=/photos/ours\n");
    frmOptions& d = frmOptions::load();
    EXPECT_TRUE(d.chkMyDox->isChecked());
    EXPECT_EQ(d.txtWD->text(), d.mMyDocsPath);
    d.cmdOK_Click();
    EXPECT_EQ(setting("Working Directory", "Path"), QStringLiteral("/photos/ours"));

    frmOptions& again = frmOptions::load();
    again.chkMyDox->click();
    EXPECT_EQ(again.txtWD->text(), QStringLiteral("/photos/ours")) << "unticking offers the stored folder again";
}

TEST_F(OptionsDialogTest, AFailedWriteIsToldOnceAndTheDialogStaysOpen)
{
    writeSettings("[Grid]\nValue=1\n");
    frmOptions& d = frmOptions::load();
    {
        // The simulation lives only for this block, so just the first OK meets a full disk.
        DiskFullSimulation diskFull(8);
        d.cmdOK_Click();
    }
    ASSERT_EQ(messages().size(), 1);
    // One message, the dialog stays open, no save notice and the file keeps its old bytes.
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("could not be saved")));
    EXPECT_EQ(frmOptions::loaded(), &d);
    EXPECT_EQ(settingsSavedCalls, 0);
    EXPECT_EQ(readBytes(settingsPath()), QByteArray("[Grid]\nValue=1\n"));

    d.cmdOK_Click();
    EXPECT_EQ(frmOptions::loaded(), nullptr) << "with room again, OK goes through";
    EXPECT_EQ(settingsSavedCalls, 1);
}

// Ctrl+Shift+O in the main window: after OK the window reads the settings again, once the
// dialog has gone.
TEST_F(OptionsDialogTest, MainWindowOpensItWithCtrlShiftOAndFollowsItsOk)
{
    frmOptions::setHost({}); // the main window installs its own
    MainWindow& w = loadMainWindow();
    ASSERT_EQ(w.holders.txtGrid, QStringLiteral("1"));
    bool wasOpen = false;
    DialogRunner::setHandler([&](QWidget& window) {
        auto& d = static_cast<frmOptions&>(window);
        wasOpen = true;
        EXPECT_TRUE(d.chkAdvSFX->isEnabled()) << "advanced mode: the full dialog";
        d.chkGrid->click();
        d.cmdOK_Click();
    });
    // Key 79 with state 3 in the main window opens the full dialog in advanced mode.
    w.commands().Form_KeyUp(79, 3);
    ASSERT_TRUE(wasOpen);
    EXPECT_EQ(setting("Grid", "Value"), QStringLiteral("0"));
    EXPECT_EQ(frmOptions::loaded(), nullptr);
    // The main window rereads the settings only after the dialog has gone, so the check waits
    // until the grid holder changed and the settings timer stopped.
    EXPECT_TRUE(eventually([&] { return w.holders.txtGrid == QStringLiteral("0") && !w.tmrSettings->isActive(); }))
        << "the main window has read the settings again";
}

TEST_F(OptionsDialogTest, SimpleModeKeysHideTheAdvancedItemsButTheCanvasKeysDoNot)
{
    MainWindow& w = loadMainWindow();
    // Simple mode is set after the window loaded and still decides the dialog at key time.
    ownAppState().gSimpleMode = true;
    QList<bool> advancedEnabled;
    DialogRunner::setHandler([&](QWidget& window) {
        advancedEnabled << static_cast<frmOptions&>(window).chkAdvSFX->isEnabled();
        frmOptions::unload();
    });
    w.commands().Form_KeyUp(79, 3);
    ImageView* canvas = w.picCanvas->view();
    ASSERT_NE(canvas, nullptr);
    // The canvas key with state 3 opens the full dialog even in simple mode, while state 2 opens
    // nothing, so exactly two openings are recorded.
    emit canvas->KeyDown(79, 3);
    emit canvas->KeyDown(79, 2);
    EXPECT_EQ(advancedEnabled, (QList<bool>{false, true}));
}

} // namespace
