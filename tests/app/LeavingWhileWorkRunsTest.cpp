// The window closed and the program ended while each kind of work off the window's thread
// is still running. Work is stopped and waited for by what owns it, or (a call into a
// device library) left behind holding only its own: the test process then ends cleanly,
// with nothing for the address and leak sanitizers to report when it does.
#include "app/mainwindow/MainWindow.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasMouse.h"
#include "canvas/tools/ColourFocusTool.h"
#include "canvas/tools/CropTool.h"
#include "effects/ColourModes.h"
#include "output/Printing.h"
#include "output/printing/PrintProgress.h"
#include "output/printing/frmSimplePrint.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/devices/PrintSystem.h"
#include "platform/devices/ScannerSources.h"
#include "platform/image/files/PhotoLoader.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/BusyGuard.h"
#include "support/LeakCheck.h"
#include "support/PrintingTest.h"
#include "support/SaneTestBackend.h"

#include <QCoreApplication>
#include <QPolygon>
#include <QTimer>

#include <functional>
#include <ostream>
#include <utility>

namespace {

// Each leaving starts over with the program's main loop able to run again.
void programLoopRunsAgain()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// The program is asked to end from inside the next wait for work that blocks the handler
// (its event loops all end); true once it was, with the program busy.
std::function<bool()> endTheProgramInTheNextWait()
{
    auto endedWhileBusy = std::make_shared<bool>(false);
    QTimer::singleShot(0, [endedWhileBusy] {
        *endedWhileBusy = BusyGuard::isBusy();
        QCoreApplication::exit(0);
    });
    return [endedWhileBusy] { return *endedWhileBusy; };
}

void closeTheWindowAtOnce()
{
    MainWindow::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(MainWindow::loaded(), nullptr);
}

class LeavingWhileWorkRunsTest;

struct Row {
    const char* name;
    void (*leave)(LeavingWhileWorkRunsTest& test); // starts the work, closes the window
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class LeavingWhileWorkRunsTest : public WindowsTest, public testing::WithParamInterface<Row> {
public:
    // A photo that takes a while to read, and a picture that takes a while to decode.
    QString largePhoto() { return writePhoto(QStringLiteral("large.jpg"), 6000, 4000); }
    static QImage largePicture() { return gradient(3000, 2000); }
    bool nothingSaid() const { return messages().isEmpty(); }

    void useScanners()
    {
        useSaneTestBackend(tempRoot() + QStringLiteral("/sane"), 2);
        leakCheck::checkAtExit(); // only searches here: no reading thread of the backend's
    }

protected:
    void TearDown() override
    {
        clipboard::useStoreForTests(false);
        WindowsTest::TearDown();
    }
};

void startUpReadBeforeTheWindow(LeavingWhileWorkRunsTest& test)
{
    // Started from main(), never taken: it goes with the application object.
    PhotoLoader::startEarly(test.largePhoto());
}

void startUpRead(LeavingWhileWorkRunsTest& test)
{
    MainWindow::StartupPhotoPath = test.largePhoto();
    PhotoLoader::startEarly(MainWindow::StartupPhotoPath);
    MainWindow::load().tmrWelcome->stop();
    closeTheWindowAtOnce();
    EXPECT_FALSE(photoFlags().gPhotoLoaded) << "the photo had not come yet";
}

void scannerSearch(LeavingWhileWorkRunsTest& test)
{
    test.useScanners();
    MainWindow::load().tmrWelcome->stop();
    scannerSources::searchAgain(); // the search the options dialog starts
    closeTheWindowAtOnce();
}

void paste(LeavingWhileWorkRunsTest&)
{
    clipboard::useStoreForTests(true);
    clipboard::setImage(LeavingWhileWorkRunsTest::largePicture());
    MainWindow& w = MainWindow::load();
    w.tmrWelcome->stop();
    const std::function<bool()> endedWhileBusy = endTheProgramInTheNextWait();
    w.clipboardAndHistory().PastePhoto();
    EXPECT_TRUE(endedWhileBusy());
    programLoopRunsAgain();
    closeTheWindowAtOnce();
}

// The long edits of the photo: the program is asked to end, and its window to close (which
// waits while work runs), from inside the wait for the work.
std::function<bool()> leaveInTheNextWait(MainWindow& w)
{
    auto endedWhileBusy = std::make_shared<bool>(false);
    QTimer::singleShot(0, [endedWhileBusy, &w] {
        *endedWhileBusy = BusyGuard::isBusy();
        w.close();
        QCoreApplication::exit(0);
    });
    return [endedWhileBusy] { return *endedWhileBusy; };
}

MainWindow& withLargePhoto()
{
    MainWindow& w = MainWindow::load();
    w.tmrWelcome->stop();
    w.picCanvas->setPicture(LeavingWhileWorkRunsTest::largePicture());
    ownPhotoFlags().gPhotoLoaded = true;
    return w;
}

void leaveDuring(MainWindow& w, const std::function<void()>& step)
{
    const std::function<bool()> endedWhileBusy = leaveInTheNextWait(w);
    step();
    EXPECT_TRUE(endedWhileBusy());
    programLoopRunsAgain();
    closeTheWindowAtOnce();
}

void photoReadAhead(LeavingWhileWorkRunsTest& test)
{
    MainWindow& w = MainWindow::load();
    w.tmrWelcome->stop();
    w.photo().ReadAhead(test.largePhoto()); // chosen in the own Open dialog
    closeTheWindowAtOnce();
}

void openedPhotoRead(LeavingWhileWorkRunsTest& test)
{
    const QString photo = test.largePhoto();
    MainWindow& w = MainWindow::load();
    w.tmrWelcome->stop();
    const std::function<bool()> endedWhileBusy = endTheProgramInTheNextWait();
    EXPECT_FALSE(w.photo().SetupNewPhoto(PhotoDocument::Road::OwnOpenDialog, photo));
    EXPECT_TRUE(endedWhileBusy());
    EXPECT_TRUE(test.nothingSaid()) << "the program's end is no error";
    EXPECT_FALSE(photoFlags().gPhotoLoaded);
    programLoopRunsAgain();
    closeTheWindowAtOnce();
}

void effect(LeavingWhileWorkRunsTest&)
{
    MainWindow& w = withLargePhoto();
    leaveDuring(w, [&] { w.colourModes().ApplyInvert(); });
}

void freeResize(LeavingWhileWorkRunsTest&)
{
    MainWindow& w = withLargePhoto();
    ownToolFlags().gFreeResizeMode = true;
    w.picCanvas->setMouseMode(mouseMode::kResizeHandles);
    w.picCanvas->SetSelection(0, 0, 2500, 1500);
    leaveDuring(w, [&] { w.mouse().picCanvas_MouseUp(1, 0, 0, 0); });
}

void freeTurn(LeavingWhileWorkRunsTest&)
{
    MainWindow& w = withLargePhoto();
    leaveDuring(w, [&] { w.picCanvas->TurnPicture(17); });
}

void cutOut(LeavingWhileWorkRunsTest&)
{
    MainWindow& w = withLargePhoto();
    w.crop().cmdCropCut_Click();
    w.picCanvas->SetFreehandSelection(QPolygon({QPoint(100, 100), QPoint(2500, 200), QPoint(1500, 1800)}));
    leaveDuring(w, [&] { w.crop().DeleteSelection(); });
}

void colourFocus(LeavingWhileWorkRunsTest&)
{
    MainWindow& w = withLargePhoto();
    w.colourFocus().cmdTool11_Click();
    leaveDuring(w, [&] { w.colourFocus().cmdApplyColourFocus_Click(); });
}

TEST_P(LeavingWhileWorkRunsTest, EndsCleanly) { GetParam().leave(*this); }

INSTANTIATE_TEST_SUITE_P(Each, LeavingWhileWorkRunsTest,
                         testing::Values(Row{"StartUpReadBeforeTheWindow", &startUpReadBeforeTheWindow},
                                         Row{"StartUpRead", &startUpRead}, Row{"ScannerSearch", &scannerSearch},
                                         Row{"Paste", &paste}, Row{"PhotoReadAhead", &photoReadAhead},
                                         Row{"OpenedPhotoRead", &openedPhotoRead}, Row{"Effect", &effect},
                                         Row{"FreeResize", &freeResize}, Row{"FreeTurn", &freeTurn}, Row{"CutOut", &cutOut},
                                         Row{"ColourFocus", &colourFocus}),
                         [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

// Printing while the print system does not answer (its scheduler stopped): the call
// waiting on it is left behind when the program ends, and ends on its own once the
// scheduler wakes.
class LeavingWhilePrintingTest : public PrintingTest {};

TEST_F(LeavingWhilePrintingTest, EndsCleanly)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 400, 300);
    printSystem::setAnswerTimeoutForTests(60000); // only the program's end ends the wait
    {
        PrivateCups::Stopped stopped(*cups, 30000);
        const std::function<bool()> endedWhileBusy = endTheProgramInTheNextWait();
        w.printing().AdvancedPrinting();
        EXPECT_TRUE(endedWhileBusy());
        EXPECT_FALSE(stopped.woken()) << "the program's end did not wait for the print system";
    }
    programLoopRunsAgain();
    closeTheWindowAtOnce();
    EXPECT_TRUE(printThreadsEnded());
}

// The advanced print dialog's Yes on a large photo, the program ending while the page is
// painted: the painting is waited for, and nothing is sent.
TEST_F(LeavingWhilePrintingTest, WhileThePageIsPaintedEndsCleanly)
{
    MainWindow& w = loadMainWindow();
    w.tmrWelcome->stop();
    bool endedWhilePainting = false;
    PrintProgressView progress;
    progress.setPercent = [&endedWhilePainting](double) {
        if (!std::exchange(endedWhilePainting, true))
            QCoreApplication::exit(0); // the program ends from inside the painting's wait
    };
    frmSimplePrint* dialog = frmSimplePrint::load({&w, progress, {}});
    dialog->picCanvas->setPicture(gradient(3000, 2000));
    dialog->UpdatePreviews();
    dialog->show();
    dialog->cmdYes_Click();
    EXPECT_TRUE(endedWhilePainting);
    programLoopRunsAgain();
    EXPECT_TRUE(finishedJobs(queue).isEmpty()) << "no half-made page is sent as the program leaves";
    delete dialog;
    closeTheWindowAtOnce();
    EXPECT_TRUE(printThreadsEnded());
}

} // namespace
