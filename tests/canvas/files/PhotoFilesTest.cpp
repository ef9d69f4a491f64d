/*
 * Tests the opening and saving of photos along each road. On one road the system file dialogs are
 * answered from FileRoadsTest's script, and a dialog with nothing scripted comes back cancelled.
 * On the other, the program's own windows (frmSimpleOpen, frmSimpleSave, frmSave2, frmOverwrite
 * and others) are seen through the DialogRunner handler. Settings files and flags are set up
 * first, then a button is pressed or a PhotoFiles method is called. The recorded requests, the
 * messages, the canvas, the buttons and the shared flag structs are checked afterwards. Full disks
 * are simulated, and the deferred save timer is waited on until it stops.
 */
#include "FileRoadsTest.h"

#include "app/frmLauncher.h"
#include "app/mainwindow/MainCommands.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/files/frmOverwrite.h"
#include "canvas/files/frmSimpleOpen.h"
#include "canvas/files/frmSimpleSave.h"
#include "canvas/files/frmSimpleSave2.h"
#include "canvas/files/PhotoFiles.h"
#include "canvas/tools/panels/CropPanel.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/view/ImageSurface.h"
#include "shell/ToolPanels.h"
#include "support/DiskFullSimulation.h"
#include "support/Eventually.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include "canvas/files/FileFlags.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/PanelFlags.h"

namespace {

using PhotoFilesTest = FileRoadsTest;

TEST_F(PhotoFilesTest, SystemOpenDialogStartsInTheWorkingFolderWithTheLastOwnDialogName)
{
    const QString working = QDir(tempRoot()).filePath(QStringLiteral("working"));
    QDir().mkpath(working);
    // [MyDocs] Value=1 would send the save dialog to documents; here the open dialog must still
    // start in the working folder.
    writeSettings("[MyDocs]\nValue=1\n[Working Directory]\nPath=" + working.toUtf8() + "\n");
    // The dialog's title is read from Language.ini's [Open] Caption, so the request carries
    // "Ouvrir" and not a built-in word.
    writeFile(QStringLiteral("Language.ini"), "[Open]\nCaption=Ouvrir\n");
    MainWindow& w = loadMainWindow();
    w.holders.txtDlgs = QStringLiteral("1");
    // The name last typed in the program's own dialog is offered as the file name of the system
    // dialog as well.
    ownFileFlags().gDialogFileName = QStringLiteral("holiday");
    // The scripted answer is a real 64 by 48 file, so after the dialog the photo really loads and
    // its width can be checked.
    answerDialog(writePhoto(working + QStringLiteral("/holiday.png"), 64, 48));

    press(w.cmdOpen);

    ASSERT_EQ(dialogs.size(), 1u);
    const FileDialogs::Request& asked = dialogs.front();
    EXPECT_EQ(asked.kind, FileDialogs::Kind::Open);
    EXPECT_EQ(asked.title, QStringLiteral("Ouvrir"));
    EXPECT_EQ(asked.initialDir, working) << "[MyDocs] is not consulted by the open dialog";
    EXPECT_EQ(asked.fileName, QStringLiteral("holiday"));
    // CMDLG2 keeps the filter in its pipe-separated form, while the request holds one Qt name
    // filter: the label followed by its pattern list in parentheses.
    EXPECT_EQ(w.files().CMDLG2.Filter, QLatin1String(PhotoFiles::kOpenFilter));
    ASSERT_EQ(asked.nameFilters.size(), 1);
    EXPECT_TRUE(asked.nameFilters[0].startsWith(
        QStringLiteral("All Supported Files (*.gif;*.jpg;*.jpeg;*.jpe;*.png;*.tif;*.tiff;*.bmp) (")));
    EXPECT_TRUE(photoFlags().gPhotoLoaded);
    EXPECT_EQ(w.picCanvas->ImageWidth(), 64);
}

// With no settings written and no answer scripted, the open dialog starts in the home folder and
// comes back cancelled.
TEST_F(PhotoFilesTest, OpenDialogWithoutWorkingFolderStartsInDocuments)
{
    MainWindow& w = loadMainWindow();
    w.files().LoadPhoto();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].initialDir, homeDir());
}

// A cancelled open must enable the buttons again, not just leave them as it found them.
TEST_F(PhotoFilesTest, CancelledOpenKeepsThePhotoAndEnablesTheButtons)
{
    MainWindow& w = windowWithPhoto(QStringLiteral("1"));
    const QImage before = w.picCanvas->Picture();
    const int undoPoints = w.picCanvas->history().undoCount();
    // Greying the buttons first lets the test see that the cancelled open itself enables them
    // again.
    for (asxToolButton* button : w.toolButtons)
        button->setEnabled(false);
    w.Toolbar1->setButtonEnabled(MainWindow::kEmailButton, false);
    w.Toolbar1->setButtonEnabled(MainWindow::kCopyButton, false);

    w.files().OpenPhotos();

    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(messages().isEmpty());
    // Nothing new is loaded: the same picture and no extra undo point.
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoPoints);
    EXPECT_TRUE(w.Toolbar1->ButtonEnabled(MainWindow::kEmailButton));
    EXPECT_TRUE(w.Toolbar1->ButtonEnabled(MainWindow::kCopyButton));
    // cmdTool1 is left out of the check; any other tool button must be enabled.
    for (asxToolButton* button : w.toolButtons)
        EXPECT_TRUE(button == w.cmdTool1 || button->Enabled());
}

// Open, the road after the save question (OpenPhotos2) and the arrow tool's button each put the
// active tool away before doing anything else.
TEST_F(PhotoFilesTest, OpenResetsTheToolsFirst)
{
    MainWindow& w = windowWithPhoto(QStringLiteral("1"));
    // Tool 5, the crop panel, the panel and select flags and a 3 by 4 selection are all set up, so
    // that each reset shows afterwards.
    w.cmdTool5->setValue(true);
    w.pnlCrop->setVisible(true);
    ownPanelFlags().gPanelOpen = true;
    ownToolFlags().gSelectActive = true;
    w.picCanvas->SetSelection(1, 2, 3, 4);

    w.files().OpenPhotos();

    EXPECT_FALSE(w.cmdTool5->Value());
    EXPECT_FALSE(w.pnlCrop->isVisibleTo(&w));
    EXPECT_FALSE(panelFlags().gPanelOpen);
    EXPECT_FALSE(toolFlags().gSelectActive);
    // The -1 starting values make sure GetSelection really writes width; a width of 0 means no
    // selection is left.
    int left = -1, top = -1, width = -1, height = -1;
    w.picCanvas->GetSelection(left, top, width, height);
    EXPECT_EQ(width, 0);

    // The road after the save question resets them too, and so does the arrow tool's own
    // button.
    for (const auto& reset :
         std::initializer_list<std::function<void()>>{[&w] { w.files().OpenPhotos2(); }, [&w] { press(w.cmdTool1); }}) {
        w.cmdTool5->setValue(true);
        ownToolFlags().gSelectActive = true;
        reset();
        EXPECT_FALSE(w.cmdTool5->Value());
        EXPECT_FALSE(toolFlags().gSelectActive);
    }
}

// Style "2" is set straight into txtDlgs without being read from the settings. It matches neither
// the system nor the own dialogs, so Open, Save and OpenPhotos2 show nothing and leave the Email
// button greyed.
TEST_F(PhotoFilesTest, UnknownDialogStyleOpensAndSavesNothing)
{
    MainWindow& w = windowWithPhoto(QStringLiteral("2"));
    QStringList shown;
    DialogRunner::setHandler([&shown](QWidget& window) { shown << window.objectName(); });
    // The Email button is greyed first so the test sees that nothing enables it, unlike the
    // cancelled open.
    w.Toolbar1->setButtonEnabled(MainWindow::kEmailButton, false);

    press(w.cmdOpen);
    press(w.cmdSave);
    w.files().OpenPhotos2();

    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(w.Toolbar1->ButtonEnabled(MainWindow::kEmailButton));

    // A modified photo still gets the question before opening.
    ownPhotoFlags().gPhotoModified = true;
    press(w.cmdOpen);
    // The handler returns without answering frmSave2, and no open dialog of either kind follows.
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmSave2")});
    EXPECT_TRUE(dialogs.empty());
}

// [Dialogs] Style edited by hand: a value other than 0 or 1 counts as its default, so
// Open and Save still show a dialog; a number written otherwise counts as its number.
TEST_F(PhotoFilesTest, ADialogStyleThatCannotBeReadCountsAsItsDefault)
{
    const struct {
        const char* stored;
        const char* style;
    } cases[] = {{"abc", "0"}, {"2", "0"}, {"", "0"}, {"-1", "0"}, {"01", "1"}, {"1.0", "1"}, {"0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case writes its own settings and loads a fresh window. The window is unloaded at
        // the end of the loop, so the next load reads the new value.
        writeSettings(QByteArray("[Dialogs]\nStyle=") + c.stored + "\n");
        MainWindow& w = loadMainWindow();
        EXPECT_EQ(w.holders.txtDlgs, QString::fromLatin1(c.style));
        EXPECT_TRUE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog,
                                            writePhoto(QStringLiteral("first.png"), 120, 80)));
        QStringList shown;
        DialogRunner::setHandler([&shown](QWidget& window) {
            // Only the own open and save dialogs are counted; any other window the handler sees is
            // ignored.
            if (qobject_cast<frmSimpleOpen*>(&window) || qobject_cast<frmSimpleSave*>(&window))
                shown << window.objectName();
        });
        // Clearing drops the requests of earlier cases, so only this case's Open and Save are
        // counted.
        dialogs.clear();
        press(w.cmdOpen);
        press(w.cmdSave);
        if (QByteArray(c.style) == "0")
            EXPECT_EQ(shown, (QStringList{QStringLiteral("frmSimpleOpen"), QStringLiteral("frmSimpleSave")}));
        else
            EXPECT_EQ(dialogs.size(), 2u) << "the system's open and save dialogs";
        MainWindow::unload();
    }
}

// Style "0" uses the program's own windows: Open shows frmSimpleOpen, OpenPhotos2 shows
// frmSimpleOpen2, Save shows frmSimpleSave, and the system dialogs are never asked.
TEST_F(PhotoFilesTest, OwnStyleShowsTheOwnDialogs)
{
    MainWindow& w = windowWithPhoto(QStringLiteral("0"));
    QStringList shown;
    DialogRunner::setHandler([&shown](QWidget& window) {
        if (qobject_cast<frmSimpleOpen*>(&window) || qobject_cast<frmSimpleSave*>(&window))
            shown << window.objectName();
    });

    press(w.cmdOpen);
    w.files().OpenPhotos2();
    press(w.cmdSave);

    EXPECT_EQ(
        shown,
        (QStringList{QStringLiteral("frmSimpleOpen"), QStringLiteral("frmSimpleOpen2"), QStringLiteral("frmSimpleSave")}));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(PhotoFilesTest, SaveDialogOffersTheSixTypesWithJpegChosen)
{
    MainWindow& w = windowWithPhoto(QStringLiteral("1"), 90, 60);
    // The photo is marked modified so that the successful save can be seen clearing the flag.
    ownPhotoFlags().gPhotoModified = true;
    ownFileFlags().gDialogFileName = QStringLiteral("holiday");
    const QString target = QDir(tempRoot()).filePath(QStringLiteral("holiday.jpg"));
    // Index 2 counts from zero and picks JPEG, the third of the six filters.
    answerDialog(target, 2);

    press(w.cmdSave);

    ASSERT_EQ(dialogs.size(), 1u);
    const FileDialogs::Request& asked = dialogs.front();
    EXPECT_EQ(asked.kind, FileDialogs::Kind::Save);
    EXPECT_EQ(asked.title, QStringLiteral("Save"));
    EXPECT_EQ(w.files().CMDLG2.Filter,
              QStringLiteral("BMP Files (*.bmp)|*.bmp|GIF Files (*.gif)|*.gif|JPEG Files (*.jpg)|*.jpg|"
                             "PNG Files (*.png)|*.png|TIF Files (*.tif)|*.tif|All Files (*.*)|*.*"));
    // Six name filters, one for each label and pattern pair in the pipe-separated Filter string.
    EXPECT_EQ(asked.nameFilters.size(), 6);
    EXPECT_EQ(asked.filterIndex, 2) << "FilterIndex 3: JPEG";
    EXPECT_TRUE(asked.nameFilters[2].startsWith(QStringLiteral("JPEG Files (*.jpg) (")));
    EXPECT_TRUE(asked.confirmOverwrite) << "Flags 2";
    EXPECT_EQ(asked.fileName, QStringLiteral("holiday"));

    // The successful save clears the modified flag and writes a readable file of the photo's 90 by
    // 60 size.
    EXPECT_FALSE(photoFlags().gPhotoModified);
    const QImage written = imageFiles::read(target);
    EXPECT_EQ(written.size(), QSize(90, 60));
}

TEST_F(PhotoFilesTest, SaveDialogStartFolderFollowsMyDocs)
{
    const QString working = QDir(tempRoot()).filePath(QStringLiteral("working"));
    QDir().mkpath(working);
    const QByteArray workingLine = "[Working Directory]\nPath=" + working.toUtf8() + "\n";
    struct Case {
        QByteArray settings;
        QString startFolder;
    };
    const QString earlier = QStringLiteral("/kept/from/before");
    // Value 0 starts in the working folder, or in documents when none is set. Value 1, or no
    // [MyDocs] section, starts in documents. Value 2 keeps whatever InitDir held before the call.
    const Case cases[] = {
        {"[MyDocs]\nValue=0\n" + workingLine, working},   {"[MyDocs]\nValue=0\n", homeDir()}, // no working folder: documents
        {"[MyDocs]\nValue=1\n" + workingLine, homeDir()}, {workingLine, homeDir()},           // [MyDocs] missing counts as 1
        {"[MyDocs]\nValue=2\n" + workingLine, earlier}, // anything else keeps the last folder
    };
    MainWindow& w = windowWithPhoto(QStringLiteral("1"));
    // One window serves every case. Settings rewritten between saves take effect on the next
    // SavePhoto, and InitDir is reset to earlier each time, so only the Value 2 case can keep it.
    for (const Case& c : cases) {
        writeSettings(c.settings);
        w.files().CMDLG2.InitDir = earlier;
        dialogs.clear();
        w.files().SavePhoto();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].initialDir, c.startFolder) << c.settings.constData();
    }
    // After the last case, the Value 2 read from the settings is held in txtMyDox.
    EXPECT_EQ(w.holders.txtMyDox, QStringLiteral("2"));
    EXPECT_TRUE(messages().isEmpty()) << "cancelled saves say nothing";
}

// With no photo loaded, Save does nothing in either style: no system dialog request and no window
// shown to the handler.
TEST_F(PhotoFilesTest, SaveWithoutPhotoDoesNothing)
{
    MainWindow& w = loadMainWindow();
    int windowsShown = 0;
    DialogRunner::setHandler([&windowsShown](QWidget&) { ++windowsShown; });
    for (const char* style : {"0", "1"}) {
        w.holders.txtDlgs = QString::fromLatin1(style);
        press(w.cmdSave);
    }
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(windowsShown, 0);
}

// Save looks like Copy: greyed while there is nothing to save, also after the tools were
// put away on a way out that stayed, alive from the first photo on.
TEST_F(PhotoFilesTest, SaveIsGreyedUntilThereIsAPhoto)
{
    MainWindow& w = loadMainWindow();
    const auto saveAndCopy = [&w] {
        return std::pair{w.cmdSave->isEnabled(), w.Toolbar1->ButtonEnabled(MainForm::kCopyButton)};
    };
    EXPECT_EQ(saveAndCopy(), std::pair(false, false));
    DialogRunner::setHandler([](QWidget& window) { window.close(); }); // "Exit ?" left unanswered
    // ExitApp's question goes to the handler, which closes it unanswered, so the window stays
    // loaded with its tools put away.
    w.commands().ExitApp();
    ASSERT_EQ(MainWindow::loaded(), &w);
    EXPECT_EQ(saveAndCopy(), std::pair(false, false));

    const QString photo = writePhoto(QStringLiteral("first.png"), 40, 30);
    ASSERT_TRUE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, photo));
    // Copy is checked after one tick of the clipboard timer, called here directly instead of
    // waiting for it.
    w.clipboardAndHistory().tmrClipboard_Timer();
    EXPECT_EQ(saveAndCopy(), std::pair(true, true));
}

// Three saves in a row: into a simulated full disk, to a name with no file type, and with no
// scripted answer. The first two each add one message, the third is Cancelled and silent, and
// gPhotoModified stays set throughout.
TEST_F(PhotoFilesTest, FailedSaveKeepsTheModifiedFlagAndSaysWhy)
{
    MainWindow& w = windowWithPhoto(QStringLiteral("1"), 400, 300);
    ownPhotoFlags().gPhotoModified = true;
    const QString target = QDir(tempRoot()).filePath(QStringLiteral("full.bmp"));
    answerDialog(target);
    {
        // The disk stays full only inside this block, so the later saves in this test see the real
        // disk again.
        DiskFullSimulation diskFull(1000);
        EXPECT_EQ(w.files().SavePhoto(), PhotoFiles::SaveOutcome::Failed);
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Critical);
    EXPECT_FALSE(messages()[0].text.isEmpty());
    EXPECT_TRUE(photoFlags().gPhotoModified);
    // The failed write leaves no file behind at the target.
    EXPECT_FALSE(QFileInfo::exists(target));

    // A name with no extension is answered, and the save fails with a message about the missing
    // file type.
    answerDialog(QDir(tempRoot()).filePath(QStringLiteral("no type")));
    EXPECT_EQ(w.files().SavePhoto(), PhotoFiles::SaveOutcome::Failed);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].text.contains(QStringLiteral("no file type"))) << messages()[1].text.toStdString();
    EXPECT_TRUE(photoFlags().gPhotoModified);

    EXPECT_EQ(w.files().SavePhoto(), PhotoFiles::SaveOutcome::Cancelled);
    EXPECT_EQ(messages().size(), 2);
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

TEST_F(PhotoFilesTest, ExitSaveOffersTheLastNameAndReturnsToTheLauncher)
{
    // The launcher is loaded beforehand so that a successful exit save has a window to return to.
    frmLauncher::load();
    MainWindow& w = windowWithPhoto(QStringLiteral("1"));
    ownPhotoFlags().gPhotoModified = true;
    ownFileFlags().gDialogFileName = QStringLiteral("typed in the own dialog");
    w.files().CMDLG2.FileName = QStringLiteral("/photos/last.png");

    // The save on the way out offers CMDLG2's last full path instead of gDialogFileName, with
    // filter index 2 chosen.
    EXPECT_EQ(w.files().SavePhoto2(), PhotoFiles::SaveOutcome::Cancelled);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].fileName, QStringLiteral("/photos/last.png")) << "no name is put in on the way out";
    EXPECT_EQ(dialogs[0].filterIndex, 2);
    EXPECT_EQ(MainWindow::loaded(), &w) << "a cancelled exit save leaves the main window to its caller";

    const QString target = QDir(tempRoot()).filePath(QStringLiteral("exit.png"));
    answerDialog(target);
    EXPECT_EQ(w.files().SavePhoto2(), PhotoFiles::SaveOutcome::Saved);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(photoFlags().gPhotoModified);
    // After the save succeeds, the main window is unloaded and the launcher is shown again.
    EXPECT_EQ(MainWindow::loaded(), nullptr);
    ASSERT_NE(frmLauncher::loaded(), nullptr);
    EXPECT_TRUE(frmLauncher::loaded()->isVisible());
}

// Starting tmrSavePhoto saves to txtSimpleSavePath. Once the timer is inactive, exactly one 50 by
// 40 file is expected, the flag cleared, and no message.
TEST_F(PhotoFilesTest, DeferredSaveWritesOnceAndStops)
{
    MainWindow& w = windowWithPhoto(QStringLiteral("0"), 50, 40);
    ownPhotoFlags().gPhotoModified = true;
    w.holders.txtSimpleSavePath = QDir(tempRoot()).filePath(QStringLiteral("new photo.png"));
    w.tmrSavePhoto->start();
    ASSERT_TRUE(eventually([&] { return !w.tmrSavePhoto->isActive(); }));
    EXPECT_EQ(imageFiles::read(w.holders.txtSimpleSavePath).size(), QSize(50, 40));
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PhotoFilesTest, DeferredSaveOverAnExistingFileAsksOnce)
{
    MainWindow& w = windowWithPhoto(QStringLiteral("0"));
    ownPhotoFlags().gPhotoModified = true;
    // Run once for an ordinary name and once for a name starting with a dot, so that a hidden file
    // also counts as existing.
    for (const char* name : {"existing.png", ".hidden.png"}) {
        const QString existing = writeFile(QDir(tempRoot()).filePath(QString::fromLatin1(name)), "old bytes");
        int questions = 0;
        // The question runs its own event loop, in which the timer would tick again.
        DialogRunner::setHandler([&questions](QWidget& window) {
            if (!qobject_cast<frmOverwrite*>(&window))
                return;
            ++questions;
            // Events run inside the question for 60 ms, giving the timer the chance to tick again;
            // a second question would raise the count above 1.
            processEvents(60);
            window.close(); // unanswered
        });
        w.holders.txtSimpleSavePath = existing;
        w.tmrSavePhoto->start();
        // The wait needs both: the question was asked and the timer has stopped. Closing it
        // unanswered writes nothing and keeps the photo modified.
        ASSERT_TRUE(eventually([&] { return questions > 0 && !w.tmrSavePhoto->isActive(); })) << name;
        EXPECT_EQ(questions, 1) << name;
        EXPECT_EQ(readBytes(existing), QByteArray("old bytes")) << "nothing written before the answer";
        EXPECT_TRUE(photoFlags().gPhotoModified);
    }
}

// A deferred save into a full disk stops its timer after one error instead of trying again, leaves
// no file and keeps the flag set.
TEST_F(PhotoFilesTest, FailedDeferredSaveShowsOneErrorAndKeepsTheFlag)
{
    MainWindow& w = windowWithPhoto(QStringLiteral("0"), 300, 300);
    ownPhotoFlags().gPhotoModified = true;
    w.holders.txtSimpleSavePath = QDir(tempRoot()).filePath(QStringLiteral("full.tif"));
    {
        DiskFullSimulation diskFull(1000);
        w.tmrSavePhoto->start();
        ASSERT_TRUE(eventually([&] { return !w.tmrSavePhoto->isActive(); }));
    }
    EXPECT_EQ(messages().size(), 1) << "no retry loop of messages";
    EXPECT_FALSE(w.tmrSavePhoto->isActive());
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_FALSE(QFileInfo::exists(w.holders.txtSimpleSavePath));
}

// SaveMyLumeno2 shows frmSimpleSave2 with no parent while the main window stays loaded and visible
// behind it, and the picture to save is the photo's own 70 by 30.
TEST_F(PhotoFilesTest, ExitOwnSaveKeepsThePictureAndTheMainWindowInView)
{
    MainWindow& w = windowWithPhoto(QStringLiteral("0"), 70, 30);
    w.show();
    bool mainWindowShownBehind = false;
    QSize pictureToSave;
    // owner starts as the main window, so the nullptr check passes only if the handler saw the
    // dialog and the dialog had no parent.
    QWidget* owner = &w;
    DialogRunner::setHandler([&](QWidget& window) {
        auto* dialog = qobject_cast<frmSimpleSave2*>(&window);
        if (!dialog)
            return;
        mainWindowShownBehind = MainWindow::loaded() == &w && w.isVisible();
        pictureToSave = dialog->picSave->Picture().size();
        owner = dialog->parentWidget();
    });
    w.files().SaveMyLumeno2();
    EXPECT_TRUE(mainWindowShownBehind);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(pictureToSave, QSize(70, 30));
    // gSavedPicture is left holding the same 70 by 30 picture after the call returns.
    EXPECT_EQ(fileFlags().gSavedPicture.size(), QSize(70, 30));
}

} // namespace
