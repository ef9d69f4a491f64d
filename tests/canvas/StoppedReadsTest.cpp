#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/CanvasMouse.h"
#include "effects/panels/ColourManagerPanel.h"
#include "platform/controls/MouseArguments.h"
#include "platform/controls/asxToolButton.h"
#include "platform/clipboard/PictureClipboard.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/threads/WorkOffUiThread.h"
#include "shell/BusyGuard.h"
#include "support/Eventually.h"
#include "support/WindowsTest.h"

#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace {

// Another program that never finishes sending its picture: the paste waits (the window's
// events running) until its road stops it. Should the stop never come, the picture comes
// after a minute, so a road that cannot be stopped fails instead of hanging.
class EndlessClipboard : public PictureClipboard {
public:
    void setImage(const QImage&) override {}
    AdmittedPicture image(const ReadHooks& hooks) override
    {
        BackgroundTask<void> sending;
        sending.start([stop = hooks.stop] {
            std::mutex lock;
            std::condition_variable_any never;
            std::unique_lock held(lock);
            never.wait_for(held, stop, std::chrono::minutes(1), [] { return false; });
        });
        sending.waitWithEvents();
        sending.take();
        if (hooks.stop.stop_requested())
            throw ReadStopped();
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::white);
        return pictureGate::admitMade(picture);
    }
};

class StoppedReadsTest : public WindowsTest {
protected:
    // A way the user ends a read: Escape, or one of the ways of leaving.
    struct Way {
        const char* name;
        std::function<void(MainWindow&)> take;
        bool leaves;
    };
    static std::vector<Way> ways()
    {
        return {
            {"Escape", [](MainWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, false},
            {"Alt+F4", [](MainWindow& w) { QTest::keyClick(&w, Qt::Key_F4, Qt::AltModifier); }, true},
            {"the window's close", [](MainWindow& w) { w.close(); }, true},
        };
    }

    // Takes the way as soon as the read's wait runs, then reads through `road`; checks
    // that the read ended without a word, the photo as it was, and that a way of leaving
    // is taken once the read has ended.
    void expectStopped(MainWindow& w, const Way& way, const std::function<bool()>& road)
    {
        SCOPED_TRACE(way.name);
        const qint64 photoBefore = w.picCanvas->Picture().cacheKey();
        const bool modifiedBefore = photoFlags().gPhotoModified;
        const qsizetype messagesBefore = messages().size();
        QStringList asked;
        DialogRunner::setHandler([&asked](QWidget& question) {
            asked << question.objectName();
            question.close();
        });
        QTimer::singleShot(0, &w, [&] {
            ASSERT_TRUE(BusyGuard::isBusy()) << "taken while the read holds the program";
            way.take(w);
        });
        EXPECT_FALSE(road()) << "nothing came in";
        EXPECT_EQ(w.picCanvas->Picture().cacheKey(), photoBefore) << "the photo as it was";
        EXPECT_EQ(photoFlags().gPhotoModified, modifiedBefore);
        EXPECT_EQ(messages().size(), messagesBefore) << "a read the user stopped says nothing";
        if (way.leaves)
            EXPECT_TRUE(eventually([&] { return !asked.isEmpty(); }, 30000)) << "the way out comes once the read ends";
        else
            processEvents(300);
        EXPECT_EQ(asked.isEmpty(), !way.leaves) << asked.join(' ').toStdString();
        DialogRunner::setHandler({});
    }
};

// Escape and every way of leaving stop a photo file being opened, whose picture then
// never comes in.
TEST_F(StoppedReadsTest, EscapeAndLeavingStopAPhotoBeingOpened)
{
    const QString large = writePhoto(QStringLiteral("large.jpg"), 6000, 4000);
    MainWindow& w = loadMainWindow();
    openPhoto(w, 64, 48);
    for (const Way& way : ways())
        expectStopped(w, way, [&] { return w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, large); });
}

// The same for a picture being pasted from another program that is slow to send it.
TEST_F(StoppedReadsTest, EscapeAndLeavingStopAPictureBeingPasted)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 64, 48);
    EndlessClipboard clipboard;
    w.picCanvas->setClipboard(clipboard);
    const auto systemClipboard = qScopeGuard([&w] { w.picCanvas->setClipboard(PictureClipboard::system()); });
    for (const Way& way : ways())
        expectStopped(w, way, [&] { return w.photo().SetupPastedPhoto(); });
}

// The read's wait lets input through so that Escape is heard: a drag of the resize
// handles or an outline closed meanwhile leaves the photo and its marks as they were.
TEST_F(StoppedReadsTest, ThePhotoTakesNoDragWhileAReadCanBeStopped)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 64, 48);
    w.holders.txtResizeMode = QStringLiteral("1");
    emit w.cmdTool4->Click();
    emit w.pnlColmgr->cmdFreeResize->Click();
    ASSERT_EQ(w.picCanvas->MouseMode(), mouseMode::kResizeHandles);
    const int undoBefore = w.picCanvas->history().undoCount();
    const bool modifiedBefore = photoFlags().gPhotoModified;
    EndlessClipboard clipboard;
    w.picCanvas->setClipboard(clipboard);
    const auto systemClipboard = qScopeGuard([&w] { w.picCanvas->setClipboard(PictureClipboard::system()); });
    QTimer::singleShot(0, &w, [&] {
        w.picCanvas->SetSelection(0, 0, 30, 20); // where the handles were dragged to
        w.mouse().picCanvas_MouseUp(mouseArguments::kLeftButton, 0, 0, 0);
        w.mouse().picCanvas_SelectionDone();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_FALSE(w.photo().SetupPastedPhoto());
    EXPECT_EQ(w.picCanvas->ImageWidth(), 64);
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore) << "no step stored under the read";
    EXPECT_EQ(photoFlags().gPhotoModified, modifiedBefore) << "nothing marked changed under the read";
}

} // namespace
