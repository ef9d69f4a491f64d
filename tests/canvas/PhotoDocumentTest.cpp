#include "app/basMain.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/image/document/UndoHistory.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/ImageView.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/CanvasMouse.h"
#include "canvas/tools/ToolFlags.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/PictureClipboard.h"
#include "shell/AppState.h"
#include "shell/BusyGuard.h"
#include "support/WindowsTest.h"
#include "support/Eventually.h"
#include "support/EventHops.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using PhotoDocumentTest = WindowsTest;

// Another program that holds its picture back while `meanwhile` runs.
class SlowClipboard : public PictureClipboard {
public:
    SlowClipboard(QImage offered, std::function<void()> meanwhile)
        : m_offered(std::move(offered)), m_meanwhile(std::move(meanwhile))
    {
    }
    void setImage(const QImage&) override {}
    AdmittedPicture image(const ReadHooks&) override
    {
        m_meanwhile();
        return pictureGate::admitMade(m_offered);
    }

private:
    QImage m_offered;
    std::function<void()> m_meanwhile;
};

TEST_F(PhotoDocumentTest, CommandLinePhotoOpensInAdvancedMode)
{
    const QString photo = writePhoto(QStringLiteral("photos/our garden.png"), 640, 480);
    ASSERT_TRUE(basMain::Main(QLatin1Char('"') + photo + QLatin1Char('"')));
    MainWindow& w = *MainWindow::loaded();
    // Read in the background while the window is built and shown.
    ASSERT_TRUE(eventually([] { return photoFlags().gPhotoLoaded; }));
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_FALSE(appState().gSimpleMode);
    EXPECT_EQ(w.picCanvas->ImageWidth(), 640);
    EXPECT_EQ(w.picThumb->ImageWidth(), 640);
    EXPECT_EQ(w.pic2nd->ImageWidth(), 480) << "the working copy is 480 on its longer side";
    EXPECT_EQ(w.pic2nd->ImageHeight(), 360);
    EXPECT_TRUE(w.SBar->Caption().endsWith(QStringLiteral("(640 x 480 pixels - 169 x 127 millimetres)")));
    EXPECT_TRUE(w.picCanvas->view()->isVisibleTo(&w));
    EXPECT_TRUE(w.SidePanel1->isVisibleTo(&w));

    w.picCanvas->Undo();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 640) << "nothing was there before the first photo: it stays";
    const QString second = writePhoto(QStringLiteral("second.png"), 200, 100);
    ASSERT_TRUE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, second));
    EXPECT_EQ(w.picCanvas->ImageWidth(), 200);
    w.picCanvas->Undo();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 640) << "undo brings back the photo that was there before";
}

TEST_F(PhotoDocumentTest, UnreadablePhotoLeavesEverythingAsItWas)
{
    const QString broken = writeFile(QStringLiteral("broken.jpg"), "this is not a picture");
    MainWindow::StartupPhotoPath = broken;
    MainWindow& w = loadMainWindow();
    ASSERT_TRUE(eventually([&] { return messages().size() == 1; }));
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_FALSE(photoFlags().gPhotoLoaded);
    EXPECT_TRUE(w.picCanvas->history().undoCount() == 0) << "no undo point for a photo that never came";
    EXPECT_FALSE(w.picCanvas->view()->isVisibleTo(&w));

    const QString good = writePhoto(QStringLiteral("good.jpg"), 100, 100);
    EXPECT_TRUE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, good));
    const QImage before = w.picCanvas->Picture();
    ownPhotoFlags().gPhotoModified = true;
    EXPECT_FALSE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, broken));
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

// Memory runs short while a photo is edited: the same photo, opened before, opens again.
// The history gives back what it holds (its old steps, never the newest) and the file is
// read again; without a history to give back, the child is told, and nothing changes.
TEST_F(PhotoDocumentTest, APhotoThatOpenedOnceOpensAgainOnceTheStepsAreGivenBack)
{
    const QString path = writePhoto(QStringLiteral("large.jpg"), 2000, 1500); // 12 MB in memory
    MainWindow& w = loadMainWindow();
    ASSERT_TRUE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, path));
    for (int edit = 0; edit < 4; ++edit) {
        w.picCanvas->SaveUndoPoint();
        QImage edited = pictureMemory::copyOf(w.picCanvas->Picture());
        ASSERT_FALSE(edited.isNull());
        edited.invertPixels();
        w.picCanvas->setPicture(edited);
    }
    const int stepsBefore = w.picCanvas->history().undoCount();
    ASSERT_GE(stepsBefore, 4);
    // No room left for one more photo of this size, as under an address-space limit.
    pictureMemory::releaseKeptBuffers();
    const auto ceiling = qScopeGuard([] { pictureMemory::setMappedCeilingForTests(0); });
    pictureMemory::setMappedCeilingForTests(pictureMemory::statistics().mapped + 2000 * 1500 * 2);
    const QImage edited = w.picCanvas->Picture();

    ASSERT_TRUE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, path));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w.picCanvas->ImageWidth(), 2000);
    EXPECT_LT(w.picCanvas->history().undoCount(), stepsBefore + 1) << "old steps given back";
    w.picCanvas->Undo();
    EXPECT_EQ(w.picCanvas->Picture(), edited) << "the photo it replaced is one Undo away";

    // Nothing left to give back but the newest step: the child is told, nothing changes.
    const QImage shown = w.picCanvas->Picture();
    while (w.picCanvas->history().giveUpOldSteps()) {}
    pictureMemory::setMappedCeilingForTests(pictureMemory::statistics().mapped + 1);
    EXPECT_FALSE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, path));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("memory"))) << messages()[0].text.toStdString();
    EXPECT_EQ(w.picCanvas->Picture(), shown);
    EXPECT_EQ(w.picCanvas->history().undoCount(), 1) << "the newest step stays";
}

// The start-up photo is read in the background; a photo the user opens before it is
// there must not be replaced by it when it arrives.
TEST_F(PhotoDocumentTest, PhotoOpenedWhileTheStartUpPhotoIsReadStays)
{
    MainWindow& w = loadMainWindow();
    bool done = false;
    w.photo().OpenStartupPhoto(writePhoto(QStringLiteral("start.jpg"), 640, 480), [&] { done = true; });
    ASSERT_TRUE(
        w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, writePhoto(QStringLiteral("chosen.png"), 200, 100)));
    ASSERT_TRUE(eventually([&] { return done; }));
    EXPECT_EQ(w.picCanvas->ImageWidth(), 200);
    EXPECT_EQ(w.picCanvas->history().undoCount(), 0) << "the start-up photo never came in";
    EXPECT_FALSE(w.picCanvas->view()->hasStandIn());
    EXPECT_TRUE(messages().isEmpty());
}

// Work that holds the program (another program's picture being pasted, a scan) keeps the
// start-up photo out until it ends: the photo comes in after it, as every change does.
TEST_F(PhotoDocumentTest, TheStartUpPhotoWaitsForWorkThatHoldsTheProgram)
{
    MainWindow& w = loadMainWindow();
    bool done = false;
    {
        BusyGuard work;
        ASSERT_TRUE(work);
        w.photo().OpenStartupPhoto(writePhoto(QStringLiteral("start.png"), 64, 48), [&] { done = true; });
        ASSERT_TRUE(eventually([&] { return w.photo().startupPhotoWaiting(); }));
        processEvents();
        EXPECT_FALSE(photoFlags().gPhotoLoaded) << "nothing comes in while the work runs";
        EXPECT_TRUE(w.picCanvas->isEmpty());
    }
    ASSERT_TRUE(eventually([&] { return done; }));
    EXPECT_EQ(w.picCanvas->ImageWidth(), 64);
    EXPECT_TRUE(photoFlags().gPhotoLoaded);
    EXPECT_FALSE(photoFlags().gPhotoModified);
}

// A paste that waits for another program's picture while the start-up photo arrives: the
// start-up photo was asked for first and comes in first, and the pasted photo over it leaves
// it one Undo away; nothing comes in in the middle of the paste.
TEST_F(PhotoDocumentTest, APasteWaitingAcrossTheStartUpKeepsTheStartUpPhotoOneUndoAway)
{
    MainWindow& w = loadMainWindow();
    // The other program holds its picture back until the start-up photo has been read.
    const QString start = writePhoto(QStringLiteral("start.png"), 64, 48);
    bool done = false;
    SlowClipboard clipboard(gradient(30, 20), [&] {
        w.photo().OpenStartupPhoto(start, [&] { done = true; });
        ASSERT_TRUE(eventually([&] { return w.photo().startupPhotoWaiting(); }));
        EXPECT_FALSE(photoFlags().gPhotoLoaded) << "not in the middle of the paste";
    });
    w.picCanvas->setClipboard(clipboard);
    const auto systemClipboard = qScopeGuard([&w] { w.picCanvas->setClipboard(PictureClipboard::system()); });

    ASSERT_TRUE(w.photo().SetupPastedPhoto());
    EXPECT_TRUE(done);
    EXPECT_EQ(w.picCanvas->ImageWidth(), 30);
    EXPECT_TRUE(photoFlags().gPhotoModified) << "a pasted photo was never saved";
    w.picCanvas->Undo();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 64) << "the start-up photo is one Undo away";
    processEvents();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 64) << "and it does not come in a second time";
}

// A change that comes while a long edit waits for its work (here a paste, as a signal or
// a timer would deliver it) waits for the edit and lands after it, on its result: neither
// is lost or overwritten, and each is one Undo away, in order.
TEST_F(PhotoDocumentTest, APasteDeliveredDuringALongEditLandsAfterIt)
{
    clipboard::useStoreForTests(true);
    const auto systemClipboard = qScopeGuard([] { clipboard::useStoreForTests(false); });
    MainWindow& w = loadMainWindow();
    openPhoto(w, 2000, 1500);
    const QImage opened = w.picCanvas->Picture();
    const int stepsBefore = w.picCanvas->history().undoCount();
    clipboard::setImage(gradient(30, 20));
    // A free resize to 1800 x 1200, let go on the canvas.
    ownToolFlags().gFreeResizeMode = true;
    w.picCanvas->setMouseMode(mouseMode::kResizeHandles);
    w.picCanvas->SetSelection(0, 0, 1800, 1200);
    bool deliveredDuringTheEdit = false;
    afterEventHops(1, [&] {
        deliveredDuringTheEdit = BusyGuard::isBusy();
        w.clipboardAndHistory().PastePhoto();
        EXPECT_EQ(w.picCanvas->Picture(), opened) << "nothing comes in in the middle of the edit";
    });
    w.mouse().picCanvas_MouseUp(1, 0, 0, 0);
    ASSERT_TRUE(deliveredDuringTheEdit);
    ASSERT_TRUE(eventually([&] { return w.picCanvas->ImageWidth() == 30; }, 20000)) << "the paste came in after the edit";
    EXPECT_EQ(w.picCanvas->history().undoCount(), stepsBefore + 2);
    EXPECT_TRUE(messages().isEmpty());
    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(w.picCanvas->Picture().size(), QSize(1800, 1200)) << "the edit, one Undo away";
    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(w.picCanvas->Picture(), opened);
}

// The other way round: an Undo that comes while a paste waits for another program's picture
// waits for the paste and then takes it back, so Redo brings the pasted photo again.
TEST_F(PhotoDocumentTest, AnUndoDeliveredWhileAPasteWaitsTakesThePasteBackAfterIt)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 40, 30);
    const QImage opened = w.picCanvas->Picture();
    SlowClipboard clipboard(gradient(30, 20), [&] {
        w.clipboardAndHistory().PerformUndo();
        EXPECT_EQ(w.picCanvas->Picture(), opened) << "nothing comes in in the middle of the paste";
    });
    w.picCanvas->setClipboard(clipboard);
    const auto systemClipboard = qScopeGuard([&w] { w.picCanvas->setClipboard(PictureClipboard::system()); });

    ASSERT_TRUE(w.photo().SetupPastedPhoto());
    ASSERT_TRUE(eventually([&] { return w.picCanvas->history().redoCount() == 1; }, 20000))
        << "the Undo came after the paste";
    EXPECT_EQ(w.picCanvas->Picture(), opened);
    EXPECT_EQ(w.picCanvas->history().undoCount(), 0);
    w.clipboardAndHistory().PerformRedo();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 30) << "the pasted photo, one Redo away";
    EXPECT_TRUE(messages().isEmpty());
}

// A start-up photo the gate refuses is never painted first, and leaves no size of itself
// on the status line: its quick look passes the same checks as the photo.
TEST_F(PhotoDocumentTest, ARefusedStartUpPhotoShowsNothingOfItself)
{
    QImage photo(1200, 900, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, (y * 3) & 0xFF));
    QByteArray jpeg = imageFiles::encode(photo, imageFiles::FileType::Jpeg);
    ASSERT_GT(jpeg.size(), 20000);
    for (qsizetype i = jpeg.size() / 2; i < jpeg.size() / 2 + 4000; ++i)
        jpeg[i] = char(0x11 + (i % 0x60));
    const QString damaged = writeFile(QStringLiteral("damaged.jpg"), jpeg);

    MainWindow& w = loadMainWindow();
    const QString before = w.SBar->Caption();
    bool done = false;
    w.photo().OpenStartupPhoto(damaged, [&] { done = true; });
    ASSERT_TRUE(eventually([&] { return done; }));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("damaged or incomplete"))) << messages()[0].text.toStdString();
    EXPECT_FALSE(w.SBar->Caption().contains(QStringLiteral("1200 x 900"))) << w.SBar->Caption().toStdString();
    EXPECT_EQ(w.SBar->Caption(), before);
    EXPECT_FALSE(photoFlags().gPhotoLoaded);
}

TEST_F(PhotoDocumentTest, OwnDialogRoadLoadsFromTheHandBackHolder)
{
    MainWindow& w = loadMainWindow();
    w.holders.txtSimplePath = writePhoto(QStringLiteral("My Photos/animals/cat.png"), 300, 200);
    ownPhotoFlags().gPhotoModified = true;
    w.tmrLoadPhoto->start();
    ASSERT_TRUE(eventually([&] { return !w.tmrLoadPhoto->isActive() && w.picCanvas->ImageWidth() == 300; }));
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_TRUE(w.Pager1->isVisibleTo(&w));
}

// The "Error" box speaks to a child: one short sentence, the file by its name only.
TEST_F(PhotoDocumentTest, LoadErrorsAreShortSentencesNamingTheFileOnly)
{
    MainWindow& w = loadMainWindow();
    const QString whole = writePhoto(QStringLiteral("My Photos/animals/whole.jpg"), 120, 90);
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString cat = writeFile(QStringLiteral("My Photos/animals/cat.jpg"), bytes.left(bytes.size() / 2));
    const QString notes = writeFile(QStringLiteral("My Photos/notes.jpg"), "shopping list");
    const struct {
        QString path;
        const char* shown;
    } cases[] = {
        {cat, "This picture cannot be opened: cat.jpg is damaged or incomplete."},
        {notes,
         "This picture cannot be opened: notes.jpg is not a picture this program can read (BMP, JPEG, GIF, "
         "PNG, TIFF or TGA)."},
        {QStringLiteral("/no/such/folder/dog.png"), "This picture cannot be opened: dog.png does not exist."},
    };
    for (const auto& c : cases) {
        const qsizetype before = messages().size();
        EXPECT_FALSE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, c.path));
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back().title, QStringLiteral("Error"));
        EXPECT_EQ(messages().back().text, QString::fromLatin1(c.shown));
    }
}

} // namespace
