/*
 * Checks what MainWindow does while it loads: which settings-file values reach its SettingsHolders
 * strings, how the e-mail, scan and welcome controls follow them, and which shared flags survive a
 * new window. Each test writes the settings file in the install folder, loads the window and reads
 * holders or control states. Case loops unload between iterations so each load reads the file
 * afresh. Scanner tests set the SANE test backend's device count, and several wait with
 * QTest::qWaitFor because the scanner search and the handling of file changes finish after the
 * load returns.
 */
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/devices/ScannerSources.h"
#include "canvas/files/FileFlags.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/AppState.h"
#include "shell/MainSettings.h"
#include "support/SaneTestBackend.h"
#include "support/WindowsTest.h"

#include <QComboBox>
#include <QTest>
#include <QTimer>

namespace {

using MainWindowSetupTest = WindowsTest;

// A by-value copy of thirteen holder strings, so the checks read a snapshot of the window's
// holders.
struct HolderValues {
    QString txtSFX, txtResizeMode, txtSSSFX, txtAutoScan, txtDlgs, txtBrioStyle, txtGrid, txtEmail, txtPrintTimer,
        txtCountDown, txtPrinter, txtYourEmail, txtCropTip;
};

HolderValues holdersOf(const MainWindow& w)
{
    const SettingsHolders& h = w.holders;
    // Aggregate initialisation follows declaration order, so a field added to HolderValues must be
    // added here in the same position.
    return {h.txtSFX,   h.txtResizeMode, h.txtSSSFX,     h.txtAutoScan, h.txtDlgs,      h.txtBrioStyle, h.txtGrid,
            h.txtEmail, h.txtPrintTimer, h.txtCountDown, h.txtPrinter,  h.txtYourEmail, h.txtCropTip};
}

TEST_F(MainWindowSetupTest, HoldersWithoutSettingsFileAndWithEveryKey)
{
    {
        MainWindow& w = loadMainWindow();
        const HolderValues h = holdersOf(w);
        EXPECT_EQ(h.txtSFX, "0");
        EXPECT_EQ(h.txtSSSFX, "2") << "the delay is in seconds";
        EXPECT_EQ(h.txtGrid, "1");
        EXPECT_EQ(h.txtCountDown, "1");
        EXPECT_EQ(h.txtPrinter, "");
        EXPECT_EQ(h.txtYourEmail, "your.name@example.com");
        EXPECT_EQ(h.txtCropTip, "0");
        // Reading the defaults must not create the settings file.
        EXPECT_FALSE(QFile::exists(installDir() + "/Lumeno.ini")) << "reading creates no file";
        MainWindow::unload();
    }
    // LF line ends and every key; the less obvious mappings are Popart Level to txtBrioStyle,
    // Printer Timed, Timer and Device to txtPrintTimer, txtCountDown and txtPrinter, Sender
    // Address to txtYourEmail and Tips Crop to txtCropTip.
    writeFile(QStringLiteral("Lumeno.ini"),
              "[SFX]\nAdvanced=1\n[Resize]\nAdvanced=1\n[Slideshow]\nDelay=5\n[Scan]\nAutoscan=1\n"
              "[Dialogs]\nStyle=1\n[Popart]\nLevel=3\n[Grid]\nValue=0\n[E-mail]\nValue=1\n"
              "[Printer]\nTimed=1\nTimer=10\nDevice=Kitchen\n[Sender]\nAddress=mum@example.org\n[Tips]\nCrop=1\n");
    MainWindow& w = loadMainWindow();
    const HolderValues h = holdersOf(w);
    EXPECT_EQ(h.txtSFX, "1");
    EXPECT_EQ(h.txtResizeMode, "1");
    EXPECT_EQ(h.txtSSSFX, "5");
    EXPECT_EQ(h.txtAutoScan, "1");
    EXPECT_EQ(h.txtDlgs, "1");
    EXPECT_EQ(h.txtBrioStyle, "3");
    EXPECT_EQ(h.txtGrid, "0");
    EXPECT_EQ(h.txtEmail, "1");
    EXPECT_EQ(h.txtPrintTimer, "1");
    EXPECT_EQ(h.txtCountDown, "10");
    EXPECT_EQ(h.txtPrinter, "Kitchen");
    EXPECT_EQ(h.txtYourEmail, "mum@example.org");
    EXPECT_EQ(h.txtCropTip, "1");
}

TEST_F(MainWindowSetupTest, EmailButtonsFollowTheSetting)
{
    // Value 0 hides both buttons; 1 shows both, except that simple mode hides the separator; 2
    // leaves both as designed, hidden.
    const struct {
        const char* value;
        bool simple;
        bool separatorVisible;
        bool buttonVisible;
    } cases[] = {
        {"0", false, false, false},
        {"1", false, true, true},
        {"1", true, false, true},
        {"2", false, false, false}, // left as designed: both hidden at load
    };
    for (const auto& c : cases) {
        writeFile(QStringLiteral("Lumeno.ini"), QByteArray("[E-mail]\nValue=") + c.value + "\n");
        // Simple mode is set before loading, since the buttons are settled while the window loads.
        ownAppState().gSimpleMode = c.simple;
        MainWindow& w = loadMainWindow();
        EXPECT_EQ(w.Toolbar1->ButtonVisible(MainWindow::kEmailSeparatorButton), c.separatorVisible) << c.value;
        EXPECT_EQ(w.Toolbar1->ButtonVisible(MainWindow::kEmailButton), c.buttonVisible) << c.value;
        MainWindow::unload();
    }
}

// Device=5 points past the two scanners: nothing is selected, the scan button stays off, no
// message appears and the later keys are still read.
TEST_F(MainWindowSetupTest, UnpluggedScannerKeepsTheOtherSettings)
{
    useSaneTestBackend(tempRoot() + QStringLiteral("/sane2"), 2);
    writeFile(QStringLiteral("Lumeno.ini"), "[Scanner]\nDevice=5\n[Dialogs]\nStyle=1\n[Grid]\nValue=0\n");
    MainWindow& w = loadMainWindow();
    EXPECT_EQ(w.cboSelect->count(), 2);
    EXPECT_EQ(w.cboSelect->currentIndex(), -1);
    EXPECT_FALSE(w.cmdScan->Enabled());
    EXPECT_EQ(w.holders.txtDlgs, "1") << "the rest of the settings are still read";
    EXPECT_EQ(w.holders.txtGrid, "0");
    EXPECT_TRUE(messages().isEmpty());

    // A tick of the button logic does not turn the button on while no source is chosen.
    w.settings().chkLMButtons(); // what the toolbar timer does every 100 ms
    EXPECT_FALSE(w.cmdScan->Enabled()) << "no source chosen: nothing to scan from";
}

// The search for scanners can take seconds: the window does not wait for it. Its list,
// the stored choice and the scan button follow when it ends.
TEST_F(MainWindowSetupTest, ScannersFoundAfterTheWindowLoadedFillTheListWithTheStoredChoice)
{
    // Without a stored choice (a fresh install, or -1) the first scanner found is used.
    const struct {
        // Device 1 picks the second scanner, 5 is out of range and picks none, and an unreadable,
        // missing or -1 value picks the first.
        const char* device; // nullptr: no [Scanner] Device at all
        int chosen;
    } cases[] = {{"1", 1},
                 {"5", -1},
                 {"abc", 0}, // cannot be read: it counts as no stored choice
                 {nullptr, 0},
                 {"-1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device ? c.device : "no stored choice");
        useSaneTestBackend(tempRoot() + QStringLiteral("/sane-late"), 2);
        // Clearing the scanner sources makes the window load before any search has ended, so the
        // list starts empty.
        scannerSources::resetForTests(); // no search has ended when the window loads
        const QByteArray stored = c.device ? QByteArray("[Scanner]\nDevice=") + c.device + "\n" : QByteArray();
        writeFile(QStringLiteral("Lumeno.ini"), stored + "[Dialogs]\nStyle=1\n");
        // Messages pile up across iterations, so the count before the load is the baseline that
        // must not grow.
        const qsizetype shownBefore = messages().size();
        MainWindow& w = loadMainWindow();
        EXPECT_EQ(w.cboSelect->count(), 0);
        EXPECT_FALSE(w.cmdScan->Enabled()) << "nothing to scan from yet";
        EXPECT_EQ(w.holders.txtDlgs, "1") << "the other settings do not wait for the scanners";
        EXPECT_EQ(messages().size(), shownBefore);

        // Waits up to 20 seconds for the background search to fill the list with both scanners.
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w.cboSelect->count() == 2; }, 20000));
        EXPECT_EQ(w.cboSelect->currentIndex(), c.chosen);
        EXPECT_EQ(messages().size(), shownBefore);
        // The scan button is on exactly when a scanner ended up chosen.
        EXPECT_EQ(w.cmdScan->Enabled(), c.chosen >= 0);
        w.commands().tmrTBHandler_Timer(); // the scan-button setting, missing: the button stays on
        EXPECT_EQ(w.cmdScan->Enabled(), c.chosen >= 0);
        MainWindow::unload();
    }
}

// A settings file edited by hand: a value that cannot be read counts as its default, says
// nothing, and the rest of the file is read as it is.
TEST_F(MainWindowSetupTest, AValueThatCannotBeReadCountsAsItsDefault)
{
    useSaneTestBackend(tempRoot() + QStringLiteral("/sane2"), 2);
    writeFile(QStringLiteral("Lumeno.ini"),
              "[Scanner]\nDevice=abc\n[Slideshow]\nDelay=soon\n[Dialogs]\nStyle=1\n"
              "[Grid]\nValue=0\n[Sender]\nAddress=dad@example.org\n");
    MainWindow& w = loadMainWindow();
    EXPECT_TRUE(messages().isEmpty()) << messages().value(0).text.toStdString();
    EXPECT_EQ(w.cboSelect->currentIndex(), 0) << "no stored choice: the first scanner";
    EXPECT_TRUE(w.cmdScan->Enabled());
    EXPECT_EQ(w.holders.txtSSSFX, QStringLiteral("2"));
    EXPECT_EQ(w.holders.txtDlgs, "1");
    EXPECT_EQ(w.holders.txtGrid, "0");
    EXPECT_EQ(w.holders.txtYourEmail, QStringLiteral("dad@example.org"));

    // Rewriting the file and calling LoadSettingsFromINIFile on the loaded window applies the new
    // choice and delay without reloading.
    writeFile(QStringLiteral("Lumeno.ini"), "[Scanner]\nDevice=1\n[Slideshow]\nDelay=5\n");
    w.settings().LoadSettingsFromINIFile();
    EXPECT_EQ(w.cboSelect->currentIndex(), 1);
    EXPECT_TRUE(w.cmdScan->Enabled());
    EXPECT_EQ(w.holders.txtSSSFX, QStringLiteral("5"));
}

TEST_F(MainWindowSetupTest, ScanButtonFollowsScannerButtonSettingWithin100ms)
{
    // With zero devices there is nothing to scan from, whatever the settings say.
    useSaneTestBackend(tempRoot() + QStringLiteral("/sane3"), 0);
    MainWindow& w = loadMainWindow();
    EXPECT_FALSE(w.cmdScan->Enabled()) << "no scanning source";
    // 150 ms is longer than the 100 ms toolbar tick, so the wired timer has run at least once.
    processEvents(150); // the toolbar timer is wired; the rest calls its tick directly
    EXPECT_FALSE(w.cmdScan->Enabled()) << "without a source [Scanner Button] Value 0 does not enable it";
    MainWindow::unload();

    useSaneTestBackend(tempRoot() + QStringLiteral("/sane3"), 1);
    writeFile(QStringLiteral("Lumeno.ini"), "[Scanner]\nDevice=0\n");
    MainWindow& withSource = loadMainWindow();
    // The tick is called directly here instead of waiting for the timer.
    withSource.commands().tmrTBHandler_Timer();
    EXPECT_TRUE(withSource.cmdScan->Enabled()) << "[Scanner Button] Value missing counts as 0";
    // Another program edits the file: the running timer follows once the change is reported.
    writeFile(QStringLiteral("Lumeno.ini"), "[Scanner]\nDevice=0\n[Scanner Button]\nValue=1\n");
    // After another program edits the file, the button goes off once the change is picked up; the
    // 60 second limit allows for slow file-change reporting.
    EXPECT_TRUE(QTest::qWaitFor([&withSource] { return !withSource.cmdScan->Enabled(); }, 60000));
    writeFile(QStringLiteral("Lumeno.ini"), "[Scanner]\nDevice=0\n[Scanner Button]\nValue=maybe\n");
    // The unreadable value reaches the holder as written, and the button keeps its current state,
    // here off.
    EXPECT_TRUE(QTest::qWaitFor([&withSource] { return withSource.holders.txtScannerButton == "maybe"; }, 60000));
    EXPECT_FALSE(withSource.cmdScan->Enabled()) << "any other text changes nothing";
}

// Flags are set through the own* accessors before the load: cut-out, current effect, select shape,
// exit-saving and dialog name survive, while photo-modified and select-active are cleared and the
// BCS kind and tool mode go back to 1.
TEST_F(MainWindowSetupTest, SetUpKeepsFlagsThePreviousWindowLeft)
{
    ownToolFlags().gCutOutReady = true;
    ownEffectFlags().gCurrentSFX = 7;
    ownToolFlags().gSelectShape = 3;
    ownFileFlags().gExitSaving = true;
    ownFileFlags().gDialogFileName = QStringLiteral("holiday");
    ownPhotoFlags().gPhotoModified = true;
    ownToolFlags().gSelectActive = true;
    ownEffectFlags().gBCSKind = 3;
    ownToolFlags().gToolMode = 2;
    loadMainWindow();
    EXPECT_TRUE(toolFlags().gCutOutReady);
    EXPECT_EQ(effectFlags().gCurrentSFX, 7);
    EXPECT_EQ(toolFlags().gSelectShape, 3);
    EXPECT_TRUE(fileFlags().gExitSaving);
    EXPECT_EQ(fileFlags().gDialogFileName, QStringLiteral("holiday"));
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_FALSE(toolFlags().gSelectActive);
    EXPECT_EQ(effectFlags().gBCSKind, 1);
    EXPECT_EQ(toolFlags().gToolMode, 1);
}

TEST_F(MainWindowSetupTest, WelcomeTimerOnlyForOne)
{
    // Only the exact text "1" starts the welcome timer; "0" and "yes" leave it stopped, and the
    // 250 ms interval is set in every case.
    for (const char* value : {"1", "0", "yes"}) {
        writeFile(QStringLiteral("Lumeno.ini"), QByteArray("[Welcome]\nShow=") + value + "\n");
        MainWindow& w = loadMainWindow(Welcome::AsConfigured);
        EXPECT_EQ(w.tmrWelcome->isActive(), QByteArray(value) == "1") << value;
        EXPECT_EQ(w.tmrWelcome->interval(), 250);
        MainWindow::unload();
    }
}

} // namespace
