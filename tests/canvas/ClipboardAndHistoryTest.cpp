#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/files/PhotoFiles.h"
#include "canvas/tools/panels/CropPanel.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/clipboard/X11Clipboard.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "support/ClipboardWindowsTest.h"
#include "support/PrivateDisplay.h"
#include "support/Eventually.h"

#include <QDeadlineTimer>
#include <QMimeData>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <array>
#include <functional>
#include <utility>

namespace {

class ClipboardAndHistoryTest : public ClipboardWindowsTest {
protected:
    static void offer(const QStringList& types)
    {
        const QImage picture = gradient(8, 8);
        auto* data = new QMimeData;
        for (const QString& type : types) {
            if (type == QLatin1String("image/bmp"))
                data->setData(type, imageFiles::encode(picture, imageFiles::FileType::Bmp));
            else if (type.startsWith(QLatin1String("image/")))
                data->setData(type, imageFiles::encode(picture, imageFiles::FileType::Png));
            else
                data->setData(type, QByteArray("words"));
        }
        clipboard::setMimeData(data);
    }

    // The windows the exit road shows, each closed again at once.
    static QStringList questionsOnLeaving(MainWindow& w)
    {
        QStringList asked;
        DialogRunner::setHandler([&asked](QWidget& question) {
            asked << question.objectName();
            question.close();
        });
        w.commands().ExitApp();
        return asked;
    }
};

TEST_F(ClipboardAndHistoryTest, PasteOnlyForPicturesWithoutText)
{
    for (int sum = 0; sum < 16; ++sum)
        EXPECT_EQ(ClipboardAndHistory::pastable(sum), sum == 2 || sum == 4 || sum == 6) << sum;

    MainWindow& w = loadMainWindow();
    const struct {
        QStringList types;
        int sum;
        bool enabled;
    } cases[] = {
        {{}, 0, false},
        {{"text/plain"}, 1, false},
        {{"image/png"}, 2, true},
        {{"image/png", "text/plain"}, 3, false},
        {{"image/bmp", "image/png"}, 6, true},
        {{"image/bmp", "text/plain"}, 7, false},
        {{"image/png", "text/rtf"}, 10, false},
    };
    for (const auto& c : cases) {
        offer(c.types);
        ASSERT_EQ(clipboard::formatSum(), c.sum);
        w.Toolbar1->setButtonEnabled(MainWindow::kPasteButton, !c.enabled);
        w.clipboardAndHistory().tmrClipboard_Timer();
        EXPECT_EQ(w.Toolbar1->ButtonEnabled(MainWindow::kPasteButton), c.enabled) << c.sum;
    }

    // The timer runs by itself from the moment the window loads.
    EXPECT_EQ(w.tmrClipboard->interval(), 100);
    offer({"image/png"});
    w.Toolbar1->setButtonEnabled(MainWindow::kPasteButton, false);
    EXPECT_TRUE(eventually([&] { return w.Toolbar1->ButtonEnabled(MainWindow::kPasteButton); }));
}

TEST_F(ClipboardAndHistoryTest, PasteOverUnsavedWorkKeepsItOneUndoAway)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 100, 80);
    openPhoto(w, 200, 100);
    ImageSurface& canvas = *w.picCanvas;
    // An edit as every tool makes it: an undo point, a changed picture, the mark.
    canvas.SaveUndoPoint();
    canvas.setPicture(canvas.Picture().mirrored());
    const QImage work = canvas.Picture();
    const int undoPoints = canvas.history().undoCount();
    canvas.SetFreehandSelection(QPolygon({QPoint(10, 10), QPoint(90, 10), QPoint(50, 90)}));
    canvas.setMouseMode(mouseMode::kFreehand);
    ownPhotoFlags().gPhotoModified = true;
    w.Toolbar1->setButtonEnabled(MainWindow::kCopyButton, false);

    const QImage pasted = gradient(50, 40);
    clipboard::setImage(pasted);
    w.clipboardAndHistory().PastePhoto();

    EXPECT_EQ(canvas.Picture(), pasted);
    EXPECT_EQ(w.picThumb->Picture(), pasted);
    EXPECT_EQ(canvas.history().undoCount(), undoPoints + 1) << "the photo before is an undo point";
    EXPECT_TRUE(photoFlags().gPhotoModified) << "the unsaved work is still there to be saved";
    EXPECT_TRUE(w.Toolbar1->ButtonEnabled(MainWindow::kCopyButton));
    EXPECT_FALSE(canvas.HasFreehandSelection());
    EXPECT_EQ(canvas.MouseMode(), mouseMode::kNone);
    EXPECT_TRUE(w.SBar->Caption().contains(QStringLiteral("(50 x 40 pixels")));

    EXPECT_EQ(questionsOnLeaving(w), QStringList{QStringLiteral("frmSave")}) << "leaving now asks first";

    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(canvas.Picture(), work) << "one Undo brings the work back";
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

// A pasted picture has never been saved: whichever road would drop it asks first, also
// when the photo it replaced had no changes.
TEST_F(ClipboardAndHistoryTest, APastedPhotoIsAskedAboutBeforeItIsDropped)
{
    const struct {
        const char* road;
        std::function<void(MainWindow&)> drop;
        const char* question;
    } roads[] = {
        {"leaving", [](MainWindow& w) { w.commands().ExitApp(); }, "frmSave"},
        {"Ctrl+O", [](MainWindow& w) { w.commands().Form_KeyUp(79, 2); }, "frmSave2"},
        {"Open button", [](MainWindow& w) { w.files().cmdOpen_Click(); }, "frmSave2"},
    };
    for (const bool firstPhoto : {false, true}) {
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(road.road) + (firstPhoto ? ", pasted as the first photo" : ""));
            MainWindow& w = loadMainWindow();
            if (!firstPhoto)
                openPhoto(w, 100, 80);
            ASSERT_FALSE(photoFlags().gPhotoModified);
            clipboard::setImage(gradient(50, 40));
            w.clipboardAndHistory().PastePhoto();
            ASSERT_EQ(w.picCanvas->ImageWidth(), 50);
            EXPECT_TRUE(photoFlags().gPhotoModified);

            QStringList asked;
            DialogRunner::setHandler([&asked](QWidget& question) {
                asked << question.objectName();
                question.close();
            });
            road.drop(w);
            EXPECT_EQ(asked, QStringList{QString::fromLatin1(road.question)});
            MainWindow::unload();
        }
    }
}

TEST_F(ClipboardAndHistoryTest, PasteDoesNothingWithTextOrWithoutAPicture)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 100, 80);
    const QImage before = w.picCanvas->Picture();
    ownPhotoFlags().gPhotoModified = true;

    for (const QStringList& types : {QStringList{}, QStringList{"text/plain"}, QStringList{"image/png", "text/plain"},
                                     QStringList{"image/bmp", "text/richtext"}}) {
        offer(types);
        w.clipboardAndHistory().PastePhoto();
        EXPECT_EQ(w.picCanvas->Picture(), before) << types.join(',').toStdString();
        EXPECT_TRUE(photoFlags().gPhotoModified);
    }

    // Offered as a picture but unreadable: the changed photo keeps its changed mark, so
    // leaving still asks to save it.
    auto* broken = new QMimeData;
    broken->setData(QStringLiteral("image/bmp"), QByteArray("not a picture"));
    clipboard::setMimeData(broken);
    w.clipboardAndHistory().PastePhoto();
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

TEST_F(ClipboardAndHistoryTest, PasteAsTheFirstPhotoShowsIt)
{
    MainWindow& w = loadMainWindow();
    ASSERT_FALSE(w.picCanvas->view()->isVisibleTo(&w));
    clipboard::setImage(gradient(30, 20));
    w.clipboardAndHistory().PastePhoto();
    EXPECT_TRUE(photoFlags().gPhotoLoaded);
    EXPECT_TRUE(w.picCanvas->view()->isVisibleTo(&w));
    EXPECT_TRUE(w.SidePanel1->isVisibleTo(&w));
    EXPECT_EQ(w.picCanvas->ImageWidth(), 30);
}

TEST_F(ClipboardAndHistoryTest, CopyReplacesWhateverTheClipboardHeld)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 64, 48);
    offerText();
    w.clipboardAndHistory().CopyPhoto();
    EXPECT_EQ(clipboard::formatSum(), clipboard::kBitmap | clipboard::kDeviceIndependentBitmap);
    EXPECT_EQ(clipboard::image().picture().convertToFormat(QImage::Format_RGB32), w.picCanvas->Picture());
}

TEST_F(ClipboardAndHistoryTest, APastedPictureOfAbsurdResolutionSavesAsTiff)
{
    // A BMP from a careless program: minus 2835 dots a metre across.
    QByteArray bmp = imageFiles::encode(gradient(40, 30), imageFiles::FileType::Bmp);
    qToLittleEndian<qint32>(-2835, bmp.data() + 38);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/bmp"), bmp);
    clipboard::setMimeData(data);

    MainWindow& w = loadMainWindow();
    w.clipboardAndHistory().PastePhoto();
    ASSERT_EQ(w.picCanvas->ImageWidth(), 40);
    const QString saved = tempRoot() + QStringLiteral("/pasted.tif");
    w.holders.txtSimpleSavePath = saved;
    w.files().tmrSavePhoto_Timer();
    EXPECT_TRUE(messages().isEmpty()) << messages().value(0).text.toStdString();
    const QImage back = imageFiles::read(saved);
    EXPECT_EQ(back, gradient(40, 30));
    EXPECT_GT(back.dotsPerMeterX(), 0);
}

TEST_F(ClipboardAndHistoryTest, ClicksGoOnWhileThePhotoIsCopiedAndPastedElsewhere)
{
    // The window's copy on a real X display, another program (xclip) pasting from it.
    PrivateDisplay display;
    QString whyNot;
    ASSERT_TRUE(display.start(&whyNot)) << whyNot.toStdString();
    clipboard::useStoreForTests(false);
    x11Clipboard::useDisplayForTests(display.name().toLatin1());
    const auto offDisplay = qScopeGuard([] { x11Clipboard::useDisplayForTests({}); });
    const auto waitUntil = [](const std::function<bool()>& done) {
        const QDeadlineTimer deadline(120000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return done();
    };

    MainWindow& w = loadMainWindow();
    w.show();
    openPhoto(w, 3000, 2000);
    ASSERT_TRUE(waitUntil([&w] { return w.cmdTool3->isEnabled(); }));
    // A click that arrives while C is handled.
    QTimer::singleShot(0, w.cmdTool3, [&w] { QTest::mouseClick(w.cmdTool3, Qt::LeftButton); });
    w.clipboardAndHistory().CopyPhoto();
    EXPECT_TRUE(waitUntil([] { return toolFlags().gCropMode; })) << "the click on the crop tool was lost";

    QProcess paster;
    paster.setProcessEnvironment(display.environment());
    paster.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", "image/png", "-o"});
    ASSERT_TRUE(paster.waitForStarted(30000));
    // A click while the other program pastes: the window is not needed for that.
    QTest::mouseClick(w.pnlCrop->cmdpnlCropExit, Qt::LeftButton);
    EXPECT_FALSE(toolFlags().gCropMode) << "the click on the panel's exit was lost";

    ASSERT_TRUE(paster.waitForFinished(240000));
    EXPECT_EQ(QImage::fromData(paster.readAllStandardOutput()).convertToFormat(QImage::Format_RGB32), w.picCanvas->Picture())
        << paster.readAllStandardError().toStdString();
}

TEST_F(ClipboardAndHistoryTest, UndoAndRedoNeedAPhoto)
{
    MainWindow& w = loadMainWindow();
    // A picture with history on the canvas, but no photo as far as the window knows.
    w.picCanvas->setPicture(gradient(10, 10));
    w.picCanvas->SaveUndoPoint();
    w.picCanvas->setPicture(gradient(20, 20));
    const QString status = w.SBar->Caption();
    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 20);
    w.clipboardAndHistory().PerformRedo();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 20);
    EXPECT_EQ(w.SBar->Caption(), status);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ClipboardAndHistoryTest, UndoAndRedoStepThroughTheHistory)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 100, 80);
    openPhoto(w, 200, 100);
    ClipboardAndHistory& edits = w.clipboardAndHistory();

    for (bool modified : {true, false}) {
        ownPhotoFlags().gPhotoModified = modified;
        edits.PerformUndo();
        EXPECT_EQ(w.picCanvas->ImageWidth(), 100);
        EXPECT_EQ(w.picThumb->ImageWidth(), 100);
        EXPECT_TRUE(w.SBar->Caption().contains(QStringLiteral("(100 x 80 pixels")));
        EXPECT_TRUE(photoFlags().gPhotoModified) << "not the photo last opened";
        edits.PerformRedo();
        EXPECT_EQ(w.picCanvas->ImageWidth(), 200);
        EXPECT_EQ(w.picThumb->ImageWidth(), 200);
        EXPECT_FALSE(photoFlags().gPhotoModified) << "the photo as last opened";
    }
    // Nothing left to step to: the mark stays as it is.
    ownPhotoFlags().gPhotoModified = true;
    edits.PerformRedo();
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

// Work replaced by another photo and brought back by Undo is still work to save: leaving
// asks about it. Only the photo as it was last opened or saved counts as unchanged.
TEST_F(ClipboardAndHistoryTest, WorkBroughtBackByUndoIsAskedAboutOnLeaving)
{
    const struct {
        const char* road;
        std::function<void(MainWindow&)> replace;
        bool replacementChanged; // a Redo back to the photo that replaced the work
        bool openedChanged;      // two Undos back to the photo before the work
    } roads[] = {
        {"open", [this](MainWindow& w) { openPhoto(w, 200, 100); }, false, true},
        {"paste",
         [](MainWindow& w) {
             clipboard::setImage(gradient(50, 40));
             w.clipboardAndHistory().PastePhoto();
         },
         true, false},
    };
    auto openAndEdit = [this] {
        MainWindow& w = loadMainWindow();
        openPhoto(w, 100, 80);
        // An edit as every tool makes it: an undo point, a changed picture, the mark.
        w.picCanvas->SaveUndoPoint();
        w.picCanvas->setPicture(w.picCanvas->Picture().mirrored());
        ownPhotoFlags().gPhotoModified = true;
        return std::pair<MainWindow*, QImage>(&w, w.picCanvas->Picture());
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        const auto [window, work] = openAndEdit();
        MainWindow& w = *window;
        road.replace(w);
        w.clipboardAndHistory().PerformUndo();
        ASSERT_EQ(w.picCanvas->Picture(), work);
        EXPECT_TRUE(photoFlags().gPhotoModified);
        EXPECT_EQ(questionsOnLeaving(w), QStringList{QStringLiteral("frmSave")});

        w.clipboardAndHistory().PerformRedo();
        EXPECT_EQ(photoFlags().gPhotoModified, road.replacementChanged);
        w.clipboardAndHistory().PerformUndo();
        w.clipboardAndHistory().PerformUndo();
        ASSERT_EQ(w.picCanvas->ImageWidth(), 100);
        EXPECT_EQ(photoFlags().gPhotoModified, road.openedChanged);
    }

    // Saved, then stepped back past the edit: the canvas no longer shows what was saved.
    const auto [window, work] = openAndEdit();
    MainWindow& w = *window;
    w.holders.txtSimpleSavePath = tempRoot() + QStringLiteral("/saved.png");
    w.files().tmrSavePhoto_Timer();
    ASSERT_FALSE(photoFlags().gPhotoModified);
    w.clipboardAndHistory().PerformUndo();
    EXPECT_TRUE(photoFlags().gPhotoModified);
    w.clipboardAndHistory().PerformRedo();
    EXPECT_EQ(w.picCanvas->Picture(), work);
    EXPECT_FALSE(photoFlags().gPhotoModified) << "the photo as it was saved";
}

// The buttons show what a click would do, however the photo came and however far the
// history was stepped.
TEST_F(ClipboardAndHistoryTest, CopyUndoAndRedoButtonsFollowWhatTheyCanDo)
{
    MainWindow::StartupPhotoPath = writePhoto(QStringLiteral("start.png"), 40, 30);
    MainWindow& w = loadMainWindow();
    ClipboardAndHistory& edits = w.clipboardAndHistory();
    const asxToolbar& bar = *w.Toolbar1;
    auto buttons = [&] {
        return std::array{bar.ButtonEnabled(MainWindow::kCopyButton), bar.ButtonEnabled(MainWindow::kUndoButton),
                          bar.ButtonEnabled(MainWindow::kRedoButton)};
    };
    // The buttons follow on the window's 100 ms timer: what they show once it has ticked.
    auto buttonsBecome = [&](std::array<bool, 3> expected) {
        eventually([&] { return buttons() == expected; });
        return buttons();
    };
    ASSERT_TRUE(eventually([] { return photoFlags().gPhotoLoaded; })); // the photo is read in the background
    EXPECT_EQ(buttonsBecome({true, false, false}), (std::array{true, false, false}))
        << "a photo from the command line can be copied";
    openPhoto(w, 60, 40);
    EXPECT_EQ(buttonsBecome({true, true, false}), (std::array{true, true, false}));
    edits.PerformUndo();
    EXPECT_EQ(buttonsBecome({true, false, true}), (std::array{true, false, true})) << "the history used up";
    edits.PerformRedo();
    EXPECT_EQ(buttonsBecome({true, true, false}), (std::array{true, true, false}));
}

TEST_F(ClipboardAndHistoryTest, UndoInFreeResizePutsTheStartRectangleBack)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 100, 80);
    openPhoto(w, 200, 100);
    int left = 0, top = 0, width = 0, height = 0;

    w.mResizeRect = {10, 20, 30, 40};
    w.picCanvas->SetSelection(1, 2, 3, 4);
    w.clipboardAndHistory().PerformUndo();
    w.picCanvas->GetSelection(left, top, width, height);
    EXPECT_EQ((std::array{left, top, width, height}), (std::array{0, 0, 0, 0})) << "outside free resize it goes";
    w.clipboardAndHistory().PerformRedo();

    ownToolFlags().gFreeResizeMode = true;
    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 100);
    w.picCanvas->GetSelection(left, top, width, height);
    EXPECT_EQ((std::array{left, top, width, height}), (std::array{10, 20, 30, 40}));
}

} // namespace
