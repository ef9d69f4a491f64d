/*
 * Scans into the main window through the SANE test backend and checks what a scan leaves behind:
 * the photo's size, pixels and resolution, the undo history, the photo flags, messages, and which
 * controls are enabled. txtAutoScan picks the road. "0" scans at once without the scanner's
 * window; "1" slides in the scan panel, whose Automatic and Manual options decide whether that
 * window is shown. The fixture writes Lumeno.ini to choose the first device and opens a 300 x 200
 * photo. A scan that changes nothing is therefore seen by that size staying.
 */
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/ClipboardAndHistory.h"
#include "output/Scanning.h"
#include "output/panels/ScanPanel.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/units/Twips.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/devices/ScannerDialog.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "output/OutputFlags.h"
#include "shell/PanelFlags.h"
#include "shell/BusyGuard.h"
#include "shell/MainSettings.h"
#include "shell/ToolPanels.h"
#include "support/SaneTestBackend.h"
#include "support/WindowsTest.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The SANE test device scans 80 x 100 mm at 50 dpi: 157 x 196 pixels.
constexpr int kScanWidth = 157;
// 80 mm at 50 dpi is 157.48 pixels and 100 mm is 196.85; both are cut down to whole pixels, not
// rounded.
constexpr int kScanHeight = 196;

class ScanningTest : public WindowsTest {
protected:
    // The main window over the SANE test device (its first device chosen in the
    // settings), with a 300 x 200 photo already open.
    MainWindow& windowWithPhoto(const QMap<QString, QString>& device = {})
    {
        // `device` carries options for the test device, such as its mode, its test picture or the
        // status its read ends with.
        useSaneTestBackend(tempRoot() + QStringLiteral("/sane"), 2, device);
        writeFile(QStringLiteral("Lumeno.ini"), "[Scanner]\nDevice=0\n");
        MainWindow& w = loadMainWindow();
        openPhoto(w, 300, 200);
        return w;
    }

    // Controls that must be off while the scanner works and back on after any outcome.
    static QList<QWidget*> panelControls(MainWindow& w)
    {
        ScanPanel& p = *w.pnlScan;
        return {p.cboSelect, p.optAutomatic, p.optManual, p.cmdScanNow, p.cmdPnlScanExit};
    }
    static QList<QWidget*> windowControls(MainWindow& w) { return {w.SidePanel1, w.Toolbar1, w.cmdOpen}; }

    static bool allEnabled(const QList<QWidget*>& controls)
    {
        return std::all_of(controls.begin(), controls.end(), [](QWidget* c) { return c->isEnabled(); });
    }
    static bool noneEnabled(const QList<QWidget*>& controls)
    {
        return std::none_of(controls.begin(), controls.end(), [](QWidget* c) { return c->isEnabled(); });
    }
};

TEST_F(ScanningTest, ScanAtOnceBecomesTheChangedPhotoAndOneUndoBringsBackTheOneBefore)
{
    MainWindow& w = windowWithPhoto({{"mode", "Color"}, {"test-picture", "\"Solid white\""}});
    ASSERT_FALSE(photoFlags().gPhotoModified);
    w.holders.txtAutoScan = QStringLiteral("0");
    int settingsWindows = 0;
    DialogRunner::setHandler([&](QWidget&) { ++settingsWindows; });

    w.scanning().cmdScan_Click();

    EXPECT_EQ(settingsWindows, 0) << "scanning at once never shows the scanner's window";
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w.picCanvas->ImageWidth(), kScanWidth);
    EXPECT_EQ(w.picCanvas->ImageHeight(), kScanHeight);
    // Opaque white in ARGB, as the Solid white test picture gives.
    EXPECT_EQ(w.picCanvas->Picture().pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(w.picThumb->Picture().size(), QSize(kScanWidth, kScanHeight)) << "frames start from the scan";
    // The photo prints at the size scanned: 50 dpi, as the device scanned it.
    EXPECT_EQ(w.picCanvas->Picture().dotsPerMeterX(), 1969);
    EXPECT_EQ(w.picCanvas->Picture().dotsPerMeterY(), 1969);
    EXPECT_TRUE(w.SBar->Caption().contains(QStringLiteral("(157 x 196 pixels")));
    EXPECT_TRUE(photoFlags().gPhotoLoaded);
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_TRUE(allEnabled(windowControls(w)));

    // A single undo goes back past the whole scan to the 300 x 200 photo.
    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 300);
    EXPECT_EQ(w.picCanvas->ImageHeight(), 200);
}

TEST_F(ScanningTest, ScanFromThePanelFollowsTheChosenOption)
{
    MainWindow& w = windowWithPhoto();
    EXPECT_TRUE(outputFlags().gScanAutomatic) << "starts as the panel shows it";
    w.holders.txtAutoScan = QStringLiteral("1");
    w.scanning().cmdScan_Click();
    EXPECT_TRUE(w.tmrAnimateScan->isActive()) << "the panel slides in";

    bool disabledWhileScanning = false;
    int shown = 0;
    // Runs while the scanner's window is up. It checks the busy guard, then tries two things that
    // could start a second scan, before closing the window with its own Scan button.
    DialogRunner::setHandler([&](QWidget& window) {
        ++shown;
        EXPECT_TRUE(BusyGuard::isBusy());
        w.commands().tmrTBHandler_Timer(); // the toolbar timer ticks on while the scanner works
        emit w.cmdScan->Click();           // and a second scan cannot start
        // Read after the timer tick and the second click, so a tick that turned controls back on
        // would show here.
        disabledWhileScanning = noneEnabled(panelControls(w)) && noneEnabled(windowControls(w));
        qobject_cast<ScannerDialog*>(&window)->cmdScan->click();
    });
    w.pnlScan->optManual->setChecked(true);
    EXPECT_FALSE(outputFlags().gScanAutomatic);
    // Manual shows the scanner's window; its Scan button brings in the 157-pixel-wide picture.
    w.pnlScan->cmdScanNow->Click();
    EXPECT_EQ(shown, 1) << "\"Use Scanner's Software\" shows the scanner's window";
    EXPECT_TRUE(disabledWhileScanning);
    EXPECT_EQ(w.picCanvas->ImageWidth(), kScanWidth);
    EXPECT_TRUE(allEnabled(panelControls(w)) && allEnabled(windowControls(w)));

    w.pnlScan->optAutomatic->setChecked(true);
    EXPECT_TRUE(outputFlags().gScanAutomatic);
    w.scanning().ScanNow();
    EXPECT_EQ(shown, 1) << "\"Scan Automatically\" never shows it";
    // Two scans, two undos, back to the 300-pixel photo.
    w.clipboardAndHistory().PerformUndo();
    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 300) << "one undo point per scan";
}

TEST_F(ScanningTest, CancelInTheScannerWindowChangesNothing)
{
    MainWindow& w = windowWithPhoto();
    // Set by hand, so the test can see that Cancel leaves the mark as it was.
    ownPhotoFlags().gPhotoModified = true; // an edit not saved yet
    w.pnlScan->optManual->setChecked(true);
    DialogRunner::setHandler([](QWidget& window) { qobject_cast<ScannerDialog*>(&window)->cmdCancel->click(); });
    const QString status = w.SBar->Caption();

    w.scanning().ScanNow();

    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w.picCanvas->ImageWidth(), 300);
    EXPECT_TRUE(photoFlags().gPhotoModified) << "the unsaved photo keeps its mark";
    EXPECT_EQ(w.SBar->Caption(), status);
    EXPECT_TRUE(allEnabled(panelControls(w)) && allEnabled(windowControls(w)));
    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 300) << "no undo point";
}

TEST_F(ScanningTest, FailingDeviceShowsWhyAndLeavesPhotoFlagsAndControls)
{
    struct Case {
        const char* status;
        bool message;
    };
    for (const Case& c :
         {Case{"SANE_STATUS_JAMMED", true}, Case{"SANE_STATUS_IO_ERROR", true}, Case{"SANE_STATUS_CANCELLED", false}}) {
        for (bool fromPanel : {true, false}) {
            SCOPED_TRACE(std::string(c.status) + (fromPanel ? " panel" : " at once"));
            // The device is told to end its read with this status, and each status is tried from
            // the panel and at once.
            MainWindow& w = windowWithPhoto({{"read-status-code", QStringLiteral("\"%1\"").arg(QLatin1String(c.status))}});
            ownPhotoFlags().gPhotoModified = true;
            const qsizetype before = messages().size();
            if (fromPanel)
                w.scanning().ScanNow();
            else
                w.scanning().SimpleScan();
            ASSERT_EQ(messages().size() - before, c.message ? 1 : 0);
            if (c.message) {
                EXPECT_EQ(messages().last().title, QStringLiteral("Error"));
                EXPECT_EQ(messages().last().icon, MessageBox::Icon::Critical);
                EXPECT_FALSE(messages().last().text.isEmpty());
            }
            EXPECT_EQ(w.picCanvas->ImageWidth(), 300);
            EXPECT_TRUE(photoFlags().gPhotoModified);
            EXPECT_TRUE(photoFlags().gPhotoLoaded);
            EXPECT_TRUE(allEnabled(panelControls(w)) && allEnabled(windowControls(w)));
            // A fresh window per round, as the backend options change each time.
            MainWindow::unload();
        }
    }
}

TEST_F(ScanningTest, WithoutASourceTheButtonStaysOffAndAScanDoesNothing)
{
    // No devices this time, and the scanner button turned off in the options.
    useSaneTestBackend(tempRoot() + QStringLiteral("/sane"), 0);
    writeFile(QStringLiteral("Lumeno.ini"), "[Scanner Button]\nValue=0\n");
    MainWindow& w = loadMainWindow();
    // Reads the button settings again, so cmdScan is already off before the click.
    w.settings().chkLMButtons();
    EXPECT_FALSE(w.cmdScan->Enabled());
    w.holders.txtAutoScan = QStringLiteral("0");
    w.scanning().cmdScan_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(photoFlags().gPhotoLoaded);
    EXPECT_TRUE(allEnabled(windowControls(w)));
}

TEST_F(ScanningTest, ScanButtonTakesNoOtherAutoscanText)
{
    MainWindow& w = windowWithPhoto();
    // Neither "0" nor "1": no panel and no scan.
    w.holders.txtAutoScan = QStringLiteral("2");
    w.scanning().cmdScan_Click();
    EXPECT_FALSE(w.tmrAnimateScan->isActive());
    EXPECT_EQ(w.picCanvas->ImageWidth(), 300);
}

TEST_F(ScanningTest, PanelExitParksThePanelAndLeavesItCountedOpen)
{
    MainWindow& w = windowWithPhoto();
    w.holders.txtAutoScan = QStringLiteral("1");
    w.scanning().cmdScan_Click();
    // One timer tick is enough for gPanelOpen to be set.
    w.toolPanels().tmrAnimateScan_Timer();
    ASSERT_TRUE(panelFlags().gPanelOpen);
    // A selection and FT2 showing, so the exit's clearing of both can be seen.
    ownToolFlags().gSelectActive = true;
    w.FT2->setVisible(true);

    w.pnlScan->cmdPnlScanExit->Click();

    EXPECT_FALSE(toolFlags().gSelectActive);
    EXPECT_FALSE(w.FT2->isVisible());
    // Exit moves the panel to the window's height in twips, below the window, without hiding it.
    EXPECT_EQ(w.pnlScan->Top(), twips::fromPixelsY(w.height()));
    EXPECT_TRUE(panelFlags().gPanelOpen) << "the next tool button closes the panels";
    EXPECT_FALSE(w.pnlScan->isHidden());

    // Back at the top, so the move made by ExitApp can be seen.
    w.pnlScan->setTop(0);
    w.commands().ExitApp(); // the exit road closes the panel as its button does
    EXPECT_EQ(w.pnlScan->Top(), twips::fromPixelsY(w.height()));
}

} // namespace
