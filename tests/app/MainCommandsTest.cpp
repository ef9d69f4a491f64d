/*
 * Tests how the main window's command handler turns key releases, toolbar clicks, the bar click,
 * the window's close and exit buttons and its timer tick into actions, and when it refuses them.
 * The fixture watches the outcome without real dialogs: its DialogRunner and FileDialogs handlers
 * append the windows and folder pickers that open to calls, and the effect panel's slider shows
 * whether the exit road ran. A case arms the slider first, acts, records the exit road, then
 * drains everything with takeCalls, in that order. Modifiers are passed as a bit sum of Shift 1,
 * Ctrl 2 and Alt 4.
 */
#include "app/frmLauncher.h"
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "app/options/frmOptions.h"
#include "app/SimpleModeRearrangement.h"
#include "canvas/frmExit.h"
#include "canvas/files/frmSave.h"
#include "canvas/PhotoDocument.h"
#include "canvas/files/PhotoFiles.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "effects/panels/ColourManagerPanel.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/cpvSlider.h"
#include "platform/devices/PrinterList.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/desktop/KeyCodes.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "output/OutputFlags.h"
#include "shell/PanelFlags.h"
#include "shell/AppState.h"
#include "shell/BusyGuard.h"
#include "shell/panels/ProgressPanel.h"
#include "support/ClipboardWindowsTest.h"
#include "support/DiskFullSimulation.h"
#include "support/Eventually.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The modifier bits OR together, so Ctrl with Shift is 3 and all three are 7; each case table row
// uses such a sum.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

class MainCommandsTest : public ClipboardWindowsTest {
protected:
    // The exit road closes the effect-settings panel, which puts its sliders back: a slider
    // moved beforehand shows whether a key or a button took the road.
    static void armExitRoadWitness(MainWindow& w) { w.panelSFX->sldSFX7->setValue(80); }
    // The witness is armed at 80, so only a value of 50 afterwards, the one the closing panel puts
    // back, counts as the exit road; a slider still at 80 records nothing.
    void recordExitRoad(MainWindow& w)
    {
        if (w.panelSFX->sldSFX7->Value() == 50)
            calls.append(QStringLiteral("exitRoad"));
    }

    // The options, help and ideas windows, and the slide show's folder picker (answered
    // with Cancel), recorded in calls as they open; the options dialog is closed again.
    void recordWindows()
    {
        // Every dialog the code under test runs passes through here instead of a real modal loop;
        // windows not matched below are recorded nowhere.
        DialogRunner::setHandler([this](QWidget& window) {
            if (qobject_cast<frmOptions*>(&window)) {
                calls.append(QStringLiteral("options"));
                // Unloaded at once so the next Ctrl+Shift+O in the same test can open a fresh
                // options dialog and be recorded again.
                frmOptions::unload();
                return;
            }
            const QString name = window.objectName();
            if (name == QLatin1String("frmHelp") || name == QLatin1String("frmSamples")) {
                calls.append(name == QLatin1String("frmHelp") ? QStringLiteral("help") : QStringLiteral("ideas"));
                // Help and ideas must belong to the main window; any other owner fails the case
                // where the window opened.
                EXPECT_EQ(window.parentWidget(), MainWindow::loaded());
            }
        });
        FileDialogs::setHandler([this](const FileDialogs::Request& request) {
            if (request.kind == FileDialogs::Kind::Folder)
                calls.append(QStringLiteral("slideShow"));
            // An empty result is taken as the picker's Cancel, so the slide show never starts
            // after its folder question.
            return FileDialogs::Result{};
        });
    }

    void TearDown() override { ClipboardWindowsTest::TearDown(); }

    static void showActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The six bars a toolbar or bar click is expected to close; the tests show them all and then
    // check none remains.
    static QList<QWidget*> floatingBars(const MainWindow& w) { return {w.FT1, w.FT2, w.FT3, w.FT6, w.hPager1, w.hPager2}; }

    static void showFloatingBars(const MainWindow& w)
    {
        for (QWidget* bar : floatingBars(w))
            bar->setVisible(true);
    }

    static bool anyFloatingBarShown(const MainWindow& w)
    {
        const QList<QWidget*> bars = floatingBars(w);
        // isVisibleTo the window rather than isVisible, because most tests never show the main
        // window and a bar is then never visible on screen.
        return std::any_of(bars.cbegin(), bars.cend(), [&w](QWidget* bar) { return bar->isVisibleTo(&w); });
    }

    // The calls since the last take. Ctrl+P's print question finds no printer in a test:
    // its notice stands for the call, after the others.
    QStringList takeCalls()
    {
        // noticesSeen only moves forward, so each Notice message adds one "print" exactly once
        // across successive takes; messages shown before the first take count too.
        for (; noticesSeen < messages().size(); ++noticesSeen) {
            if (messages()[noticesSeen].title == QStringLiteral("Notice"))
                calls.append(QStringLiteral("print"));
        }
        // Returns the collected names and leaves calls empty, so the next take sees only what
        // happened after this one.
        return std::exchange(calls, {});
    }

    QStringList calls;
    qsizetype noticesSeen = 0;
};

// Each row is a key code, a modifier sum and the calls expected; key codes of letters follow
// ASCII, 79 being 'O', 80 'P' and 65 'A'.
TEST_F(MainCommandsTest, ExactModifierRows)
{
    MainWindow& w = loadMainWindow();
    recordWindows();
    MainCommands& c = w.commands();
    const QStringList exits = {"exitRoad"};
    // Ctrl+Shift+O opens the options only with exactly those two bits: adding Alt (7) or dropping
    // Ctrl (1) does nothing; key 112 opens help with no modifiers or with Ctrl+Shift alike.
    const struct {
        int key, shift;
        QStringList expected;
    } cases[] = {
        {79, kCtrl | kShift, {"options"}},
        {79, kCtrl | kShift | kAlt, {}},
        {79, kShift, {}},
        {115, kAlt, exits},
        {115, 0, {}},
        {115, kAlt | kCtrl, {}},
        {80, kCtrl, {"print"}},
        {80, 0, {}},
        {80, kCtrl | kShift, {}},
        {112, 0, {"help"}},
        {112, kShift | kCtrl, {"help"}},
        {65, kCtrl, {}},
    };
    // Each row re-arms the witness and takes the calls, so a row's result never carries into the
    // next.
    for (const auto& row : cases) {
        ownPhotoFlags().gPhotoLoaded = row.key == 80; // printing asks only with a photo
        armExitRoadWitness(w);
        c.Form_KeyUp(row.key, row.shift);
        recordExitRoad(w);
        EXPECT_EQ(takeCalls(), row.expected) << row.key << " with " << row.shift;
        // A help window left open would take the next F1.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("frmHelp"))
                window->close();
    }
}

// The same checks run in advanced mode and after the simple-mode rearrangement, each with a
// freshly loaded window, to show the key and the Open button agree in both layouts.
TEST_F(MainCommandsTest, CtrlOAsksAboutUnsavedChangesLikeTheOpenButtonAndCtrlSSaves)
{
    std::vector<FileDialogs::Kind> dialogs;
    FileDialogs::setHandler([&dialogs](const FileDialogs::Request& request) {
        dialogs.push_back(request.kind);
        return FileDialogs::Result{};
    });
    for (const bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "simple mode" : "advanced mode");
        MainWindow& w = loadMainWindow();
        if (simple) {
            ownAppState().gSimpleMode = true;
            RearrangeForSimpleMode(w, SimpleModeRoad::Launcher);
        }
        openPhoto(w, 60, 40);
        w.holders.txtDlgs = QStringLiteral("1");
        QStringList questions;
        // Recording the class name is enough: a run of frmSave2 shows the unsaved-changes question
        // was asked and, left unanswered, stopped the opening.
        DialogRunner::setHandler([&questions](QWidget& window) { questions << window.metaObject()->className(); });
        // Cleared per mode so the second pass is judged only on its own file dialogs.
        dialogs.clear();

        // A changed photo: the key asks first, as the button does, and opens nothing yet.
        ownPhotoFlags().gPhotoModified = true;
        w.commands().Form_KeyUp(79, kCtrl);
        EXPECT_EQ(questions, QStringList{"frmSave2"});
        w.files().cmdOpen_Click();
        EXPECT_EQ(questions, (QStringList{"frmSave2", "frmSave2"}));
        EXPECT_TRUE(dialogs.empty());

        // Nothing to lose: straight to the open dialog.
        questions.clear();
        ownPhotoFlags().gPhotoModified = false;
        w.commands().Form_KeyUp(79, kCtrl);
        EXPECT_TRUE(questions.isEmpty()) << questions.join(',').toStdString();
        w.commands().Form_KeyUp(83, kCtrl);
        w.commands().Form_KeyUp(83, kCtrl | kShift);
        w.commands().Form_KeyUp(79, 0);
        // Of the four keys, only Ctrl+O and Ctrl+S bring up a file dialog: Ctrl+Shift+S ('S' is
        // 83) and a plain 'O' open none, so exactly one Open and one Save are expected.
        EXPECT_EQ(dialogs, (std::vector{FileDialogs::Kind::Open, FileDialogs::Kind::Save}));
    }
}

// Key 46 removes the photo outside a closed lasso only with Ctrl alone; any other modifier sum
// paints inside it instead, and without a ready cut-out it does nothing.
TEST_F(MainCommandsTest, DeleteKeysActOnlyOnAClosedCutOutAndNeverBoth)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 40, 30);
    const QImage photo = w.picCanvas->Picture();
    MainCommands& c = w.commands();
    // What a key did to the photo: cut it down round the lasso, painted inside it, nothing.
    auto outcome = [&] {
        // A cut-down photo changes size, while painting inside the lasso keeps the size but
        // changes pixels; an unchanged picture gives the empty string.
        if (w.picCanvas->Picture().size() != photo.size())
            return QStringLiteral("delete");
        return w.picCanvas->Picture() == photo ? QString() : QStringLiteral("inverseDelete");
    };
    const struct {
        bool cutOutReady;
        int shift;
        QString expected;
    } cases[] = {
        {false, kCtrl, {}},
        {true, kCtrl, "delete"},
        {false, 0, {}},
        {true, 0, "inverseDelete"},
        {true, kShift, "inverseDelete"},
        {true, kCtrl | kShift, "inverseDelete"},
        {true, kAlt, "inverseDelete"},
    };
    // The photo and the square lasso from 5,5 to 20,20 are put back for every row, so each outcome
    // starts from the same picture.
    for (const auto& row : cases) {
        w.picCanvas->setPicture(photo);
        w.picCanvas->SetFreehandSelection(QPolygon({QPoint(5, 5), QPoint(20, 5), QPoint(20, 20), QPoint(5, 20)}));
        ownToolFlags().gCutOutReady = row.cutOutReady;
        c.Form_KeyUp(46, row.shift);
        EXPECT_EQ(outcome(), row.expected) << row.cutOutReady << " with " << row.shift;
    }
}

TEST_F(MainCommandsTest, CopyKeyWithAnyModifiersOnlyWithAPhoto)
{
    MainWindow& w = loadMainWindow();
    // Text placed on the clipboard first means a formatSum still equal to kText proves the key
    // copied nothing.
    offerText();
    w.commands().Form_KeyUp(67, 0);
    EXPECT_EQ(clipboard::formatSum(), clipboard::kText) << "no photo: nothing copied";

    openPhoto(w, 40, 30);
    // 'C' is 67; every modifier sum from none to all three copies once a photo is open.
    for (int shift : {0, kCtrl, kShift, kCtrl | kShift | kAlt}) {
        offerText();
        w.commands().Form_KeyUp(67, shift);
        // A copy offers two image formats together, replacing the text.
        EXPECT_EQ(clipboard::formatSum(), clipboard::kBitmap | clipboard::kDeviceIndependentBitmap) << shift;
        // Converted to RGB32 before comparing, so only the pixels and not the stored format
        // decide.
        EXPECT_EQ(clipboard::image().picture().convertToFormat(QImage::Format_RGB32), w.picCanvas->Picture());
    }
}

TEST_F(MainCommandsTest, PasteUndoAndRedoKeysWithAnyModifiers)
{
    MainWindow& w = loadMainWindow();
    // Two photos give the history two states, 100 and 200 wide, so a width tells which state is
    // current.
    openPhoto(w, 100, 80);
    openPhoto(w, 200, 100);
    // 'Z' (90) and 'Y' (89) act with no modifier and with Ctrl alike; each round returns to the
    // 200-wide photo, so the next round starts the same.
    for (int shift : {0, kCtrl}) {
        w.commands().Form_KeyUp(90, shift);
        EXPECT_EQ(w.picCanvas->ImageWidth(), 100) << "Z undoes, shift " << shift;
        w.commands().Form_KeyUp(89, shift);
        EXPECT_EQ(w.picCanvas->ImageWidth(), 200) << "Y redoes, shift " << shift;
    }
    clipboard::setImage(gradient(30, 20));
    // 'V' (86) pastes even with Ctrl and Shift held, replacing the photo with the 30-wide picture.
    w.commands().Form_KeyUp(86, kCtrl | kShift);
    EXPECT_EQ(w.picCanvas->ImageWidth(), 30) << "V pastes";
}

// Commands act when a key comes up, and reach the window even though a tool button holds the
// focus.
TEST_F(MainCommandsTest, KeysReachTheWindowBeforeTheFocusedControlOnRelease)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 100, 80);
    openPhoto(w, 200, 100);
    showActive(w);
    w.pnlColmgr->setVisible(true);
    w.cmdTool1->setFocus();

    QTest::keyPress(&w, Qt::Key_Z);
    EXPECT_EQ(w.picCanvas->ImageWidth(), 200) << "nothing on the press";
    QTest::keyRelease(w.cmdTool1, Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(w.picCanvas->ImageWidth(), 100);
    // The last argument marks the release as an auto-repeat, the kind a held key sends repeatedly;
    // the window must ignore it.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Y, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w.cmdTool1, &repeat);
    EXPECT_EQ(w.picCanvas->ImageWidth(), 100) << "a held key's repeats do nothing";
    QTest::keyRelease(w.cmdTool1, Qt::Key_Y, Qt::NoModifier);
    EXPECT_EQ(w.picCanvas->ImageWidth(), 200);
    // No printer is found in a test, so the print command shows up only as the notice takeCalls
    // turns into "print".
    QTest::keyRelease(w.cmdTool1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(takeCalls(), QStringList{"print"});
}

// Typed quickly, Ctrl often comes up before the letter: the letter still acts with the
// Ctrl it went down with, and a letter pressed alone stays plain when Ctrl comes later.
TEST_F(MainCommandsTest, KeysActWithTheModifiersHeldWhenTheyWentDown)
{
    MainWindow& w = loadMainWindow();
    recordWindows();
    ownPhotoFlags().gPhotoLoaded = true; // printing asks only with a photo
    showActive(w);
    w.cmdTool1->setFocus();
    QWidget* focus = w.cmdTool1;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers down;
        QStringList expected;
    } cases[] = {
        {Qt::Key_P, Qt::ControlModifier, {"print"}},
        {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, {"options"}},
        {Qt::Key_P, Qt::NoModifier, {}},
    };
    // Each row's letter goes down with its modifiers and comes up with different ones; the
    // expected calls follow the press.
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.down).toString().toStdString());
        QTest::keyPress(focus, c.key, c.down);
        // The modifiers go up first (or, for the plain letter, Ctrl goes down late).
        QTest::keyRelease(focus, c.key, c.down == Qt::NoModifier ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(takeCalls(), c.expected);
    }
}

// Letters, Ctrl letters and Delete typed into a text box stay with the box; only the command keys
// act from there.
TEST_F(MainCommandsTest, TypingInATextBoxKeepsItsLettersAndDelete)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 100, 80);
    openPhoto(w, 200, 100);
    recordWindows();
    // A ready cut-out makes a Delete reaching the window change the photo, so an unchanged width
    // shows the box kept the key.
    ownToolFlags().gCutOutReady = true;
    showActive(w);
    w.pnlColmgr->setVisible(true);
    QLineEdit* box = w.pnlColmgr->txtWidth;
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);

    const std::pair<Qt::Key, Qt::KeyboardModifiers> typing[] = {
        {Qt::Key_Z, Qt::NoModifier},           {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::NoModifier},
        {Qt::Key_V, Qt::ControlModifier},      {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_Delete, Qt::ControlModifier},
    };
    // Text on the clipboard beforehand shows neither Ctrl+C nor Ctrl+V reached the window.
    offerText();
    // Each key alone must leave the 200-wide photo and the text clipboard as they were.
    for (const auto& [key, modifiers] : typing) {
        QTest::keyRelease(box, key, modifiers);
        EXPECT_EQ(w.picCanvas->ImageWidth(), 200) << key;
        EXPECT_EQ(clipboard::formatSum(), clipboard::kText) << key;
    }
    EXPECT_TRUE(takeCalls().isEmpty());

    // The command keys still work there.
    QTest::keyRelease(box, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(takeCalls(), QStringList{"print"});
    // Help and options still open from the box, in the order their keys came up.
    QTest::keyRelease(box, Qt::Key_F1, Qt::NoModifier);
    QTest::keyRelease(box, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(takeCalls(), (QStringList{"help", "options"}));

    w.cmdTool1->setFocus();
    QTest::keyRelease(w.cmdTool1, Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(w.picCanvas->ImageWidth(), 100) << "away from the box, Z undoes again";
}

// The toolbar's handler acts on the key string it is given, whatever button index comes with it,
// and every click closes the floating bars.
TEST_F(MainCommandsTest, ToolbarDispatchesOnTheKeyAndClosesTheFloatingBars)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 100, 80);
    recordWindows();
    openPhoto(w, 200, 100);
    MainCommands& c = w.commands();

    showFloatingBars(w);
    c.Toolbar1_ButtonClick(3, QStringLiteral("keyUndo"));
    EXPECT_EQ(w.picCanvas->ImageWidth(), 100) << "the key decides, not the index";
    EXPECT_FALSE(anyFloatingBarShown(w));

    showFloatingBars(w);
    // Emitting the toolbar's own signal checks the connection to the handler, not only the handler
    // itself.
    emit w.Toolbar1->ButtonClick(21, QStringLiteral("keyRedo"));
    EXPECT_EQ(w.picCanvas->ImageWidth(), 200);
    EXPECT_FALSE(anyFloatingBarShown(w));

    offerText();
    c.Toolbar1_ButtonClick(17, QStringLiteral("keyCopy"));
    EXPECT_EQ(clipboard::formatSum(), clipboard::kBitmap | clipboard::kDeviceIndependentBitmap);
    clipboard::setImage(gradient(30, 20));
    c.Toolbar1_ButtonClick(18, QStringLiteral("keyPaste"));
    EXPECT_EQ(w.picCanvas->ImageWidth(), 30);

    // The empty string is no command at all but must still close the bars.
    for (const char* key : {"keyHelp", "keyIdeas", "keySlideShow", ""}) {
        showFloatingBars(w);
        c.Toolbar1_ButtonClick(1, QString::fromLatin1(key));
        EXPECT_FALSE(anyFloatingBarShown(w)) << key;
    }
    // Only three calls: the empty key string opened nothing.
    EXPECT_EQ(takeCalls(), (QStringList{"help", "ideas", "slideShow"}));
}

// A click on the bar itself, away from any button, closes the bars and lets go of a held tool
// button.
TEST_F(MainCommandsTest, BarClickClosesFloatingBarsAndReleasesTools)
{
    MainWindow& w = loadMainWindow();
    showFloatingBars(w);
    w.cmdTool3->setValue(true);
    emit w.Toolbar1->BarClick();
    EXPECT_FALSE(anyFloatingBarShown(w));
    EXPECT_FALSE(w.cmdTool3->Value());
}

// The sender's address in the settings file lets the e-mail window open; the rows expect 1000x800
// copied at 640x512, 800x1000 at 480x600 and 1000x1000 at 480x480, keeping each photo's shape.
TEST_F(MainCommandsTest, EmailCopySizesAndPrivacy)
{
    writeFile(QStringLiteral("Lumeno.ini"), "[Sender]\nAddress=me@example.org\n");
    QStringList shown;
    DialogRunner::setHandler([&shown](QWidget& window) { shown << window.objectName(); });
    MainWindow& w = loadMainWindow();
    const struct {
        int width, height, copyWidth, copyHeight;
    } cases[] = {{1000, 800, 640, 512}, {800, 1000, 480, 600}, {1000, 1000, 480, 480}};
    for (const auto& row : cases) {
        openPhoto(w, row.width, row.height);
        showFloatingBars(w);
        w.commands().Toolbar1_ButtonClick(MainWindow::kEmailButton, QStringLiteral("keyEmail"));
        // Exactly one e-mail window per click, taken out so the next row starts empty.
        EXPECT_EQ(std::exchange(shown, {}), QStringList{"frmEmail"});
        EXPECT_FALSE(anyFloatingBarShown(w));

        const QString folder = outputFlags().gTempDir;
        // The copy goes into a folder under the system temp path; the trailing slash lets the file
        // name be appended directly.
        EXPECT_TRUE(folder.startsWith(QDir::tempPath()) && folder.endsWith(QLatin1Char('/'))) << folder.toStdString();
        const QString copy = folder + QStringLiteral("LM_Photo.jpg");
        const QImage written = imageFiles::read(copy);
        EXPECT_EQ(written.size(), QSize(row.copyWidth, row.copyHeight)) << row.width << "x" << row.height;
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &status), 0);
        // Only the owner may read and write the copy, and only the owner may enter its folder; the
        // mask keeps the permission bits alone.
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
    }
    // No error or notice came from any of the three rows.
    EXPECT_TRUE(messages().isEmpty());
}

// Without a photo the e-mail button returns before any side effect: no window, no closed bars, the
// panel flag kept and no temp folder chosen.
TEST_F(MainCommandsTest, EmailButtonWithoutAPhotoDoesNothingAtAll)
{
    MainWindow& w = loadMainWindow();
    showFloatingBars(w);
    ownPanelFlags().gPanelOpen = true;
    w.commands().Toolbar1_ButtonClick(MainWindow::kEmailButton, QStringLiteral("keyEmail"));
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_TRUE(w.FT1->isVisibleTo(&w) && w.hPager2->isVisibleTo(&w)) << "the floating bars stay open";
    EXPECT_TRUE(panelFlags().gPanelOpen);
    EXPECT_TRUE(outputFlags().gTempDir.isEmpty());
}

// With the disk made to look full the copy fails; the simulation ends with its block, before the
// checks.
TEST_F(MainCommandsTest, EmailCopyThatCannotBeWrittenOpensNoEmail)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 1000, 800);
    {
        DiskFullSimulation full(1000);
        w.commands().Toolbar1_ButtonClick(MainWindow::kEmailButton, QStringLiteral("keyEmail"));
    }
    // Exactly one message, an error, and neither an e-mail window nor a half-written copy left
    // behind.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(takeCalls().isEmpty()) << "no e-mail without its photo";
    EXPECT_FALSE(QFileInfo::exists(outputFlags().gTempDir + QStringLiteral("LM_Photo.jpg")));
}

TEST_F(MainCommandsTest, ToolbarTimerFollowsTheProgressPanel)
{
    // One printer, also the default, so the print button has a reason to be enabled.
    PrinterList::setProviderForTests([] { return PrinterSnapshot{{QStringLiteral("Kitchen")}, QStringLiteral("Kitchen")}; });
    MainWindow& w = loadMainWindow();
    openPhoto(w, 60, 40); // something to print
    w.show();
    // The handler ticks every 100 ms from the moment the window shows.
    EXPECT_EQ(w.tmrTBHandler->interval(), 100);
    EXPECT_TRUE(w.tmrTBHandler->isActive());
    auto allEnabled = [&w] { return w.SidePanel1->isEnabled() && w.Toolbar1->isEnabled() && w.cmdPrint->isEnabled(); };
    auto noneEnabled = [&w] { return !w.SidePanel1->isEnabled() && !w.Toolbar1->isEnabled() && !w.cmdPrint->isEnabled(); };

    w.pnlProgress->setVisible(true);
    // The next tick greys the side panel, the toolbar and the print button while the progress
    // panel shows.
    ASSERT_TRUE(eventually(noneEnabled));
    // 250 ms spans at least two more ticks, proving the timer keeps them greyed rather than
    // greying once.
    processEvents(250);
    EXPECT_TRUE(noneEnabled()) << "kept disabled while the panel shows";

    w.pnlProgress->setVisible(false);
    // Calling the tick directly avoids waiting on the timer to see the bars come back.
    w.commands().tmrTBHandler_Timer();
    EXPECT_TRUE(allEnabled()) << "the next tick enables them";

    // Something else disabled the print button: the next tick enables it again...
    w.cmdPrint->setEnabled(false);
    // The running timer re-enables a print button greyed by anything else.
    ASSERT_TRUE(eventually([&w] { return w.cmdPrint->isEnabled(); }));
    // ...unless there is no printer at all.
    PrinterList::setProviderForTests([] { return PrinterSnapshot{}; });
    w.commands().tmrTBHandler_Timer();
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    EXPECT_TRUE(w.Toolbar1->isEnabled());
}

// A child clicks the moment the result shows; the bars the work greyed must be alive by
// then, not at the timer's next tick (a greyed bar drops the click).
TEST_F(MainCommandsTest, TheBarsComeAliveTheMomentWorkEndsWithoutATick)
{
    PrinterList::setProviderForTests([] { return PrinterSnapshot{{QStringLiteral("Kitchen")}, QStringLiteral("Kitchen")}; });
    MainWindow& w = loadMainWindow();
    openPhoto(w, 60, 40); // something to print
    w.show();
    // The timer is stopped, so only the release of the busy guard can bring the bars back.
    w.tmrTBHandler->stop();
    auto allEnabled = [&w] { return w.SidePanel1->isEnabled() && w.Toolbar1->isEnabled() && w.cmdPrint->isEnabled(); };
    {
        BusyGuard work;
        w.pnlProgress->setVisible(true);
        EXPECT_FALSE(w.SidePanel1->isEnabled()) << "greyed as the progress shows";
        {
            BusyGuard inner;
            // A second guard while the first is held is refused, and converts to false.
            EXPECT_FALSE(inner);
        }
        // The refused guard's end must not re-enable the bars, since the outer work still runs.
        EXPECT_FALSE(w.SidePanel1->isEnabled()) << "a refused guard ends no work";
        w.pnlProgress->setVisible(false);
        EXPECT_FALSE(w.SidePanel1->isEnabled()) << "still greyed while the work holds the program";
    }
    // Releasing the outer guard with the progress hidden enables all three at once.
    EXPECT_TRUE(allEnabled());

    // Work that ends with its progress still showing leaves the bars to the timer.
    {
        BusyGuard work;
        w.pnlProgress->setVisible(true);
    }
    // The progress still showed when the guard ended, so the bars stay greyed until a tick.
    EXPECT_FALSE(w.SidePanel1->isEnabled());
    // Hidden again so the panel does not carry into the fixture's teardown.
    w.pnlProgress->setVisible(false);
}

// The window's close button takes the same exit road as the exit button: panels close and reset
// their sliders, bars close, a held tool lets go, and the window stays.
TEST_F(MainCommandsTest, ClosingTheWindowTakesTheExitRoad)
{
    MainWindow& w = loadMainWindow();
    w.show();
    const QStringList exits = {"exitRoad"};
    showFloatingBars(w);
    w.cmdTool3->setValue(true);
    armExitRoadWitness(w);
    // Moved from their reset values, so values of 10 and 30 afterwards show these panels were
    // closed.
    w.pnlRedEye->sldRD->setValue(40);
    w.pnlBrio->sldCFocus->setValue(70);
    w.pnlColmgr->setVisible(true);
    // Returning false means the close was refused and the window stays loaded.
    EXPECT_FALSE(w.close()) << "the window manager's close button asks first";
    EXPECT_EQ(MainWindow::loaded(), &w);
    recordExitRoad(w);
    EXPECT_EQ(takeCalls(), exits) << "the effect-settings panel closed as its close button does";
    EXPECT_EQ(w.pnlRedEye->sldRD->Value(), 10) << "the red-eye panel closed";
    EXPECT_EQ(w.pnlBrio->sldCFocus->Value(), 30) << "the colour-focus panel closed";
    EXPECT_TRUE(w.pnlColmgr->isHidden()) << "the adjust panel closed";
    EXPECT_FALSE(anyFloatingBarShown(w));
    EXPECT_FALSE(w.cmdTool3->Value());
    armExitRoadWitness(w);
    emit w.cmdExit->Click();
    recordExitRoad(w);
    EXPECT_EQ(takeCalls(), exits);

    // Once the exit road has unloaded it, the window closes.
    MainWindow::unload();
    // After unload the close is accepted and takes no exit road again.
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(takeCalls().isEmpty());
}

// Alt with key 115 and an unchanged photo asks "Exit ?"; a changed photo makes the exit button and
// the close button ask "Save Changes?" instead; no question has an owner window.
TEST_F(MainCommandsTest, ExitAsksExitOrSaveChangesWithNoOwner)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 60, 40);
    w.show();
    QStringList asked;
    bool answerYes = false;
    DialogRunner::setHandler([&](QWidget& window) {
        EXPECT_EQ(window.parentWidget(), nullptr) << "no owner window";
        if (auto* exit = qobject_cast<frmExit*>(&window)) {
            asked << exit->lblExit->text();
            // The answer follows answerYes, so the same handler first refuses and later accepts.
            answerYes ? exit->cmdYes_Click() : exit->cmdNo_Click();
        } else if (auto* save = qobject_cast<frmSave*>(&window)) {
            asked << save->lblSave->text();
            // The save question is left by its exit choice, which keeps the window open here.
            save->cmdExit_Click();
        }
    });

    ownPhotoFlags().gPhotoModified = false;
    w.commands().Form_KeyUp(115, kAlt);
    ownPhotoFlags().gPhotoModified = true;
    emit w.cmdExit->Click();
    EXPECT_FALSE(w.close());
    EXPECT_EQ(asked, (QStringList{"Exit ?", "Save Changes?", "Save Changes?"}));
    EXPECT_EQ(MainWindow::loaded(), &w) << "No and the close button keep the photo open";
    EXPECT_TRUE(w.isVisible());

    // Yes to "Exit ?" closes the main window for good and brings the launcher back.
    ownPhotoFlags().gPhotoModified = false;
    answerYes = true;
    // A guarded pointer learns of the window's deletion without touching a freed object.
    const QPointer<MainWindow> window(&w);
    EXPECT_FALSE(w.close());
    EXPECT_EQ(MainWindow::loaded(), nullptr);
    EXPECT_TRUE(frmLauncher::loaded() && frmLauncher::loaded()->isVisible());
    // Deletion is deferred, so events must run before the pointer becomes null.
    processEvents();
    EXPECT_TRUE(window.isNull());
}

// Only a click minimises. The keyboard focus, passed along the window's controls (as it
// is when the control holding it greys or goes, with the file commands greyed by a tool),
// never lands on the button, so an Enter meant for something else never takes the window
// away.
TEST_F(MainCommandsTest, MinimiseButton)
{
    MainWindow& w = loadMainWindow();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(eventually([&] { return QApplication::activeWindow() == &w; }));
    // Greyed file buttons pass the focus on along the window, the path on which it could land on
    // the minimise button.
    for (asxToolButton* greyed : {w.cmdOpen, w.cmdSave, w.cmdPrint, w.cmdScan})
        greyed->setEnabled(false);
    w.cmdTool1->setFocus();
    QSet<QWidget*> reached;
    // Tab until the focus comes back to a control already reached, at most 100 steps so a stuck
    // focus cannot loop forever.
    for (int step = 0; step < 100 && !reached.contains(QApplication::focusWidget()); ++step) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_TRUE(reached.contains(w.cmdExit)) << "the focus went round the window's controls";
    EXPECT_FALSE(reached.contains(w.cmdMin));
    EXPECT_FALSE(w.isMinimized());

    // The click alone minimises the window.
    emit w.cmdMin->Click();
    EXPECT_TRUE(w.isMinimized());
}

} // namespace

namespace {

// While long work holds the busy guard nothing that would start or change work runs:
// keys, the main toolbar, the Open, Save, arrow and exit buttons, and the deferred load
// and save; once it is released, the same commands work again.
TEST_F(MainCommandsTest, NothingStartsWhileWorkHoldsTheBusyGuard)
{
    // File dialogs and windows are recorded so that both an empty and a non-empty list afterwards
    // are meaningful.
    std::vector<FileDialogs::Kind> dialogs;
    FileDialogs::setHandler([&dialogs](const FileDialogs::Request& request) {
        dialogs.push_back(request.kind);
        return FileDialogs::Result{};
    });
    QStringList windows;
    DialogRunner::setHandler([&windows](QWidget& window) {
        windows << window.objectName();
        // Closed at once so no window stays open between the busy round and the free one.
        window.close();
    });
    MainWindow& w = loadMainWindow();
    openPhoto(w, 60, 40);
    w.holders.txtDlgs = QStringLiteral("1");
    const QImage photo = w.picCanvas->Picture();
    // A held tool lets the arrow button's click show as this one released.
    w.cmdTool5->setValue(true);
    clipboard::setImage(gradient(30, 20));
    w.holders.txtSimplePath = writePhoto(QStringLiteral("next.png"), 30, 20);
    // The deferred save would write here; the file not existing afterwards shows it did not run.
    w.holders.txtSimpleSavePath = QDir(tempRoot()).filePath(QStringLiteral("saved.png"));

    // One pass over every command the busy guard must stop, run once under the guard and once
    // after it.
    const auto everything = [&] {
        w.commands().Form_KeyUp('O', kCtrl);
        w.commands().Form_KeyUp('V', 0);
        w.commands().Form_KeyUp('Z', 0);
        w.commands().Form_KeyUp(keyCodes::kF1, 0);
        w.commands().Toolbar1_ButtonClick(MainWindow::kPasteButton, QStringLiteral("keyPaste"));
        w.commands().Toolbar1_ButtonClick(MainWindow::kSlideShowButton, QStringLiteral("keySlideShow"));
        emit w.cmdOpen->Click();
        emit w.cmdSave->Click();
        emit w.cmdTool1->Click();
        emit w.cmdExit->Click();
    };
    armExitRoadWitness(w);
    {
        BusyGuard work;
        // The first guard is granted; everything below relies on the program being busy.
        ASSERT_TRUE(work);
        everything();
        w.tmrLoadPhoto->start();
        w.photo().tmrLoadPhoto_Timer();
        w.tmrSavePhoto->start();
        w.files().tmrSavePhoto_Timer();
        // Each deferred handler finds the program busy and keeps its timer running so it tries
        // again on a later tick.
        EXPECT_TRUE(w.tmrLoadPhoto->isActive()) << "the load waits for the work, it is not dropped";
        EXPECT_TRUE(w.tmrSavePhoto->isActive());
        // Even a direct tick keeps the toolbar and side panel greyed while work holds the guard.
        w.commands().tmrTBHandler_Timer();
        EXPECT_FALSE(w.Toolbar1->isEnabled());
        EXPECT_FALSE(w.SidePanel1->isEnabled());
    }
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(windows.isEmpty());
    recordExitRoad(w);
    EXPECT_TRUE(takeCalls().isEmpty()) << "neither the arrow tool nor the exit road ran";
    EXPECT_EQ(w.picCanvas->Picture(), photo);
    EXPECT_TRUE(w.cmdTool5->Value());
    // The guarded pass left the photo, the held tool and the disk as they were.
    EXPECT_FALSE(QFileInfo::exists(w.holders.txtSimpleSavePath));

    // Stopped so the waiting load and save do not fire during the free round.
    w.tmrLoadPhoto->stop();
    w.tmrSavePhoto->stop();
    // The same pass with the guard released now opens dialogs and windows, takes the exit road and
    // releases the tool.
    everything();
    EXPECT_FALSE(dialogs.empty());
    EXPECT_FALSE(windows.isEmpty());
    recordExitRoad(w);
    EXPECT_FALSE(takeCalls().isEmpty());
    EXPECT_FALSE(w.cmdTool5->Value());
    w.commands().tmrTBHandler_Timer();
    EXPECT_TRUE(w.Toolbar1->isEnabled());
}

} // namespace
