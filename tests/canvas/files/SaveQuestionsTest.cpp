/*
 * Checks the four question windows ("Exit ?", "Save Changes?" on the way out, "Save Changes?"
 * before another photo opens, and "Overwrite?") and every save or open road that follows each
 * answer. Each test builds a main window with unsaved changes through shownWindowWithChanges,
 * whose style string picks the dialogs: "0" the program's own, "1" the system's, anything else
 * none. It then queues scripted answers with when<> in the order the windows are expected to show,
 * and starts the road with showExitQuestion, SaveBeforeOpen, cmdOpen_Click, cmdSave_Click or
 * tmrSavePhoto_Timer. Results are read back from the shown window names, the recorded system
 * dialogs, the message log, photoFlags and fileFlags, the canvas picture and the files on disk,
 * while DiskFullSimulation scopes make the writes fail.
 */
#include "SaveRoadsTest.h"

#include "app/frmLauncher.h"
#include "canvas/ExitQuestion.h"
#include "canvas/frmExit.h"
#include "canvas/files/frmOverwrite.h"
#include "canvas/files/frmSave.h"
#include "canvas/files/frmSimpleOpen.h"
#include "canvas/files/frmSimpleSave.h"
#include "canvas/files/frmSimpleSave2.h"
#include "canvas/files/PhotoFiles.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/view/ImageSurface.h"
#include "shell/DialogFrame.h"
#include "shell/TitleStrip.h"
#include "support/DiskFullSimulation.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <optional>
#include "canvas/files/FileFlags.h"
#include "canvas/PhotoFlags.h"

namespace {

// Adds shared checks and a text reader on top of the save-road fixture; the tests below use them
// to describe the final state after each answer.
class SaveQuestionsTest : public SaveRoadsTest {
protected:
    // The main window is still there, on the screen, with its photo and unsaved changes.
    void expectPhotoStillOpen(MainWindow& w, QSize size)
    {
        EXPECT_EQ(MainWindow::loaded(), &w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.picCanvas->Picture().size(), size);
        // A still-set modified flag shows the changes were neither saved nor thrown away.
        EXPECT_TRUE(photoFlags().gPhotoModified);
        EXPECT_FALSE(launcherVisible());
    }

    // The main window closed and the launcher back; the program goes on.
    void expectBackAtTheLauncher()
    {
        EXPECT_EQ(MainWindow::loaded(), nullptr);
        EXPECT_TRUE(launcherVisible());
        // Pending events run before programEnds is read, so a program end that was only queued
        // would still be counted.
        processEvents();
        EXPECT_EQ(programEnds, 0);
    }

    // Asks the four questions in turn ("Exit ?", "Save Changes?" on the way out and before
    // another photo opens, "Overwrite?") and returns each one's title, prompt, Yes and No.
    QStringList textsOfTheFourQuestions(MainWindow& w)
    {
        QStringList texts;
        // Each question is closed once its texts are read, so the call that asked it returns and
        // the next question can be asked.
        auto read = [&texts](QuestionWindow& q, QLabel* prompt) {
            texts << q.lblTitle->text() << prompt->text() << q.cmdYes->Caption() << q.cmdNo->Caption();
            q.close();
        };
        when<frmExit>(QStringLiteral("frmExit"), [&](frmExit& q) { read(q, q.lblExit); });
        when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) { read(q, q.lblSave); });
        when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) { read(q, q.lblSave); });
        when<frmOverwrite>(QStringLiteral("frmOverwrite"), [&](frmOverwrite& q) { read(q, q.lblExit); });
        // With no changes the exit road asks "Exit ?" (frmExit); with changes it asks "Save
        // Changes?" (frmSave). The same flag drives both calls, so it must be set right before
        // each one.
        ownPhotoFlags().gPhotoModified = false;
        showExitQuestion(w.files());
        ownPhotoFlags().gPhotoModified = true;
        showExitQuestion(w.files());
        // SaveBeforeOpen asks frmSave2, and confirmReplace asks frmOverwrite straight away, so the
        // texts come out in the order Exit, Save, Save2, Overwrite: four texts each, 16 in all.
        w.files().SaveBeforeOpen();
        frmOverwrite::confirmReplace(&w);
        return texts;
    }
};

// --- What each question looks like ----------------------------------------------------------

TEST_F(SaveQuestionsTest, QuestionsShowTheirTextsButtonsAndFrame)
{
    // Style "2" is neither dialog style, so the questions are only looked at here and are closed
    // by check, never answered.
    MainWindow& w = shownWindowWithChanges(QStringLiteral("2"));
    struct Expected {
        QString title, prompt;
        bool closeButton;
        EscapeRule escape;
        QWidget* owner;
    };
    // Expected look per object name: only the two save questions have a close button, only
    // frmSave2 and frmOverwrite are owned by the main window, and only "Overwrite?" ignores
    // Escape.
    std::map<QString, Expected> expected = {
        {QStringLiteral("frmExit"),
         {QStringLiteral("Exit"), QStringLiteral("Exit ?"), false, EscapeRule::FromAnyControl, nullptr}},
        {QStringLiteral("frmSave"),
         {QStringLiteral("Save"), QStringLiteral("Save Changes?"), true, EscapeRule::FromAnyControl, nullptr}},
        {QStringLiteral("frmSave2"),
         {QStringLiteral("Save"), QStringLiteral("Save Changes?"), true, EscapeRule::FromAnyControl, &w}},
        {QStringLiteral("frmOverwrite"),
         {QStringLiteral("Warning"), QStringLiteral("Overwrite?"), false, EscapeRule::Never, &w}},
    };
    auto check = [&](QuestionWindow& question, QLabel* prompt) {
        const Expected& e = expected.at(question.objectName());
        SCOPED_TRACE(question.objectName().toStdString());
        EXPECT_TRUE(question.isVisible());
        EXPECT_EQ(question.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(question.parentWidget(), e.owner);
        EXPECT_EQ(question.lblTitle->text(), e.title);
        EXPECT_EQ(prompt->text(), e.prompt);
        // Plain text, so markup in a language file shows as typed instead of being rendered.
        EXPECT_EQ(prompt->textFormat(), Qt::PlainText);
        EXPECT_EQ(question.cmdYes->Caption(), QStringLiteral("Yes"));
        EXPECT_EQ(question.cmdNo->Caption(), QStringLiteral("No"));
        // A question has a close button exactly when cmdExit exists, and that button must sit on
        // the title strip.
        EXPECT_EQ(question.cmdExit != nullptr, e.closeButton);
        if (question.cmdExit) {
            EXPECT_EQ(question.cmdExit->parentWidget(), static_cast<QWidget*>(question.picTBar))
                << "the close button lies on the strip";
        }
        EXPECT_TRUE(question.frame->traits().dragByTitleStrip);
        // Two animated buttons per question, which fits the two answers, Yes and No.
        EXPECT_EQ(question.frame->traits().animatedButtons, 2);
        EXPECT_EQ(question.frame->traits().escape, e.escape);
        question.close();
    };
    when<frmExit>(QStringLiteral("frmExit"), [&](frmExit& q) { check(q, q.lblExit); });
    when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) { check(q, q.lblSave); });
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) { check(q, q.lblSave); });
    when<frmOverwrite>(QStringLiteral("frmOverwrite"), [&](frmOverwrite& q) { check(q, q.lblExit); });

    ownPhotoFlags().gPhotoModified = false;
    showExitQuestion(w.files());
    ownPhotoFlags().gPhotoModified = true;
    showExitQuestion(w.files());
    w.files().SaveBeforeOpen();
    // The target file is created first, so the single save tick finds an existing file and asks
    // "Overwrite?" rather than writing.
    w.holders.txtSimpleSavePath = writeFile(QDir(tempRoot()).filePath(QStringLiteral("there.jpg")), "x");
    w.files().tmrSavePhoto_Timer();
    // The order proves each trigger asked its own question and no other.
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("frmExit"), QStringLiteral("frmSave"), QStringLiteral("frmSave2"),
                           QStringLiteral("frmOverwrite")}));
}

TEST_F(SaveQuestionsTest, QuestionTextsComeFromTheLanguageFile)
{
    // Worked case: the prompt "<i>Quitter</i> ?" comes back literally, "Garder && sauver ?" comes
    // back as "Garder & sauver ?", and the button caption "&Oui" keeps its ampersand. Both save
    // questions read the same DlgSave sections, so "Sauver" appears twice.
    writeFile(QStringLiteral("Language.ini"),
              "[DlgExitTitle]\nCaption=Sortie\n[DlgExitPrompt]\nCaption=<i>Quitter</i> ?\n[DlgExitBtnYes]\nCaption=&Oui\n"
              "[DlgExitBtnNo]\nCaption=Non\n[DlgSaveTitle]\nCaption=Sauver\n[DlgSavePrompt]\nCaption=Garder && sauver ?\n"
              "[DlgSaveBtnYes]\nCaption=Oui\n[DlgSaveBtnNo]\nCaption=Non\n[DlgOverwriteTitle]\nCaption=Attention\n"
              "[DlgOverwritePrompt]\nCaption=Remplacer ?\n[DlgOverwriteBtnYes]\nCaption=Oui\n[DlgOverwriteBtnNo]\n"
              "Caption=Non\n");
    MainWindow& w = shownWindowWithChanges(QStringLiteral("2"));
    const QStringList texts = textsOfTheFourQuestions(w);
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Sortie"), QStringLiteral("<i>Quitter</i> ?"), QStringLiteral("&Oui"),
                           QStringLiteral("Non"), QStringLiteral("Sauver"), QStringLiteral("Garder & sauver ?"),
                           QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Sauver"),
                           QStringLiteral("Garder & sauver ?"), QStringLiteral("Oui"), QStringLiteral("Non"),
                           QStringLiteral("Attention"), QStringLiteral("Remplacer ?"), QStringLiteral("Oui"),
                           QStringLiteral("Non")}));
}

TEST_F(SaveQuestionsTest, ShippedLanguageFileShowsTheBuiltInQuestionTexts)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("2"));
    // Texts read before any language file is installed are the built-in ones; the shipped file
    // must repeat them exactly.
    const QStringList builtIn = textsOfTheFourQuestions(w);
    ASSERT_TRUE(installShippedLanguageFile());
    EXPECT_EQ(textsOfTheFourQuestions(w), builtIn);
    // 16 is four questions times title, prompt, Yes and No.
    EXPECT_EQ(builtIn.size(), 16);
}

// mAnimFrame is a static per question class, so it survives closing and is not shared between
// classes. Each tmrYes_Timer tick moves it on by one: frmSave goes 5 to 6 to 7 across two askings,
// and frmSave2 goes 0 to 1.
TEST_F(SaveQuestionsTest, EachQuestionKeepsItsOwnFacesCounter)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("2"));
    frmSave::mAnimFrame = 5;
    frmSave2::mAnimFrame = 0;
    auto tickAndClose = [](QuestionWindow& q) {
        q.frame->tmrYes_Timer();
        q.close();
    };
    // Handlers run in the order the windows show, so the second frmSave handler answers the second
    // exit question.
    when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) { tickAndClose(q); });
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) { tickAndClose(q); });
    when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) { tickAndClose(q); });
    showExitQuestion(w.files());
    EXPECT_EQ(frmSave::mAnimFrame, 6) << "a question asked again goes on after the face it showed last";
    w.files().SaveBeforeOpen();
    EXPECT_EQ(frmSave2::mAnimFrame, 1);
    showExitQuestion(w.files());
    EXPECT_EQ(frmSave::mAnimFrame, 7);
}

// --- Leaving without unsaved changes: "Exit ?" ----------------------------------------------------

TEST_F(SaveQuestionsTest, ExitNoAndEscapeKeepThePhotoOpen)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("1"), 70, 50);
    ownPhotoFlags().gPhotoModified = false;
    // No first, then Escape pressed on Yes, which shows that Escape works from any control and
    // still means No.
    when<frmExit>(QStringLiteral("frmExit"), [&](frmExit& q) {
        click(q.cmdNo);
        EXPECT_FALSE(q.isVisible());
    });
    when<frmExit>(QStringLiteral("frmExit"), [&](frmExit& q) {
        pressEscape(q.cmdYes);
        EXPECT_FALSE(q.isVisible());
    });
    showExitQuestion(w.files());
    showExitQuestion(w.files());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmExit"), QStringLiteral("frmExit")}));
    // Lets any queued close or program end run before the window is checked.
    processEvents();
    EXPECT_EQ(MainWindow::loaded(), &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.picCanvas->Picture().size(), QSize(70, 50));
    EXPECT_FALSE(launcherVisible());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(SaveQuestionsTest, ExitYesClosesTheMainWindowAndShowsTheLauncher)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("1"));
    ownPhotoFlags().gPhotoModified = false;
    // Yes with nothing to save leaves straight away; the empty dialogs log shows no save dialog
    // was used.
    when<frmExit>(QStringLiteral("frmExit"), [&](frmExit& q) { click(q.cmdYes); });
    showExitQuestion(w.files());
    expectBackAtTheLauncher();
    EXPECT_TRUE(dialogs.empty());
}

// --- Leaving with unsaved changes: "Save Changes?" ------------------------------------------------

TEST_F(SaveQuestionsTest, SaveChangesNoDropsTheChangesAndShowsTheLauncher)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("1"));
    // No drops the changes: no save dialog, no file, straight back to the launcher.
    when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) { click(q.cmdNo); });
    showExitQuestion(w.files());
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmSave")});
    expectBackAtTheLauncher();
    EXPECT_TRUE(dialogs.empty()) << "nothing saved";
}

// Both the close button and Escape cancel leaving, and the exit-save flag is never raised.
TEST_F(SaveQuestionsTest, SaveChangesCloseButtonAndEscapeKeepThePhotoOpen)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("1"), 60, 40);
    when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) {
        click(q.cmdExit);
        EXPECT_FALSE(q.isVisible());
    });
    when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) {
        pressEscape(q.cmdNo);
        EXPECT_FALSE(q.isVisible());
    });
    showExitQuestion(w.files());
    showExitQuestion(w.files());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmSave"), QStringLiteral("frmSave")}));
    processEvents();
    expectPhotoStillOpen(w, QSize(60, 40));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(programEnds, 0);
    EXPECT_FALSE(fileFlags().gExitSaving);
}

TEST_F(SaveQuestionsTest, SaveChangesYesWithAnUnknownStyleDoesNothing)
{
    // Style "2" has no save road, so Yes neither closes the question nor sets gExitSaving; the
    // handler has to close the question itself.
    MainWindow& w = shownWindowWithChanges(QStringLiteral("2"), 60, 40);
    bool stillAsking = false;
    when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) {
        click(q.cmdYes);
        stillAsking = q.isVisible();
        q.close();
    });
    showExitQuestion(w.files());
    EXPECT_TRUE(stillAsking);
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmSave")});
    EXPECT_FALSE(fileFlags().gExitSaving);
    expectPhotoStillOpen(w, QSize(60, 40));
}

TEST_F(SaveQuestionsTest, SaveChangesYesWithOwnDialogsAsksTheNameOverTheMainWindow)
{
    // With the own dialogs, Yes opens frmSimpleSave2 over the still-visible main window, and
    // gExitSaving is already set while it asks the name.
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 80, 60);
    when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) { click(q.cmdYes); });
    when<frmSimpleSave2>(QStringLiteral("frmSimpleSave2"), [&](frmSimpleSave2& dialog) {
        EXPECT_TRUE(fileFlags().gExitSaving);
        EXPECT_TRUE(w.isVisible()) << "the photo stays in view";
        EXPECT_FALSE(launcherVisible());
        QTest::keyClicks(dialog.txtFile, QStringLiteral("kept"));
        // In this test, filter index 2 makes the typed name "kept" land as kept.png.
        dialog.cboFilter->setCurrentIndex(2);
        click(dialog.cmdOK);
    });
    showExitQuestion(w.files());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmSave"), QStringLiteral("frmSimpleSave2")}));
    EXPECT_EQ(imageFiles::read(documents() + QStringLiteral("/kept.png")).size(), QSize(80, 60));
    expectBackAtTheLauncher();
}

// Cancel in the exit-time save dialog means "go back": every way of cancelling it, in
// either dialog style, brings the main window back with the photo and its changes.
TEST_F(SaveQuestionsTest, SaveChangesYesThenCancelGoesBackToThePhoto)
{
    // One row per way of cancelling; systemDialogs counts the system file dialogs expected to be
    // recorded (the More... button hands over to one, and style "1" uses one directly).
    const struct {
        const char* style;
        const char* how;
        std::function<void(frmSimpleSave2&)> cancel;
        std::size_t systemDialogs;
    } cases[] = {
        {"0", "Cancel", [](frmSimpleSave2& dialog) { click(dialog.cmdCancel); }, 0},
        {"0", "the window's close button", [](frmSimpleSave2& dialog) { dialog.close(); }, 0},
        {"0", "More... then Cancel", [](frmSimpleSave2& dialog) { click(dialog.cmdAdvCMDLG); }, 1},
        {"1", "the system dialog's Cancel", nullptr, 1},
    };
    for (const auto& c : cases) {
        MainWindow& w = shownWindowWithChanges(QString::fromLatin1(c.style), 70, 50);
        const QImage photo = w.picCanvas->Picture();
        // programEnds builds up over the rows, so each row compares with its own starting count.
        const int endsBefore = programEnds;
        // The window log and the dialog log are cleared per row, so each row counts only its own
        // windows and dialogs.
        shown.clear();
        dialogs.clear();
        when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) { click(q.cmdYes); });
        if (c.cancel)
            when<frmSimpleSave2>(QStringLiteral("frmSimpleSave2"), c.cancel);
        showExitQuestion(w.files());
        processEvents();
        EXPECT_EQ(programEnds, endsBefore) << c.how;
        ASSERT_EQ(MainWindow::loaded(), &w) << c.how;
        EXPECT_TRUE(w.isVisible()) << c.how;
        EXPECT_EQ(w.picCanvas->Picture(), photo) << c.how;
        EXPECT_TRUE(photoFlags().gPhotoModified) << c.how;
        EXPECT_FALSE(fileFlags().gExitSaving) << c.how;
        EXPECT_FALSE(launcherVisible()) << c.how;
        EXPECT_TRUE(messages().isEmpty()) << c.how;
        EXPECT_EQ(dialogs.size(), c.systemDialogs) << c.how;

        // Leaving again asks again.
        when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) { click(q.cmdExit); });
        showExitQuestion(w.files());
        EXPECT_EQ(shown.count(QStringLiteral("frmSave")), 2) << c.how;
        MainWindow::unload(); // the next case starts from a fresh window
        processEvents();
    }
}

TEST_F(SaveQuestionsTest, SaveChangesYesWithSystemDialogSavesAndShowsTheLauncher)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("1"), 44, 33);
    const QString target = QDir(tempRoot()).filePath(QStringLiteral("leaving.png"));
    // One answer is queued for the single system save dialog this road opens.
    answerDialog(target, 3);
    when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) { click(q.cmdYes); });
    showExitQuestion(w.files());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, FileDialogs::Kind::Save);
    // gExitSaving stays set after the save, and the modified flag is cleared, before the window
    // closes.
    EXPECT_TRUE(fileFlags().gExitSaving);
    EXPECT_EQ(imageFiles::read(target).size(), QSize(44, 33));
    EXPECT_FALSE(photoFlags().gPhotoModified);
    expectBackAtTheLauncher();
}

TEST_F(SaveQuestionsTest, FailedExitSaveThroughTheSystemDialogKeepsThePhoto)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("1"), 400, 300);
    const QImage before = w.picCanvas->Picture();
    const QString target = QDir(tempRoot()).filePath(QStringLiteral("full.bmp"));
    answerDialog(target);
    when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) { click(q.cmdYes); });
    {
        // While this object lives the save cannot be written; it ends before the checks, so later
        // writes succeed.
        DiskFullSimulation diskFull(1000);
        showExitQuestion(w.files());
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Critical);
    // A failed save leaves no file behind at the target.
    EXPECT_FALSE(QFileInfo::exists(target));
    processEvents();
    expectPhotoStillOpen(w, QSize(400, 300));
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_EQ(programEnds, 0);

    // The user can try again, this time with room on the disk.
    answerDialog(target);
    when<frmSave>(QStringLiteral("frmSave"), [&](frmSave& q) { click(q.cmdYes); });
    showExitQuestion(w.files());
    EXPECT_EQ(imageFiles::read(target).size(), QSize(400, 300));
    expectBackAtTheLauncher();
}

// Whichever way a save over an earlier photo fails, the message says what a parent wants to
// know, and it holds: the earlier photo is unchanged, the changes are still in the window.
TEST_F(SaveQuestionsTest, AFailedSaveSaysTheOldPhotoAndTheChangesAreSafe)
{
    // Each road is a different way into the same failing save, all ending at one shared error
    // text.
    struct Road {
        const char* name;
        const char* style;
        std::function<void(MainWindow&, const QString&)> failingSave;
    };
    const Road roads[] = {
        {"the Save button", "1",
         [this](MainWindow& w, const QString& existing) {
             answerDialog(existing);
             // The simulation starts after the answer is queued and lasts until the lambda ends,
             // so only the save itself runs under it.
             DiskFullSimulation diskFull(1000);
             w.files().cmdSave_Click();
         }},
        {"Overwrite? Yes", "0",
         [this](MainWindow& w, const QString& existing) {
             w.holders.txtSimpleSavePath = existing;
             when<frmOverwrite>(QStringLiteral("frmOverwrite"), [](frmOverwrite& q) {
                 {
                     DiskFullSimulation diskFull(1000);
                     click(q.cmdYes);
                 }
                 click(q.cmdNo);
             });
             w.files().tmrSavePhoto_Timer();
         }},
        {"Save Changes? Yes on the way out", "1",
         [this](MainWindow& w, const QString& existing) {
             answerDialog(existing);
             when<frmSave>(QStringLiteral("frmSave"), [](frmSave& q) { click(q.cmdYes); });
             DiskFullSimulation diskFull(1000);
             showExitQuestion(w.files());
         }},
        {"Save Changes? Yes before another photo", "1",
         [this](MainWindow& w, const QString& existing) {
             answerDialog(existing);
             when<frmSave2>(QStringLiteral("frmSave2"), [](frmSave2& q) { click(q.cmdYes); });
             DiskFullSimulation diskFull(1000);
             w.files().cmdOpen_Click();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        MainWindow& w = shownWindowWithChanges(QString::fromLatin1(road.style), 400, 300);
        const QImage changed = w.picCanvas->Picture();
        // The existing file holds known bytes, so any partial overwrite would show up in
        // readBytes.
        const QString existing = writeFile(documents() + QStringLiteral("/garden.bmp"), "the photo saved yesterday");
        const qsizetype before = messages().size();
        road.failingSave(w, existing);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().last().text,
                  QStringLiteral("This picture cannot be saved: garden.bmp could not be written (the disk may be full, "
                                 "or the folder may not take new files).\n\nA photo already saved under this name is "
                                 "unchanged, and your changes are still here in Lumeno."));
        // The message's promise is checked: the earlier file still holds exactly its old bytes.
        EXPECT_EQ(readBytes(existing), QByteArray("the photo saved yesterday"));
        processEvents();
        expectPhotoStillOpen(w, QSize(400, 300));
        EXPECT_EQ(w.picCanvas->Picture(), changed);
        // Each road starts from a fresh window.
        MainWindow::unload();
        processEvents();
    }
}

// --- Before another photo opens: "Save Changes?" --------------------------------------------------

TEST_F(SaveQuestionsTest, BeforeOpenYesWithSystemDialogsSavesThenOpens)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("1"), 50, 50);
    const QString saved = QDir(tempRoot()).filePath(QStringLiteral("first.jpg"));
    const QString next = writePhoto(QDir(tempRoot()).filePath(QStringLiteral("next.png")), 20, 10);
    // Answers are used in order: first the save dialog (first.jpg), then the open dialog
    // (next.png).
    answerDialog(saved, 2);
    answerDialog(next);
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) { click(q.cmdYes); });
    w.files().cmdOpen_Click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmSave2")});
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].kind, FileDialogs::Kind::Save);
    // The save dialog is recorded before the open dialog, so the photo is saved before another
    // replaces it.
    EXPECT_EQ(dialogs[1].kind, FileDialogs::Kind::Open);
    EXPECT_EQ(imageFiles::read(saved).size(), QSize(50, 50));
    EXPECT_EQ(w.picCanvas->Picture().size(), QSize(20, 10));
}

TEST_F(SaveQuestionsTest, BeforeOpenYesWithSystemDialogsOpensAlsoWhenTheSaveIsCancelled)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("1"), 50, 50);
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) { click(q.cmdYes); });
    // An empty answer stands for a cancelled save dialog; the open road still goes ahead without
    // an error message.
    answers.push_back({}); // the save dialog cancelled
    answerDialog(writePhoto(QDir(tempRoot()).filePath(QStringLiteral("next.png")), 20, 10));
    w.files().cmdOpen_Click();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].kind, FileDialogs::Kind::Open);
    EXPECT_EQ(w.picCanvas->Picture().size(), QSize(20, 10));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SaveQuestionsTest, BeforeOpenFailedSaveOpensNothingOverThePhoto)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("1"), 400, 300);
    answerDialog(QDir(tempRoot()).filePath(QStringLiteral("full.bmp")));
    answerDialog(writePhoto(QDir(tempRoot()).filePath(QStringLiteral("next.png")), 20, 10));
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) { click(q.cmdYes); });
    {
        DiskFullSimulation diskFull(1000);
        w.files().cmdOpen_Click();
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    // Only the save dialog is recorded: after a failed save the open dialog never comes, and the
    // second answer stays unused.
    EXPECT_EQ(dialogs.size(), 1u) << "no open dialog after a failed save";
    expectPhotoStillOpen(w, QSize(400, 300));
}

TEST_F(SaveQuestionsTest, BeforeOpenYesWithOwnDialogsSavesBeforeTheOpenDialogShows)
{
    // Before an open, the own style asks the name in frmSimpleSave, not in frmSimpleSave2, and its
    // open dialog has the object name frmSimpleOpen2.
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 33, 22);
    writePhoto(documents() + QStringLiteral("/next.png"), 20, 10);
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) { click(q.cmdYes); });
    when<frmSimpleSave>(QStringLiteral("frmSimpleSave"), [&](frmSimpleSave& dialog) {
        QTest::keyClicks(dialog.txtFile, QStringLiteral("before"));
        click(dialog.cmdOK);
    });
    bool savedBeforeOpenDialogShowed = false;
    when<frmSimpleOpen>(QStringLiteral("frmSimpleOpen2"), [&](frmSimpleOpen& dialog) {
        // Checked at the moment the open dialog shows; with the filter left alone, "before" is
        // saved as before.jpg.
        savedBeforeOpenDialogShowed = QFileInfo::exists(documents() + QStringLiteral("/before.jpg"));
        dialog.cmdCancel_Click();
    });
    w.files().cmdOpen_Click();
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("frmSave2"), QStringLiteral("frmSimpleSave"), QStringLiteral("frmSimpleOpen2")}));
    EXPECT_TRUE(savedBeforeOpenDialogShowed);
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_TRUE(dialogs.empty());
}

// A save that fails ("Error") or that the user stops at "Overwrite?" leaves the changes
// unsaved: the own open dialog does not come, and no photo opens over them.
TEST_F(SaveQuestionsTest, BeforeOpenWithOwnDialogsUnsavedChangesOpenNothing)
{
    // Runs twice on one window: once with the disk full, once where the name is taken and the user
    // says No at "Overwrite?".
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 400, 300);
    const QImage before = w.picCanvas->Picture();
    writePhoto(documents() + QStringLiteral("/next.png"), 20, 10);
    for (const bool diskFull : {true, false}) {
        // The modified flag is set again each pass so both passes start with unsaved changes.
        ownPhotoFlags().gPhotoModified = true;
        if (!diskFull)
            writeFile(documents() + QStringLiteral("/taken.jpg"), "old bytes");
        shown.clear();
        const qsizetype messagesBefore = messages().size();
        when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) { click(q.cmdYes); });
        when<frmSimpleSave>(QStringLiteral("frmSimpleSave"), [&](frmSimpleSave& dialog) {
            QTest::keyClicks(dialog.txtFile, QStringLiteral("taken"));
            click(dialog.cmdOK);
        });
        when<frmOverwrite>(QStringLiteral("frmOverwrite"), [&](frmOverwrite& q) { click(q.cmdNo); });
        when<frmSimpleOpen>(QStringLiteral("frmSimpleOpen2"), [&](frmSimpleOpen& dialog) {
            dialog.txtFile->setText(QStringLiteral("next.png"));
            click(dialog.cmdOK);
        });
        {
            // The optional holds a simulation only in the disk-full pass and releases it when the
            // block ends.
            std::optional<DiskFullSimulation> full;
            if (diskFull)
                full.emplace(1000);
            w.files().cmdOpen_Click();
        }
        EXPECT_FALSE(shown.contains(QStringLiteral("frmSimpleOpen2"))) << "disk full: " << diskFull;
        // "Overwrite?" appears only in the pass where the file already exists.
        EXPECT_EQ(shown.contains(QStringLiteral("frmOverwrite")), !diskFull);
        EXPECT_EQ(messages().size() - messagesBefore, diskFull ? 1 : 0);
        // Neither the load timer nor the save timer may still be running once the road ends.
        EXPECT_FALSE(w.tmrLoadPhoto->isActive()) << "no photo on its way over the changes";
        EXPECT_FALSE(w.tmrSavePhoto->isActive());
        EXPECT_TRUE(photoFlags().gPhotoModified);
        EXPECT_EQ(w.picCanvas->Picture(), before);
        // Drops scripts this pass left unused (frmSimpleOpen2 in both passes, frmOverwrite in the
        // disk-full pass) so they cannot answer windows in the next pass.
        scripts.clear();
    }
}

TEST_F(SaveQuestionsTest, BeforeOpenYesWithOwnDialogsOpensAlsoWhenTheSaveIsCancelled)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"));
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) { click(q.cmdYes); });
    when<frmSimpleSave>(QStringLiteral("frmSimpleSave"), [&](frmSimpleSave& dialog) { click(dialog.cmdCancel); });
    when<frmSimpleOpen>(QStringLiteral("frmSimpleOpen2"), [&](frmSimpleOpen& dialog) { dialog.cmdCancel_Click(); });
    w.files().cmdOpen_Click();
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("frmSave2"), QStringLiteral("frmSimpleSave"), QStringLiteral("frmSimpleOpen2")}));
    // A cancelled save leaves no save pending and the changes unsaved, yet the open dialog still
    // shows.
    EXPECT_FALSE(w.tmrSavePhoto->isActive());
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

TEST_F(SaveQuestionsTest, BeforeOpenNoOpensWithoutSaving)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("1"));
    // No skips saving: only the system open dialog is recorded, and the new 20 by 10 photo
    // replaces the canvas.
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) { click(q.cmdNo); });
    answerDialog(writePhoto(QDir(tempRoot()).filePath(QStringLiteral("next.png")), 20, 10));
    w.files().cmdOpen_Click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, FileDialogs::Kind::Open);
    EXPECT_EQ(w.picCanvas->Picture().size(), QSize(20, 10));

    // The own style opens the own open dialog.
    w.holders.txtDlgs = QStringLiteral("0");
    ownPhotoFlags().gPhotoModified = true;
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) { click(q.cmdNo); });
    w.files().cmdOpen_Click();
    // The first frmSave2 is from the system-style half; the own style then goes on to
    // frmSimpleOpen2.
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("frmSave2"), QStringLiteral("frmSave2"), QStringLiteral("frmSimpleOpen2")}));
}

TEST_F(SaveQuestionsTest, BeforeOpenCloseButtonEscapeAndUnknownStyleOpenNothing)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("1"), 60, 40);
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) {
        // The close button and Escape each dismiss the question without opening anything.
        click(q.cmdExit);
        EXPECT_FALSE(q.isVisible());
    });
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) {
        pressEscape(q.cmdYes);
        EXPECT_FALSE(q.isVisible());
    });
    w.files().cmdOpen_Click();
    w.files().cmdOpen_Click();
    // An unknown style: Yes does nothing and leaves the question open, and No goes on to an open
    // road that opens no dialog.
    w.holders.txtDlgs = QStringLiteral("other");
    bool stillAsking = false;
    when<frmSave2>(QStringLiteral("frmSave2"), [&](frmSave2& q) {
        click(q.cmdYes);
        stillAsking = q.isVisible();
        click(q.cmdNo); // opens by a style that opens nothing
    });
    w.files().cmdOpen_Click();
    EXPECT_TRUE(stillAsking);
    // Three questions shown, no system dialogs recorded, and the photo with its changes still in
    // place.
    EXPECT_EQ(shown.size(), 3);
    EXPECT_TRUE(dialogs.empty());
    expectPhotoStillOpen(w, QSize(60, 40));
}

// --- "Overwrite?" ------------------------------------------------------------------------------------

TEST_F(SaveQuestionsTest, OverwriteYesReplacesTheFileAndTheUserGoesOnEditing)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 36, 24);
    const QString existing = writeFile(documents() + QStringLiteral("/old.png"), "old bytes");
    // Naming the file "old" with filter index 2 points the save at the existing old.png.
    when<frmSimpleSave>(QStringLiteral("frmSimpleSave"), [&](frmSimpleSave& dialog) {
        QTest::keyClicks(dialog.txtFile, QStringLiteral("old"));
        dialog.cboFilter->setCurrentIndex(2);
        click(dialog.cmdOK);
    });
    bool timerRanDuringQuestion = false;
    when<frmOverwrite>(QStringLiteral("frmOverwrite"), [&](frmOverwrite& q) {
        EXPECT_EQ(q.parentWidget(), &w);
        // Escape is pressed first to show that it leaves "Overwrite?" open; only Yes or No answers
        // it.
        pressEscape(q.cmdNo);
        EXPECT_TRUE(q.isVisible()) << "Escape does not answer this question";
        // Read while the question is up: the save timer must be stopped then, so the tick does not
        // ask again.
        timerRanDuringQuestion = w.tmrSavePhoto->isActive();
        click(q.cmdYes);
        EXPECT_FALSE(q.isVisible());
    });
    w.files().cmdSave_Click();
    // OK in the save dialog only starts the save timer; the test runs the tick itself.
    ASSERT_TRUE(w.tmrSavePhoto->isActive());
    w.files().tmrSavePhoto_Timer();
    processEvents();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmSimpleSave"), QStringLiteral("frmOverwrite")}));
    EXPECT_FALSE(timerRanDuringQuestion) << "asked once, not again every 10 ms";
    // The old bytes are replaced by the 36 by 24 photo, and the user goes on editing in the same
    // window with the changes now saved.
    EXPECT_EQ(imageFiles::read(existing).size(), QSize(36, 24));
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_FALSE(w.tmrSavePhoto->isActive());
    EXPECT_EQ(MainWindow::loaded(), &w);
    EXPECT_EQ(w.picCanvas->Picture().size(), QSize(36, 24));
}

TEST_F(SaveQuestionsTest, OverwriteNoWritesNothing)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"));
    const QString existing = writeFile(documents() + QStringLiteral("/old.jpg"), "old bytes");
    w.holders.txtSimpleSavePath = existing;
    when<frmOverwrite>(QStringLiteral("frmOverwrite"), [&](frmOverwrite& q) { click(q.cmdNo); });
    // The timer is started as the save road would start it, so the test can check that No stops
    // it.
    w.tmrSavePhoto->start();
    w.files().tmrSavePhoto_Timer();
    processEvents();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmOverwrite")});
    EXPECT_EQ(readBytes(existing), QByteArray("old bytes"));
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_FALSE(w.tmrSavePhoto->isActive());
}

TEST_F(SaveQuestionsTest, OverwriteYesThatFailsKeepsTheQuestionOpen)
{
    MainWindow& w = shownWindowWithChanges(QStringLiteral("0"), 400, 300);
    const QString existing = writeFile(documents() + QStringLiteral("/old.bmp"), "old bytes");
    w.holders.txtSimpleSavePath = existing;
    bool stillAsking = false;
    when<frmOverwrite>(QStringLiteral("frmOverwrite"), [&](frmOverwrite& q) {
        {
            DiskFullSimulation diskFull(1000);
            // Yes under the disk-full scope fails with an "Error" message and leaves the question
            // up; No then closes it so the tick returns.
            click(q.cmdYes);
        }
        stillAsking = q.isVisible();
        click(q.cmdNo);
    });
    w.files().tmrSavePhoto_Timer();
    EXPECT_TRUE(stillAsking);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(readBytes(existing), QByteArray("old bytes")) << "the old file is left whole";
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

} // namespace
