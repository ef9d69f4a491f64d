/*
 * Runs the slide show against an owner window, list, timer and two text holders of its own, with
 * the folder picker and the show window both answered from the test. slideShowFiles picks and
 * orders the files, and slideShowDelay turns the delay text into a timer interval. SlideShow joins
 * them: StartSlideShow asks for a folder, fills the list and opens frmSlideShow, and each timer
 * tick shows the photo read ahead. The tests tick by hand and wait for each read with tickAndShow.
 * They check the order, the passing over of files that do not load, pausing and ending, and that a
 * slow read never holds the window.
 */
#include "output/slideshow/SlideShow.h"
#include "output/slideshow/SlideShowDelay.h"
#include "output/slideshow/SlideShowFiles.h"
#include "output/slideshow/frmSlideShow.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/image/view/ImageSurface.h"
#include "support/Eventually.h"
#include "support/WindowsTest.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <functional>

namespace {

// The main window's share of the slide show, standing alone: an owner window, the hidden
// list, the timer and the two holders, with the picker answered from the test.
class SlideShowTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        owner.resize(400, 300);
        // 500 ms is what the first photo waits for; after that, each tick sets the interval from
        // txtSSSFX.
        timer.setInterval(500);
        timer.setSingleShot(false);
        // SlideShow is given pointers to these members, so they must outlive it.
        show = std::make_unique<SlideShow>(SlideShowParts{&owner, &list, &timer, &txtSSPath, &txtSSSFX});
        FileDialogs::setHandler([this](const FileDialogs::Request& request) {
            // Records every request and answers with pickedFolder, or with an empty result, read
            // as a cancel, when that is empty.
            pickerRequests << request;
            return pickedFolder.isEmpty() ? FileDialogs::Result{} : FileDialogs::Result{true, pickedFolder, 0};
        });
    }

    void TearDown() override
    {
        // The show goes before the parts it points to, and processEvents lets its closed window be
        // deleted before the base tear-down.
        show.reset();
        processEvents();
        WindowsTest::TearDown();
    }

    QString folder(const QString& name)
    {
        const QString path = QDir(tempRoot()).filePath(name);
        QDir().mkpath(path);
        return path;
    }

    // Starts the show on `dir`; `work` runs while the window is up, as the user would.
    void runShow(const QString& dir, const std::function<void(frmSlideShow&)>& work)
    {
        pickedFolder = dir;
        // `work` is captured by reference; the handler runs inside StartSlideShow, while `work` is
        // still alive.
        DialogRunner::setHandler([&work](QWidget& window) { work(static_cast<frmSlideShow&>(window)); });
        show->StartSlideShow();
    }

    int shownWidth(frmSlideShow& window) const { return window.XShow1->ImageWidth(); }

    // A tick of the show's timer, and the photo it brings once it has been read.
    void tickAndShow()
    {
        show->tmrSlideShow_Timer();
        // A tick may leave the show waiting for a photo still being read; this waits until that is
        // over.
        ASSERT_TRUE(eventually([this] { return !show->waitingForPhoto(); }));
    }

    QWidget owner;
    QListWidget list;
    QTimer timer;
    QString txtSSPath;
    QString txtSSSFX = QStringLiteral("3");
    QString pickedFolder;
    QList<FileDialogs::Request> pickerRequests;
    // Declared last, so it is destroyed before the members it points to.
    std::unique_ptr<SlideShow> show;
};

TEST_F(SlideShowTest, ListsThePhotoFilesByNameWhateverTheirCase)
{
    const QString dir = folder(QStringLiteral("photos"));
    for (const char* name :
         {"d.png", "c.tif", "b.jpeg", "a.JPG", "B2.Bmp", "e.GIF", "notes.txt", ".hidden.jpg", "jpeg", "x.JPEG"})
        writeFile(QDir(dir).filePath(QString::fromLatin1(name)), "x");
    QDir(dir).mkpath(QStringLiteral("folder.jpg"));

    // Sorted by name whatever the case, so B2.Bmp falls between b.jpeg and d.png. c.tif,
    // notes.txt, .hidden.jpg and the folder named folder.jpg are left out, while the dotless file
    // named jpeg is taken. A missing folder gives an empty list.
    EXPECT_EQ(slideShowFiles::photoNames(dir),
              (QStringList{"a.JPG", "b.jpeg", "B2.Bmp", "d.png", "e.GIF", "jpeg", "x.JPEG"}));
    EXPECT_TRUE(slideShowFiles::photoNames(QDir(dir).filePath(QStringLiteral("missing"))).isEmpty());
}

// A device or FIFO under a photo's name, or a link to one, would be read for ever or
// never: the show takes only regular files, and links to them.
TEST_F(SlideShowTest, ShowsOnlyRegularFiles)
{
    const QString dir = folder(QStringLiteral("photos"));
    writeFile(QDir(dir).filePath(QStringLiteral("a.jpg")), "x");
    // A FIFO under a photo name; the links point to /dev/zero, to that FIFO and to a real photo.
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(dir).filePath(QStringLiteral("pipe.jpg"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QDir(dir).filePath(QStringLiteral("zero.jpg"))));
    ASSERT_TRUE(
        QFile::link(QDir(dir).filePath(QStringLiteral("pipe.jpg")), QDir(dir).filePath(QStringLiteral("linked-pipe.bmp"))));
    ASSERT_TRUE(
        QFile::link(QDir(dir).filePath(QStringLiteral("a.jpg")), QDir(dir).filePath(QStringLiteral("linked-photo.png"))));

    // Only the plain file and the link to it remain.
    EXPECT_EQ(slideShowFiles::photoNames(dir), (QStringList{"a.jpg", "linked-photo.png"}));
}

TEST_F(SlideShowTest, DelayGivesTheIntervalOrLeavesIt)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"2", 2000},  {"65", 65000}, {" 3 ", 3000}, {"66", 700},   {"-1", 700},
        {"abc", 700}, {"", 700},     {"0", 1000},   {"0.2", 1000},
    };
    // Whole seconds up to 65 become milliseconds, with spaces trimmed: " 3 " gives 3000. 66, -1,
    // text or nothing keep the 700 passed in, and 0 and 0.2 both give 1000.
    for (const auto& c : cases)
        EXPECT_EQ(slideShowDelay::intervalFor(QString::fromLatin1(c.text), 700), c.expected) << c.text;
}

TEST_F(SlideShowTest, ShowsThePhotosInNameOrderAndStartsAgain)
{
    const QString dir = folder(QStringLiteral("photos"));
    writePhoto(QDir(dir).filePath(QStringLiteral("a.JPG")), 40, 30);
    writePhoto(QDir(dir).filePath(QStringLiteral("b.jpeg")), 50, 30);
    writePhoto(QDir(dir).filePath(QStringLiteral("c.tif")), 70, 30);
    writePhoto(QDir(dir).filePath(QStringLiteral("d.png")), 60, 30);
    // The interval after the first tick comes from this text: 2 seconds.
    txtSSSFX = QStringLiteral("2");

    QList<int> widths;
    bool fullScreen = false;
    runShow(dir, [&](frmSlideShow& window) {
        fullScreen = window.isFullScreen();
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(timer.interval(), 500) << "the first photo comes after the design interval";
        EXPECT_TRUE(window.XShow1->isEmpty()) << "black until the first tick";
        // Four ticks over three listed photos, since c.tif is not listed. The fourth goes back to
        // a.JPG, giving widths 40, 50, 60, 40.
        for (int tick = 0; tick < 4; ++tick) {
            tickAndShow();
            widths << shownWidth(window);
        }
        EXPECT_EQ(window.XShow1->ViewMode(), viewGeometry::Fit);
        EXPECT_EQ(window.XShow1->ViewAlignment(), viewGeometry::Centre);
        EXPECT_EQ(window.XShow1->BackColor(), rgbColour(0, 0, 0));
    });
    EXPECT_TRUE(fullScreen);
    EXPECT_EQ(widths, (QList<int>{40, 50, 60, 40}));
    EXPECT_EQ(timer.interval(), 2000);
    // The show is not ended here, so txtSSPath still holds the folder; the ways of ending it,
    // tested below, clear it.
    EXPECT_EQ(txtSSPath, dir);
    ASSERT_EQ(pickerRequests.size(), 1);
    EXPECT_EQ(pickerRequests[0].kind, FileDialogs::Kind::Folder);
    EXPECT_EQ(pickerRequests[0].title, QStringLiteral("Choose photos for your slideshow:"));
    EXPECT_EQ(pickerRequests[0].parent, &owner);
}

TEST_F(SlideShowTest, AnUnusableDelayKeepsTheIntervalAndZeroWaitsASecond)
{
    const QString dir = folder(QStringLiteral("photos"));
    writePhoto(QDir(dir).filePath(QStringLiteral("a.png")), 40, 30);
    runShow(dir, [&](frmSlideShow&) {
        // Each tick reads txtSSSFX again: 2 gives 2000, 66 keeps 2000, and 0 gives 1000.
        txtSSSFX = QStringLiteral("2");
        tickAndShow();
        EXPECT_EQ(timer.interval(), 2000);
        txtSSSFX = QStringLiteral("66");
        tickAndShow();
        EXPECT_EQ(timer.interval(), 2000);
        txtSSSFX = QStringLiteral("0");
        tickAndShow();
        EXPECT_EQ(timer.interval(), 1000);
    });
}

TEST_F(SlideShowTest, SpacePausesAndResumesAfterAWholeInterval)
{
    const QString dir = folder(QStringLiteral("photos"));
    writePhoto(QDir(dir).filePath(QStringLiteral("a.png")), 40, 30);
    runShow(dir, [&](frmSlideShow& window) {
        tickAndShow(); // interval now 3 s
        window.activateWindow();
        // Space stops the timer and keeps the photo; a second Space starts it again at the full
        // 3000 ms.
        QTest::keyClick(&window, Qt::Key_Space);
        EXPECT_FALSE(timer.isActive());
        EXPECT_EQ(shownWidth(window), 40) << "the photo stays";
        QTest::keyClick(&window, Qt::Key_Space);
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(timer.interval(), 3000);
        EXPECT_TRUE(window.isVisible());
    });
}

TEST_F(SlideShowTest, EscapeAClickOrClosingTheWindowEndsTheShow)
{
    const QString dir = folder(QStringLiteral("photos"));
    writePhoto(QDir(dir).filePath(QStringLiteral("a.png")), 40, 30);
    const std::function<void(frmSlideShow&)> ways[] = {
        [](frmSlideShow& window) { QTest::keyClick(&window, Qt::Key_Escape); },
        [](frmSlideShow& window) { QTest::mouseClick(window.XShow1->view(), Qt::LeftButton); },
        [](frmSlideShow& window) { window.close(); }, // what Alt+F4 and the close button do
    };
    int way = 0;
    for (const auto& end : ways) {
        SCOPED_TRACE(way++);
        QPointer<frmSlideShow> shown;
        runShow(dir, [&](frmSlideShow& window) {
            shown = &window;
            // One tick first, so the show ends with a photo on screen and the timer running.
            show->tmrSlideShow_Timer();
            end(window);
        });
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->isVisible());
        EXPECT_EQ(show->window(), nullptr);
        // All three ways do the same. The window is hidden and dropped by the show, the folder is
        // cleared and the timer stopped, and the window is deleted once events are processed.
        EXPECT_TRUE(txtSSPath.isEmpty());
        EXPECT_FALSE(timer.isActive());
        processEvents();
        EXPECT_FALSE(shown) << "the window is unloaded";
    }
    EXPECT_EQ(pickerRequests.size(), 3) << "every show asks for its folder";
}

TEST_F(SlideShowTest, CancelInThePickerOpensNothing)
{
    bool opened = false;
    // An empty pickedFolder makes the picker answer as if cancelled.
    pickedFolder.clear();
    DialogRunner::setHandler([&opened](QWidget&) { opened = true; });
    show->StartSlideShow();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(txtSSPath.isEmpty());
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(pickerRequests.size(), 1);
}

TEST_F(SlideShowTest, AFolderWithoutPhotosStaysBlackUntilEscape)
{
    const QString dir = folder(QStringLiteral("empty"));
    // c.tif is not a listed kind, so the folder has nothing to show.
    writeFile(QDir(dir).filePath(QStringLiteral("c.tif")), "x");
    runShow(dir, [&](frmSlideShow& window) {
        for (int tick = 0; tick < 3; ++tick)
            tickAndShow();
        EXPECT_TRUE(window.XShow1->isEmpty());
        EXPECT_TRUE(window.isVisible());
        // 27 is the Escape key code, passed straight to the key-release handler.
        window.Form_KeyUp(27, 0);
    });
    EXPECT_TRUE(txtSSPath.isEmpty());
    EXPECT_FALSE(timer.isActive());
}

// A broken photo or a file that is no picture at all is passed over at its turn: the next
// photo that loads shows at that very tick, so no photo stays a delay longer than the others.
TEST_F(SlideShowTest, AFileThatIsNoPhotoIsPassedOverAtItsTurn)
{
    const QString dir = folder(QStringLiteral("photos"));
    writePhoto(QDir(dir).filePath(QStringLiteral("a.png")), 40, 30);
    // b.jpg starts like a JPEG but is not one, d.gif is text and e.png is empty; only a.png and
    // c.bmp load.
    writeFile(QDir(dir).filePath(QStringLiteral("b.jpg")), QByteArray("\xFF\xD8\xFF not really a photo"));
    writePhoto(QDir(dir).filePath(QStringLiteral("c.bmp")), 60, 30);
    writeFile(QDir(dir).filePath(QStringLiteral("d.gif")), QByteArray("a shopping list, not a picture"));
    writeFile(QDir(dir).filePath(QStringLiteral("e.png")), QByteArray());
    QList<int> widths;
    QList<int> rows;
    runShow(dir, [&](frmSlideShow& window) {
        for (int tick = 0; tick < 4; ++tick) {
            tickAndShow();
            widths << shownWidth(window);
            rows << list.currentRow();
        }
    });
    // Broken files take no tick of their own: widths 40, 60, 40, 60 and list rows 0, 2, 0, 2,
    // passing over rows 1, 3 and 4.
    EXPECT_EQ(widths, (QList<int>{40, 60, 40, 60}));
    EXPECT_EQ(rows, (QList<int>{0, 2, 0, 2})) << "the list follows the photo on screen";
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SlideShowTest, AFolderOfFilesThatAreNoPhotosStaysBlack)
{
    const QString dir = folder(QStringLiteral("broken"));
    writeFile(QDir(dir).filePath(QStringLiteral("a.jpg")), QByteArray("\xFF\xD8\xFF not really a photo"));
    writeFile(QDir(dir).filePath(QStringLiteral("b.png")), QByteArray("not a picture"));
    runShow(dir, [&](frmSlideShow& window) {
        for (int tick = 0; tick < 3; ++tick)
            tickAndShow();
        EXPECT_TRUE(window.XShow1->isEmpty());
        EXPECT_TRUE(window.isVisible());
        window.Form_KeyUp(27, 0);
    });
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(timer.isActive());
}

TEST_F(SlideShowTest, PhotosAreDecodedAheadAtScreenSize)
{
    const QString dir = folder(QStringLiteral("photos"));
    writePhoto(QDir(dir).filePath(QStringLiteral("a.jpg")), 3000, 2000);
    writePhoto(QDir(dir).filePath(QStringLiteral("b.jpg")), 1000, 3000);
    runShow(dir, [&](frmSlideShow& window) {
        // Before any tick, the first photo is already being read.
        EXPECT_EQ(show->nextPhoto().request().path, QDir(dir).filePath(QStringLiteral("a.jpg")))
            << "the first photo decodes while the window opens";
        tickAndShow();
        const QSize screen = window.XShow1->view()->size();
        EXPECT_LE(window.XShow1->ImageWidth(), screen.width());
        EXPECT_LE(window.XShow1->ImageHeight(), screen.height());
        // Scaled to fit: neither side is larger than the view, and one side fills it.
        EXPECT_TRUE(window.XShow1->ImageWidth() == screen.width() || window.XShow1->ImageHeight() == screen.height());
        EXPECT_EQ(show->nextPhoto().request().path, QDir(dir).filePath(QStringLiteral("b.jpg")));
        tickAndShow();
        // b.jpg is three times as tall as it is wide, so its height is the side that fills the
        // view.
        EXPECT_EQ(window.XShow1->ImageHeight(), screen.height());
        EXPECT_EQ(screen, window.screen()->size());
        window.XShow1_Click();
    });
    EXPECT_TRUE(show->nextPhoto().request().path.isEmpty()) << "nothing kept once the show ends";
}

} // namespace

namespace {

// A photo that takes long to read does not hold the window: its tick comes back at once
// with the photo before still on the screen, the photo shows the moment it is read, and
// Escape meanwhile ends the show at once.
TEST_F(SlideShowTest, ASlowPhotoShowsWhenReadAndEscapeEndsTheShowMeanwhile)
{
    const QString dir = folder(QStringLiteral("photos"));
    writePhoto(QDir(dir).filePath(QStringLiteral("a.png")), 40, 30);
    // Large enough that its read lasts past the tick that asks for it.
    QImage large(7000, 7000, QImage::Format_RGB32);
    large.fill(qRgb(30, 120, 200));
    ASSERT_TRUE(large.save(QDir(dir).filePath(QStringLiteral("b.png"))));
    // Frees the pixels before the show reads the file.
    large = QImage();
    // One pass waits for the read to finish; the other presses Escape while it runs.
    for (const bool waitForIt : {true, false}) {
        SCOPED_TRACE(waitForIt ? "read to the end" : "Escape meanwhile");
        runShow(dir, [&](frmSlideShow& window) {
            tickAndShow();
            ASSERT_EQ(shownWidth(window), 40);
            show->tmrSlideShow_Timer(); // the large photo, read ahead only since a showed
            EXPECT_TRUE(show->waitingForPhoto()) << "the tick does not wait for the read";
            EXPECT_EQ(shownWidth(window), 40) << "the photo before stays until the next is read";
            if (waitForIt) {
                // Up to 120 s for the large read; then the list row is that of b.png.
                ASSERT_TRUE(eventually([&] { return shownWidth(window) > 40; }, 120000)) << "it shows when read";
                EXPECT_EQ(list.currentRow(), 1);
                window.Form_KeyUp(27, 0);
            } else {
                QTest::keyClick(&window, Qt::Key_Escape);
                EXPECT_FALSE(window.isVisible()) << "Escape is heard at once";
            }
        });
        EXPECT_EQ(show->window(), nullptr);
        // Ending the show also ends the wait, whether or not the read was over.
        EXPECT_FALSE(show->waitingForPhoto());
        EXPECT_FALSE(timer.isActive());
    }
}

} // namespace
