/*
 * Tests for the two simple save dialogs: frmSimpleSave, opened by the Save command, and
 * frmSimpleSave2, opened while leaving with unsaved changes. Each test first queues scripted user
 * actions through `when`, then starts the road, so the actions run inside the modal showing and
 * the checks after the call see its outcome. Shared state is read back afterwards: the path handed
 * to the main window, the file and photo flags, the recorded window names, the messages, the
 * system dialog requests, and whether the launcher or main window is showing. Settings and
 * language files are written before a dialog opens because the dialogs read them when shown.
 */
#include "SaveRoadsTest.h"

#include "app/frmLauncher.h"
#include "canvas/files/frmOverwrite.h"
#include "canvas/files/frmSimpleSave.h"
#include "canvas/files/frmSimpleSave2.h"
#include "canvas/files/PhotoFiles.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/view/ImageSurface.h"
#include "shell/DialogFrame.h"
#include "support/DiskFullSimulation.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include "canvas/files/FileFlags.h"
#include "canvas/PhotoFlags.h"

namespace {

// Each helper queues its script before starting the road because the dialog is shown modally
// inside that call. A script queued afterwards would find the window already gone, and an
// unscripted window is left on the screen.
class frmSimpleSaveTest : public SaveRoadsTest {
protected:
    // The Save command in the own dialog style, the dialog worked by `work`.
    void saveWithOwnDialog(MainWindow& w, std::function<void(frmSimpleSave&)> work)
    {
        // "0" selects the own dialog style, as opposed to the system dialog.
        w.holders.txtDlgs = QStringLiteral("0");
        when<frmSimpleSave>(QStringLiteral("frmSimpleSave"), std::move(work));
        w.files().cmdSave_Click();
    }

    // The exit road with the own dialog style: the exit-time save dialog, worked by
    // `work`, over the main window.
    void leaveWithOwnDialog(MainWindow& w, std::function<void(frmSimpleSave2&)> work)
    {
        // This flag is set before SaveMyLumeno2 so that the exit-time dialog is the one scripted
        // by the next line.
        ownFileFlags().gExitSaving = true;
        when<frmSimpleSave2>(QStringLiteral("frmSimpleSave2"), std::move(work));
        w.files().SaveMyLumeno2();
    }

    // The name is typed key by key rather than set with setText, so the dialog's text handling
    // runs as it would for a user. That handling is what enables OK. The helper takes the shared
    // base class, so it serves both dialogs.
    static void typeName(SimpleSaveDialog& dialog, const QString& name) { QTest::keyClicks(dialog.txtFile, name); }
};

TEST_F(frmSimpleSaveTest, FreshDialogHasJpegChosenAndOkOnlyWithAName)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"));
    saveWithOwnDialog(w, [&](frmSimpleSave& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.parentWidget(), &w);
        EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
        // The caption is "Save As - " followed by the folder the file will go in, which defaults
        // to the documents folder when no settings are written.
        EXPECT_EQ(dialog.lblCaption->text(), QStringLiteral("Save As - ") + documents());
        EXPECT_EQ(dialog.txtPath, documents());
        ASSERT_EQ(dialog.cboFilter->count(), 6);
        const QStringList items{QStringLiteral("BMP Files (*.bmp)"),  QStringLiteral("JPEG Files (*.jpg)"),
                                QStringLiteral("PNG Files (*.png)"),  QStringLiteral("GIF Files (*.gif)"),
                                QStringLiteral("TIFF Files (*.tif)"), QStringLiteral("TGA Files (*.tga)")};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(dialog.cboFilter->itemText(i), items[i]);
        // Index 1 is the JPEG entry in the list checked above.
        EXPECT_EQ(dialog.cboFilter->currentIndex(), 1);
        EXPECT_FALSE(dialog.cboFilter->isEditable());
        EXPECT_EQ(dialog.cmdOK->Caption(), QStringLiteral("Save"));
        EXPECT_EQ(dialog.cmdCancel->Caption(), QStringLiteral("Cancel"));
        EXPECT_EQ(dialog.cmdAdvCMDLG->Caption(), QStringLiteral("More..."));
        EXPECT_EQ(dialog.lblFile->text(), QStringLiteral("File Name"));
        EXPECT_EQ(dialog.lblFileType->text(), QStringLiteral("File Type"));
        // The size is compared at 15 units per pixel, with a tolerance of one pixel: 7590 / 15 is
        // 506 pixels wide, and 3390 / 15 on the next line is 226 pixels high.
        EXPECT_NEAR(dialog.width() * 15.0, 7590, 15);
        EXPECT_NEAR(dialog.height() * 15.0, 3390, 15);
        EXPECT_TRUE(dialog.frame->traits().dragByTitleStrip);
        EXPECT_EQ(dialog.frame->traits().escape, EscapeRule::Never);

        // OK follows the name box. One typed letter enables it, and Backspace back to empty
        // disables it again.
        EXPECT_FALSE(dialog.cmdOK->Enabled());
        click(dialog.cmdOK);
        EXPECT_TRUE(dialog.isVisible()) << "a disabled OK does nothing";
        typeName(dialog, QStringLiteral("h"));
        EXPECT_TRUE(dialog.cmdOK->Enabled());
        QTest::keyClick(dialog.txtFile, Qt::Key_Backspace);
        EXPECT_FALSE(dialog.cmdOK->Enabled());
        QTest::keyClick(dialog.txtFile, Qt::Key_Return);
        // Enter in the name box goes through OK, so with no name it is ignored like a disabled
        // click.
        EXPECT_TRUE(dialog.isVisible()) << "Enter without a name does nothing";
        pressEscape(dialog.txtFile);
        EXPECT_TRUE(dialog.isVisible()) << "Escape does not close the save dialog";
        click(dialog.cmdCancel);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Only the one window was shown, so none of the refused actions raised a message box.
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmSimpleSave")});
}

TEST_F(frmSimpleSaveTest, PathIsFolderNameAndTheTypesExtension)
{
    const QString folder = QDir(tempRoot()).filePath(QStringLiteral("Photos"));
    QDir().mkpath(folder);
    // MyDocs Value=0 with a working directory makes that directory the save folder. The folder
    // test further down covers the other settings.
    writeSettings("[MyDocs]\nValue=0\n[Working Directory]\nPath=" + folder.toUtf8() + "\n");
    struct Case {
        QString name;
        int type;
        QString path;
    };
    // Type indexes follow the list: 0 bmp, 1 jpg, 2 png, 3 gif, 4 tif, 5 tga. The extension is
    // matched without regard to case, so "Beach.JPG" at type 1 is kept as typed. "photo.png" at
    // type 1 does not end in .jpg, so it gets ".jpg" added. "jpg" has no dot, so it becomes
    // "jpg.jpg".
    const Case cases[] = {
        {QStringLiteral("holiday"), 2, folder + QStringLiteral("/holiday.png")},
        // A name typed with the type's own extension keeps it once; another one stays part
        // of the name.
        {QStringLiteral("test1.jpg"), 1, folder + QStringLiteral("/test1.jpg")},
        {QStringLiteral("Beach.JPG"), 1, folder + QStringLiteral("/Beach.JPG")},
        {QStringLiteral("photo.png"), 1, folder + QStringLiteral("/photo.png.jpg")},
        {QStringLiteral("photo.jpg"), 2, folder + QStringLiteral("/photo.jpg.png")},
        {QStringLiteral("jpg"), 1, folder + QStringLiteral("/jpg.jpg")},
        {QStringLiteral("a"), 0, folder + QStringLiteral("/a.bmp")},
        {QStringLiteral("a"), 3, folder + QStringLiteral("/a.gif")},
        {QStringLiteral("a"), 4, folder + QStringLiteral("/a.tif")},
        {QStringLiteral("a b"), 5, folder + QStringLiteral("/a b.tga")},
    };
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"));
    for (const Case& c : cases) {
        // The timer is stopped before each round, so the isActive check below proves that this
        // round's OK started it.
        w.tmrSavePhoto->stop();
        saveWithOwnDialog(w, [&](frmSimpleSave& dialog) {
            EXPECT_EQ(dialog.lblCaption->text(), QStringLiteral("Save As - ") + folder);
            typeName(dialog, c.name);
            dialog.cboFilter->setCurrentIndex(c.type);
            // The last case closes with Enter rather than OK, to cover that route too.
            if (c.type == 5)
                QTest::keyClick(dialog.txtFile, Qt::Key_Return); // Enter in the name box is OK
            else
                click(dialog.cmdOK);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(w.holders.txtSimpleSavePath, c.path);
        EXPECT_TRUE(w.tmrSavePhoto->isActive()) << "the main window saves once the dialog has closed";
    }
    // The dialog only hands a path back. The file is written later by the main window's save
    // timer.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/holiday.png"))) << "nothing written by the dialog";

    // The deferred save writes the last one.
    w.files().tmrSavePhoto_Timer();
    // Calling the timer handler directly writes the last handed-back path, "a b.tga", at the
    // photo's default 120 by 80.
    EXPECT_EQ(imageFiles::read(folder + QStringLiteral("/a b.tga")).size(), QSize(120, 80));
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(frmSimpleSaveTest, NamesThatLeaveTheFolderShownAreRefusedBeforeAnythingIsWritten)
{
    const QString folder = QDir(tempRoot()).filePath(QStringLiteral("Photos/inside"));
    QDir().mkpath(folder + QStringLiteral("/sub"));
    writeSettings("[MyDocs]\nValue=0\n[Working Directory]\nPath=" + folder.toUtf8() + "\n");
    const QString separator = QStringLiteral("A name cannot contain / or \\. The photo is saved in the folder shown "
                                             "at the top; please type a name without them.");
    const QString noLetters = QStringLiteral("Please type a name with letters or numbers in it.");
    const QString tooLong = QStringLiteral("That name is too long. Please type a shorter one.");
    const struct {
        QString name;
        QString message;
    } cases[] = {
        {QStringLiteral("sub/inner"), separator},   {QStringLiteral("../escaped"), separator},
        {QStringLiteral("/"), separator},           {QStringLiteral("nofolder/x"), separator},
        {QStringLiteral("back\\slash"), separator}, {QStringLiteral(".."), noLetters},
        {QStringLiteral("."), noLetters},           {QStringLiteral(".jpg"), noLetters},
        {QString(252, QLatin1Char('a')), tooLong},  {QString(126, QChar(0xE9)), tooLong}, // two bytes each
    };
    // Each case must add exactly one message. Taking the count before each try keeps one case's
    // message from satisfying the next.
    const auto tryEach = [&](SimpleSaveDialog& dialog) {
        for (const auto& c : cases) {
            const qsizetype before = messages().size();
            dialog.txtFile->setText(c.name);
            click(dialog.cmdOK);
            ASSERT_EQ(messages().size(), before + 1) << c.name.toStdString();
            EXPECT_EQ(messages().last().text, c.message) << c.name.toStdString();
            EXPECT_EQ(messages().last().title, QStringLiteral("Notice"));
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for another name";
            // The whole refused name is left selected, so the user's next keystroke replaces it.
            EXPECT_EQ(dialog.txtFile->selectedText(), c.name) << "ready to type over";
        }
        // A long name that still fits (with its extension typed or not), and a name with
        // dots and letters, are names.
        for (const QString& name : {QString(251, QLatin1Char('b')), QString(251, QLatin1Char('c')) + QStringLiteral(".jpg"),
                                    QStringLiteral("..a")}) {
            const qsizetype before = messages().size();
            dialog.txtFile->setText(name);
            // nameIsUsable is asked directly, so these names are checked without saving anything.
            // No message may appear for them.
            EXPECT_TRUE(dialog.nameIsUsable()) << name.toStdString();
            EXPECT_EQ(messages().size(), before);
        }
    };
    // The same list is run through both dialogs through their shared base class, because each
    // dialog applies the checks itself.
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"));
    saveWithOwnDialog(w, [&](frmSimpleSave& dialog) {
        tryEach(dialog);
        click(dialog.cmdCancel);
    });
    // A Cancel after any number of refusals still hands back no path and starts no deferred save.
    EXPECT_FALSE(w.tmrSavePhoto->isActive()) << "no path handed back";
    EXPECT_TRUE(w.holders.txtSimpleSavePath.isEmpty());

    leaveWithOwnDialog(w, [&](frmSimpleSave2& dialog) {
        tryEach(dialog);
        click(dialog.cmdCancel);
    });
    // Nothing written anywhere round the folder.
    for (const QString& place :
         {folder, folder + QStringLiteral("/sub"), QDir(tempRoot()).filePath(QStringLiteral("Photos"))})
        EXPECT_EQ(QDir(place).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList()) << place.toStdString();
    // Nothing was saved on either road, so the photo still counts as changed.
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

TEST_F(frmSimpleSaveTest, FolderFollowsMyDocsAndNeverFallsToTheRoot)
{
    // A documents folder of its own, so it cannot be mistaken for the home folder.
    writeFile(homeDir() + QStringLiteral("/.config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    // Only MyDocs Value=0 together with a non-empty working path picks the working directory. An
    // empty path, Value=1, a missing section, any other number and a non-number all give the
    // documents folder.
    QDir().mkpath(homeDir() + QStringLiteral("/Documents"));
    const QString documents = homeDir() + QStringLiteral("/Documents");
    const QString working = QDir(tempRoot()).filePath(QStringLiteral("working"));
    QDir().mkpath(working);
    const QByteArray workingLine = "[Working Directory]\nPath=" + working.toUtf8() + "\n";
    struct Case {
        QByteArray settings;
        QString folder;
    };
    const Case cases[] = {
        {"[MyDocs]\nValue=0\n" + workingLine, working},
        {"[MyDocs]\nValue=0\n", documents},
        {"[MyDocs]\nValue=0\n[Working Directory]\nPath=\n", documents},
        {"[MyDocs]\nValue=1\n" + workingLine, documents},
        {workingLine, documents},
        // Any other value used to leave the folder empty: "/name.jpg" at the root.
        {"[MyDocs]\nValue=2\n" + workingLine, documents},
        {"[MyDocs]\nValue=yes\n", documents},
    };
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"));
    // Settings are rewritten before each showing, because the folder is read again every time the
    // dialog opens.
    for (const Case& c : cases) {
        writeSettings(c.settings);
        saveWithOwnDialog(w, [&](frmSimpleSave& dialog) {
            EXPECT_EQ(dialog.txtPath, c.folder) << c.settings.constData();
            EXPECT_EQ(dialog.lblCaption->text(), QStringLiteral("Save As - ") + c.folder);
            typeName(dialog, QStringLiteral("cat"));
            click(dialog.cmdOK);
        });
        EXPECT_EQ(w.holders.txtSimpleSavePath, c.folder + QStringLiteral("/cat.jpg"));
        // The timer is stopped so the save it started does not carry into the next case.
        w.tmrSavePhoto->stop();
    }
    // The exit-time dialog reads the folder the same way.
    writeSettings("[MyDocs]\nValue=7\n");
    // Value=7 is outside 0 and 1, so the exit dialog must also fall back to documents.
    leaveWithOwnDialog(w, [&](frmSimpleSave2& dialog) {
        EXPECT_EQ(dialog.txtPath, documents);
        dialog.cmdCancel_Click();
    });
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(frmSimpleSaveTest, TextsComeFromTheLanguageFileAsPlainText)
{
    // The & in the title is dropped from the caption label, the button text keeps its & as
    // written, && on the label becomes a single &, and the markup stays literal because the labels
    // use plain text.
    writeFile(QStringLiteral("Language.ini"),
              "[DlgSaveTitle]\nCaption=Enregistrer &sous\n[DlgSaveButton]\nCaption=&Enregistrer\n"
              "[DlgSaveCancelButton]\nCaption=Annuler\n[DlgSaveLblFile]\nCaption=<b>Nom</b>\n"
              "[DlgSaveLblFileType]\nCaption=Type && format\n[AdvDlg]\nCaption=Plus...\n");
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"));
    auto check = [&](SimpleSaveDialog& dialog) {
        EXPECT_EQ(dialog.lblCaption->text(), QStringLiteral("Enregistrer sous - ") + documents());
        EXPECT_EQ(dialog.cmdOK->Caption(), QStringLiteral("&Enregistrer"));
        EXPECT_EQ(dialog.cmdCancel->Caption(), QStringLiteral("Annuler"));
        EXPECT_EQ(dialog.lblFile->text(), QStringLiteral("<b>Nom</b>"));
        EXPECT_EQ(dialog.lblFile->textFormat(), Qt::PlainText);
        EXPECT_EQ(dialog.lblFileType->text(), QStringLiteral("Type & format"));
        EXPECT_EQ(dialog.cmdAdvCMDLG->Caption(), QStringLiteral("Plus..."));
        EXPECT_EQ(dialog.lblCaption->textFormat(), Qt::PlainText);
    };
    saveWithOwnDialog(w, [&](frmSimpleSave& dialog) {
        check(dialog);
        dialog.cmdCancel_Click();
    });
    leaveWithOwnDialog(w, [&](frmSimpleSave2& dialog) {
        check(dialog);
        dialog.cmdCancel_Click();
    });
    // Each dialog was shown exactly once, so both scripts ran.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmSimpleSave"), QStringLiteral("frmSimpleSave2")}));
}

TEST_F(frmSimpleSaveTest, ShippedLanguageFileShowsTheBuiltInTexts)
{
    auto texts = [](SimpleSaveDialog& dialog) {
        return QStringList{dialog.lblCaption->text(), dialog.cmdOK->Caption(),    dialog.cmdCancel->Caption(),
                           dialog.lblFile->text(),    dialog.lblFileType->text(), dialog.cmdAdvCMDLG->Caption()};
    };
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"));
    QStringList builtIn, shipped;
    saveWithOwnDialog(w, [&](frmSimpleSave& dialog) {
        builtIn = texts(dialog);
        dialog.cmdCancel_Click();
    });
    // With no language file installed the dialogs show their built-in texts. The shipped file must
    // produce the same six strings.
    ASSERT_TRUE(installShippedLanguageFile());
    saveWithOwnDialog(w, [&](frmSimpleSave& dialog) {
        shipped = texts(dialog);
        dialog.cmdCancel_Click();
    });
    EXPECT_EQ(shipped, builtIn);
    EXPECT_EQ(builtIn.size(), 6);
}

TEST_F(frmSimpleSaveTest, CancelKeepsThePhotoAndHandsNothingBack)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 90, 70);
    const QImage before = w.picCanvas->Picture();
    // A value is planted here to show that Cancel leaves gDialogFileName alone, whereas More
    // overwrites it.
    ownFileFlags().gDialogFileName = QStringLiteral("earlier");
    saveWithOwnDialog(w, [&](frmSimpleSave& dialog) {
        typeName(dialog, QStringLiteral("never"));
        click(dialog.cmdCancel);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Pending events are run first, so a close posted by Cancel would already have taken effect
    // before the window is checked.
    processEvents();
    EXPECT_EQ(MainWindow::loaded(), &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_FALSE(w.tmrSavePhoto->isActive());
    EXPECT_TRUE(w.holders.txtSimpleSavePath.isEmpty());
    EXPECT_EQ(fileFlags().gDialogFileName, QStringLiteral("earlier"));
    EXPECT_EQ(programEnds, 0);
}

TEST_F(frmSimpleSaveTest, MoreCarriesTheNameToTheSystemSaveDialog)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 40, 30);
    const QString target = QDir(tempRoot()).filePath(QStringLiteral("beach.jpg"));
    answerDialog(target, 2);
    saveWithOwnDialog(w, [&](frmSimpleSave& dialog) {
        typeName(dialog, QStringLiteral("beach"));
        click(dialog.cmdAdvCMDLG);
        EXPECT_FALSE(dialog.isVisible());
        // The system dialog request is already recorded while still inside the own dialog's
        // showing. More therefore runs it before control returns to the Save command.
        EXPECT_EQ(dialogs.size(), 1u) << "the system dialog runs before the caller goes on";
    });
    EXPECT_EQ(fileFlags().gDialogFileName, QStringLiteral("beach"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, FileDialogs::Kind::Save);
    EXPECT_EQ(dialogs[0].fileName, QStringLiteral("beach"));
    // The system dialog's answer is where the photo lands, at the photo's 40 by 30 size.
    EXPECT_EQ(imageFiles::read(target).size(), QSize(40, 30));
    EXPECT_FALSE(photoFlags().gPhotoModified);

    // An empty name box empties the name.
    saveWithOwnDialog(w, [&](frmSimpleSave& dialog) { click(dialog.cmdAdvCMDLG); });
    // Pressing More with an empty name box carries an empty name, replacing "beach".
    EXPECT_EQ(fileFlags().gDialogFileName, QString());
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].fileName, QString());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(frmSimpleSaveTest, ExitDialogSavesTheKeptPictureAndReturnsToTheLauncher)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 64, 48);
    leaveWithOwnDialog(w, [&](frmSimpleSave2& dialog) {
        EXPECT_TRUE(w.isVisible()) << "the main window stays in view behind it";
        // Unlike the Save dialog, the exit dialog has no parent window, while the main window
        // stays visible behind it.
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
        // picSave holds the picture at the photo's own size, 64 by 48. That is what the exit save
        // writes.
        EXPECT_EQ(dialog.picSave->Picture().size(), QSize(64, 48));
        EXPECT_EQ(dialog.cboFilter->currentIndex(), 1);
        EXPECT_FALSE(dialog.cmdOK->Enabled());
        EXPECT_EQ(dialog.frame->traits().escape, EscapeRule::Never);
        typeName(dialog, QStringLiteral("last one"));
        dialog.cboFilter->setCurrentIndex(5);
        click(dialog.cmdOK);
        EXPECT_FALSE(dialog.isVisible());
    });
    // No settings were written, so "last one" with type 5 lands in documents as "last one.tga".
    EXPECT_EQ(MainWindow::loaded(), nullptr) << "a saved photo closes the main window";
    const QString written = documents() + QStringLiteral("/last one.tga");
    EXPECT_EQ(imageFiles::read(written).size(), QSize(64, 48));
    EXPECT_TRUE(launcherVisible());
    EXPECT_FALSE(photoFlags().gPhotoModified);
    // Events are run before programEnds is checked, so a queued request to end the program would
    // already have been counted.
    processEvents();
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(frmSimpleSaveTest, ExitDialogAsksBeforeReplacingAFile)
{
    const QString existing = writeFile(documents() + QStringLiteral("/garden.png"), "another photo");
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 50, 20);
    // Two answers are queued for frmOverwrite and used one per showing, in order: No for the first
    // OK, Yes for the second.
    when<frmOverwrite>(QStringLiteral("frmOverwrite"), [&](frmOverwrite& question) {
        EXPECT_EQ(question.lblTitle->text(), QStringLiteral("Warning"));
        EXPECT_EQ(question.lblExit->text(), QStringLiteral("Overwrite?"));
        EXPECT_EQ(question.windowModality(), Qt::ApplicationModal);
        // While the question is open the old file is unchanged, so the answer comes before any
        // write.
        EXPECT_EQ(readBytes(existing), QByteArray("another photo")) << "nothing written before the answer";
        click(question.cmdNo);
    });
    when<frmOverwrite>(QStringLiteral("frmOverwrite"), [&](frmOverwrite& question) { click(question.cmdYes); });
    leaveWithOwnDialog(w, [&](frmSimpleSave2& dialog) {
        typeName(dialog, QStringLiteral("garden"));
        dialog.cboFilter->setCurrentIndex(2);
        click(dialog.cmdOK);
        // No: back in the save dialog, the other photo untouched.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(launcherVisible());
        EXPECT_EQ(readBytes(existing), QByteArray("another photo"));
        EXPECT_TRUE(photoFlags().gPhotoModified);
        // Yes: replaced, and on to the launcher.
        click(dialog.cmdOK);
        EXPECT_FALSE(dialog.isVisible());
    });
    // The save dialog stayed open across both questions, so it was recorded only once.
    EXPECT_EQ(
        shown,
        (QStringList{QStringLiteral("frmSimpleSave2"), QStringLiteral("frmOverwrite"), QStringLiteral("frmOverwrite")}));
    EXPECT_EQ(imageFiles::read(existing).size(), QSize(50, 20));
    EXPECT_TRUE(launcherVisible());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(frmSimpleSaveTest, FailedExitSaveKeepsTheDialogForAnotherTry)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 400, 300);
    leaveWithOwnDialog(w, [&](frmSimpleSave2& dialog) {
        typeName(dialog, QStringLiteral("big"));
        dialog.cboFilter->setCurrentIndex(0);
        {
            // The disk-full simulation lasts only for this block, so the retry below has room
            // again.
            DiskFullSimulation diskFull(1000);
            click(dialog.cmdOK);
        }
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Critical);
        // Only the closing words of the message are checked.
        EXPECT_TRUE(messages()[0].text.endsWith(QStringLiteral("your changes are still here in Lumeno.")));
        // As the message says: the photo with its changes shows behind the dialog.
        EXPECT_EQ(MainWindow::loaded(), &w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.picCanvas->Picture().size(), QSize(400, 300));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(launcherVisible());
        EXPECT_TRUE(photoFlags().gPhotoModified);
        // A failed write leaves no partial file behind.
        EXPECT_FALSE(QFileInfo::exists(documents() + QStringLiteral("/big.bmp")));
        click(dialog.cmdOK); // room again
    });
    EXPECT_EQ(imageFiles::read(documents() + QStringLiteral("/big.bmp")).size(), QSize(400, 300));
    EXPECT_TRUE(launcherVisible());
}

TEST_F(frmSimpleSaveTest, ExitDialogCancelGoesBackToThePhotoUnsaved)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"));
    const QImage photo = w.picCanvas->Picture();
    leaveWithOwnDialog(w, [&](frmSimpleSave2& dialog) {
        EXPECT_TRUE(w.isVisible());
        typeName(dialog, QStringLiteral("unsaved"));
        click(dialog.cmdCancel);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Cancel in the exit dialog ends nothing, closes nothing and writes nothing. The user is back
    // at the changed photo.
    EXPECT_EQ(programEnds, 0) << "nothing ends";
    EXPECT_FALSE(QFileInfo::exists(documents() + QStringLiteral("/unsaved.jpg")));
    EXPECT_EQ(MainWindow::loaded(), &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.picCanvas->Picture(), photo);
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_FALSE(launcherVisible());
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmSimpleSave2")});
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(frmSimpleSaveTest, ExitDialogMoreSavesThroughTheSystemDialog)
{
    const QString working = QDir(tempRoot()).filePath(QStringLiteral("working"));
    QDir().mkpath(working);
    // Value=1 would send the own dialog to documents, but the system dialog below still opens in
    // the working directory.
    writeSettings("[MyDocs]\nValue=1\n[Working Directory]\nPath=" + working.toUtf8() + "\n");
    // The [Save] caption becomes the system dialog's title.
    writeFile(QStringLiteral("Language.ini"), "[Save]\nCaption=Sauver\n");
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 30, 60);
    const QString target = working + QStringLiteral("/picked.png");
    answerDialog(target, 3);
    leaveWithOwnDialog(w, [&](frmSimpleSave2& dialog) {
        typeName(dialog, QStringLiteral("picked"));
        click(dialog.cmdAdvCMDLG);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.CMDLG2.FilterIndex, 4);
    });
    EXPECT_EQ(fileFlags().gDialogFileName, QStringLiteral("picked"));
    ASSERT_EQ(dialogs.size(), 1u);
    const FileDialogs::Request& asked = dialogs[0];
    EXPECT_EQ(asked.kind, FileDialogs::Kind::Save);
    EXPECT_EQ(asked.title, QStringLiteral("Sauver"));
    EXPECT_EQ(asked.initialDir, working) << "[MyDocs] is not consulted here";
    EXPECT_EQ(asked.fileName, QStringLiteral("picked"));
    EXPECT_EQ(asked.filterIndex, 3) << "the PNG entry";
    // All six types are offered to the system dialog, and it is asked to confirm overwriting
    // itself.
    EXPECT_EQ(asked.nameFilters.size(), 6);
    EXPECT_TRUE(asked.confirmOverwrite);
    EXPECT_EQ(imageFiles::read(target).size(), QSize(30, 60));
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_TRUE(launcherVisible());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(frmSimpleSaveTest, ExitDialogMoreCancelledGoesBackToThePhoto)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"));
    // No answer is set up for the system dialog here, and the test treats it as cancelled.
    leaveWithOwnDialog(w, [&](frmSimpleSave2& dialog) { click(dialog.cmdAdvCMDLG); });
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].fileName, QString()) << "an empty name box gives an empty name";
    EXPECT_EQ(fileFlags().gDialogFileName, QString());
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(MainWindow::loaded(), &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_FALSE(launcherVisible());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(frmSimpleSaveTest, FailedSaveThroughMoreBringsTheDialogBackWithThePicture)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 300, 300);
    answerDialog(QDir(tempRoot()).filePath(QStringLiteral("full.bmp")));
    // The simulation is held outside the scripts so it lasts from the first showing, through More
    // and the failed write, until the second showing releases it.
    std::unique_ptr<DiskFullSimulation> diskFull;
    bool cameBack = false;
    // The exit dialog is shown twice on this road: once before More, and again after the failed
    // save. One script is queued per showing.
    when<frmSimpleSave2>(QStringLiteral("frmSimpleSave2"), [&](frmSimpleSave2& dialog) {
        diskFull = std::make_unique<DiskFullSimulation>(1000);
        click(dialog.cmdAdvCMDLG);
    });
    // The dialog again, still holding the picture: this time saved elsewhere.
    when<frmSimpleSave2>(QStringLiteral("frmSimpleSave2"), [&](frmSimpleSave2& again) {
        diskFull.reset();
        cameBack = true;
        ASSERT_EQ(messages().size(), 1) << "the failure was reported first";
        EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Critical);
        EXPECT_TRUE(photoFlags().gPhotoModified) << "a failed save clears nothing";
        EXPECT_EQ(again.picSave->Picture().size(), QSize(300, 300));
        EXPECT_FALSE(launcherVisible());
        EXPECT_EQ(programEnds, 0);
        typeName(again, QStringLiteral("second try"));
        click(again.cmdOK);
    });
    // The exit road is started by hand rather than through leaveWithOwnDialog, because both
    // scripts are already queued.
    ownFileFlags().gExitSaving = true;
    w.files().SaveMyLumeno2();
    // This fails if the dialog never came back after the failure, since then the second script
    // never ran.
    EXPECT_TRUE(cameBack);
    // The second try took the dialog's default JPEG type and the documents folder.
    EXPECT_EQ(imageFiles::read(documents() + QStringLiteral("/second try.jpg")).size(), QSize(300, 300));
    // The failed target is left absent, not half-written.
    EXPECT_FALSE(QFileInfo::exists(QDir(tempRoot()).filePath(QStringLiteral("full.bmp"))));
    EXPECT_TRUE(launcherVisible());
    EXPECT_FALSE(photoFlags().gPhotoModified);
}

} // namespace
