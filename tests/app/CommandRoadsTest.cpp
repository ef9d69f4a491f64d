// A command of the main window means the same from every road that reaches it: its
// button, its key and the timer that greys its button agree on whether it may act; a tool
// button takes a child's double-click as one click; and leaving, whichever way it is
// asked, waits for work under way.
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/frmExit.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/PhotoDocument.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/devices/PrinterList.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/desktop/KeyCodes.h"
#include "canvas/PhotoFlags.h"
#include "shell/BusyGuard.h"
#include "shell/CommandRights.h"
#include "shell/Settings.h"
#include "support/WindowsTest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>

#include <array>
#include <functional>
#include <ostream>

namespace {

constexpr int kCtrl = 2;
constexpr int kAlt = 4;

enum class Printers { Present, None, Silent };

PrinterSnapshot printersOf(Printers printers)
{
    switch (printers) {
    case Printers::Present:
        return {{QStringLiteral("Kitchen")}, QStringLiteral("Kitchen")};
    case Printers::None:
        return {};
    case Printers::Silent:
        return {{}, {}, false}; // the print system does not answer
    }
    return {};
}

class CommandRoadsTest : public WindowsTest {
protected:
    // What the commands opened, in order: "open" and "save" (the system dialogs), "print"
    // (a print dialog or question); each is answered with Cancel or closed at once.
    void recordWhatOpens()
    {
        FileDialogs::setHandler([this](const FileDialogs::Request& request) {
            opened << (request.kind == FileDialogs::Kind::Open ? QStringLiteral("open") : QStringLiteral("save"));
            return FileDialogs::Result{};
        });
        DialogRunner::setHandler([this](QWidget& window) {
            const QString name = window.objectName();
            opened << (name.contains(QLatin1String("Print")) ? QStringLiteral("print") : name);
            window.close();
        });
    }

    QStringList takeOpened() { return std::exchange(opened, {}); }

    QStringList opened;
};

// Open, Save and Print, by their keys Ctrl+O, Ctrl+S and Ctrl+P and by clicks on their
// buttons, in each state that greys a button: each road acts exactly when the timer lights
// the button. Where the child cannot see why (no printer), the key says so in plain words.
TEST_F(CommandRoadsTest, TheFileKeysActExactlyWhenTheirButtonsAreLit)
{
    struct Case {
        const char* state;
        bool photo;
        bool redEye;
        Printers printers;
        std::array<bool, 3> lit; // Open, Save, Print
        QString keyNotice;       // what Ctrl+P says when Print may not act
    };
    const QString noPrinter = QStringLiteral("No printer found attached to this computer.");
    const Case cases[] = {
        {"no photo", false, false, Printers::Present, {true, false, false}, {}},
        {"a photo", true, false, Printers::Present, {true, true, true}, {}},
        {"the red-eye tool on", true, true, Printers::Present, {false, false, false}, {}},
        {"no printer", true, false, Printers::None, {true, true, false}, noPrinter},
        {"a print system that does not answer", true, false, Printers::Silent, {true, true, false}, noPrinter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        PrinterList::setProviderForTests([printers = c.printers] { return printersOf(printers); });
        recordWhatOpens();
        MainWindow& w = loadMainWindow();
        w.holders.txtDlgs = QStringLiteral("1");
        w.show();
        if (c.photo)
            openPhoto(w, 60, 40);
        ownPhotoFlags().gPhotoModified = false;
        if (c.redEye)
            emit w.cmdTool6->Click();
        w.commands().tmrTBHandler_Timer();

        const struct {
            asxToolButton* button;
            int key;
            const char* opens;
        } commands[] = {{w.cmdOpen, 'O', "open"}, {w.cmdSave, 'S', "save"}, {w.cmdPrint, 'P', "print"}};
        for (std::size_t i = 0; i < std::size(commands); ++i) {
            const auto& command = commands[i];
            SCOPED_TRACE(command.opens);
            const QStringList acting = c.lit[i] ? QStringList{QString::fromLatin1(command.opens)} : QStringList{};
            EXPECT_EQ(command.button->isEnabled(), c.lit[i]) << "the button after a tick";
            QTest::mouseClick(command.button, Qt::LeftButton);
            EXPECT_EQ(takeOpened(), acting) << "a click on the button";
            const qsizetype messagesBefore = messages().size();
            w.commands().Form_KeyUp(command.key, kCtrl);
            EXPECT_EQ(takeOpened(), acting) << "the key";
            if (command.key == 'P' && !c.keyNotice.isEmpty()) {
                ASSERT_EQ(messages().size(), messagesBefore + 1);
                EXPECT_EQ(messages().last().text, c.keyNotice);
                EXPECT_EQ(messages().last().title, QStringLiteral("Notice"));
            } else {
                EXPECT_EQ(messages().size(), messagesBefore);
            }
        }
        EXPECT_EQ(w.photo().RDMode(), c.redEye) << "a key the tool greyed does not end it";
        MainWindow::unload();
        processEvents();
    }
}

// A button lit as the photo arrives is lit at once, not at the timer's next tick; and it
// goes grey with the tool that holds it.
TEST_F(CommandRoadsTest, SaveAndPrintLightUpWithThePhotoWithoutATick)
{
    PrinterList::setProviderForTests([] { return printersOf(Printers::Present); });
    MainWindow& w = loadMainWindow();
    w.tmrTBHandler->stop();
    w.commands().tmrTBHandler_Timer();
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    openPhoto(w, 60, 40);
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    emit w.cmdTool6->Click();
    openPhoto(w, 30, 20); // a photo that arrives while the tool is on leaves them grey
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.cmdPrint->isEnabled());
}

// A double-click on a tool button that opens a bar or a panel is one click: the bar shows.
TEST_F(CommandRoadsTest, ADoubleClickOnAToolButtonOpensItsBarOnce)
{
    MainWindow& w = loadMainWindow();
    w.show();
    openPhoto(w, 60, 40);
    const struct {
        asxToolButton* button;
        QWidget* bar;
    } tools[] = {{w.cmdTool2, w.FT1}, {w.cmdTool5, w.FT2}, {w.cmdTool7, w.hPager1},
                 {w.cmdTool8, w.FT3}, {w.cmdTool9, w.FT6}, {w.cmdTool10, w.hPager2}};
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.button->objectName().toStdString());
        // As the window system gives a double-click: press and release, then the second
        // press as a double-click, and its release.
        QTest::mouseClick(tool.button, Qt::LeftButton);
        QTest::mouseDClick(tool.button, Qt::LeftButton);
        QTest::mouseRelease(tool.button, Qt::LeftButton);
        EXPECT_TRUE(tool.bar->isVisibleTo(&w));
        emit w.cmdTool1->Click();
    }
    for (asxToolButton* button : w.toolButtons)
        EXPECT_TRUE(button->DoubleClickIsOneClick()) << button->objectName().toStdString();
}

// What the window shows of the commands' work, to tell whether a road acted.
struct Trace {
    qsizetype opened = 0;
    qsizetype messages = 0;
    qint64 photo = 0;
    int undo = 0;
    int redo = 0;
    QImage clipboardPicture;

    bool operator==(const Trace&) const = default;
};

// The commands of the main toolbar and their keys, in each state that changes their answer:
// a photo or none, steps to take or none, a picture on the clipboard, the red-eye tool on.
// Each road (a click on the lit or greyed button, the key) acts exactly when the timers
// light the button, and both agree with what the table says of the state, written out here.
TEST_F(CommandRoadsTest, EveryToolbarCommandsButtonKeyAndTimerAgree)
{
    using commandRights::Command;
    enum class State { NoPhoto, Photo, RedEye };
    struct Road {
        Command command;
        const char* name;
        const char* buttonKey; // its main toolbar button, "" for none
        int keyCode;           // 0 for none
        int shift;
        std::array<bool, 3> lit; // no photo, a photo with steps both ways, red-eye on
    };
    const Road roads[] = {
        {Command::Paste, "Paste", "keyPaste", 'V', 0, {true, true, false}},
        {Command::Copy, "Copy", "keyCopy", 'C', 0, {false, true, true}},
        {Command::Undo, "Undo", "keyUndo", 'Z', 0, {false, true, true}},
        {Command::Redo, "Redo", "keyRedo", 'Y', 0, {false, true, true}},
        {Command::Email, "E-mail", "keyEmail", 0, 0, {false, true, true}},
        {Command::SlideShow, "Slide show", "keySlideShow", 0, 0, {true, true, false}},
        {Command::Ideas, "Ideas", "keyIdeas", 0, 0, {true, true, true}},
        {Command::Help, "Help", "keyHelp", keyCodes::kF1, 0, {true, true, true}},
        {Command::Options, "Options", "", 'O', kCtrl | 1, {true, true, true}},
    };
    clipboard::useStoreForTests(true);
    writeSetting(Setting::EmailValue, QStringLiteral("1"));
    PrinterList::setProviderForTests([] { return printersOf(Printers::Present); });
    const QImage onClipboard = gradient(7, 5);

    const auto windowIn = [&](State state) -> MainWindow& {
        photoChanges::forgetPhoto(); // as the launcher does before each main window
        MainWindow& w = loadMainWindow();
        w.holders.txtDlgs = QStringLiteral("1");
        w.resize(1400, 900);
        w.show();
        if (state != State::NoPhoto) {
            for (const int width : {60, 50, 40, 30})
                openPhoto(w, width, 20);
            w.clipboardAndHistory().PerformUndo();
            w.clipboardAndHistory().PerformUndo();
        }
        ownPhotoFlags().gPhotoModified = false;
        if (state == State::RedEye)
            emit w.cmdTool6->Click();
        clipboard::setImage(onClipboard);
        recordWhatOpens();
        w.commands().tmrTBHandler_Timer();
        w.clipboardAndHistory().tmrClipboard_Timer();
        return w;
    };
    const auto traceOf = [&](MainWindow& w) {
        return Trace{opened.size(),
                     messages().size(),
                     w.picCanvas->Picture().cacheKey(),
                     w.picCanvas->history().undoCount(),
                     w.picCanvas->history().redoCount(),
                     clipboard::image().picture().convertToFormat(QImage::Format_RGB32)};
    };

    for (const State state : {State::NoPhoto, State::Photo, State::RedEye}) {
        const int column = static_cast<int>(state);
        SCOPED_TRACE(column);
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            const bool lit = road.lit[column];
            // The table says what this test writes out.
            {
                MainWindow& w = windowIn(state);
                EXPECT_EQ(commandRights::refusal(w.commandRightsParts(), road.command) == commandRights::Refusal::None, lit)
                    << "the table";
                if (*road.buttonKey) {
                    int index = w.Toolbar1->ButtonCount();
                    while (index > 0 && w.Toolbar1->ButtonKey(index) != QLatin1String(road.buttonKey))
                        --index;
                    ASSERT_GT(index, 0);
                    EXPECT_EQ(w.Toolbar1->ButtonEnabled(index), lit) << "the button after the timers' ticks";
                    const Trace before = traceOf(w);
                    QTest::mouseClick(w.Toolbar1, Qt::LeftButton, {}, w.Toolbar1->buttonRect(index).center());
                    EXPECT_EQ(traceOf(w) != before, lit) << "a click on the button";
                }
                MainWindow::unload();
                processEvents();
            }
            if (road.keyCode != 0) {
                MainWindow& w = windowIn(state);
                const Trace before = traceOf(w);
                w.commands().Form_KeyUp(road.keyCode, road.shift);
                EXPECT_EQ(traceOf(w) != before, lit) << "the key";
                MainWindow::unload();
                processEvents();
            }
        }
    }
    clipboard::useStoreForTests(false);
}

// Paste brings a new photo as Open does: while the red-eye tool holds Open, no road pastes,
// neither the button, nor V, nor a caller that goes straight to the clipboard's command,
// and the timer keeps the button grey however often it ticks.
TEST_F(CommandRoadsTest, NoRoadPastesWhileRedEyeHoldsTheCommands)
{
    clipboard::useStoreForTests(true);
    MainWindow& w = loadMainWindow();
    w.show();
    openPhoto(w, 60, 40);
    emit w.cmdTool6->Click();
    clipboard::setImage(gradient(30, 20));
    const QImage photo = w.picCanvas->Picture();
    for (int tick = 0; tick < 3; ++tick) {
        w.clipboardAndHistory().tmrClipboard_Timer();
        w.commands().tmrTBHandler_Timer();
    }
    EXPECT_FALSE(w.Toolbar1->ButtonEnabled(MainWindow::kPasteButton));
    QTest::mouseClick(w.Toolbar1, Qt::LeftButton, {}, w.Toolbar1->buttonRect(MainWindow::kPasteButton).center());
    w.commands().Form_KeyUp('V', 0);
    w.commands().Toolbar1_ButtonClick(MainWindow::kPasteButton, QStringLiteral("keyPaste"));
    w.clipboardAndHistory().PastePhoto();
    EXPECT_EQ(w.picCanvas->Picture(), photo);
    EXPECT_TRUE(w.photo().RDMode()) << "the red-eye panel is still on over the same photo";

    // The tool ends: Paste is lit again at once, and pastes.
    emit w.cmdTool1->Click();
    EXPECT_TRUE(w.Toolbar1->ButtonEnabled(MainWindow::kPasteButton));
    w.commands().Form_KeyUp('V', 0);
    EXPECT_EQ(w.picCanvas->Picture().size(), QSize(30, 20));
    clipboard::useStoreForTests(false);
}

// Which buttons of the tool column each tool greys while it is on, as the child sees them
// (1 lit, 0 grey; cmdTool1 to cmdTool11, then cmdCropCut), and that the table holds exactly
// those: a click that reaches a grey button by another road (a signal, a key) is refused.
TEST_F(CommandRoadsTest, EachToolGreysTheToolButtonsTheTableSaysItHolds)
{
    struct Tool {
        const char* name;
        void (*turnOn)(MainWindow& w);
        const char* lit;
    };
    const Tool tools[] = {
        {"arrow", [](MainWindow& w) { emit w.cmdTool1->Click(); }, "111111111111"},
        {"selection", [](MainWindow& w) { emit w.cmdTool2->Click(); }, "111111111111"},
        {"crop", [](MainWindow& w) { emit w.cmdTool3->Click(); }, "101000000000"},
        {"cut-out", [](MainWindow& w) { emit w.cmdCropCut->Click(); }, "100000000001"},
        {"resize by handles",
         [](MainWindow& w) {
             w.holders.txtResizeMode = QStringLiteral("0");
             emit w.cmdTool4->Click();
         },
         "100100000000"},
        {"resize by its page",
         [](MainWindow& w) {
             w.holders.txtResizeMode = QStringLiteral("1");
             emit w.cmdTool4->Click();
         },
         "100100000001"},
        {"rotation's bar", [](MainWindow& w) { emit w.cmdTool5->Click(); }, "111111111111"},
        {"free rotation",
         [](MainWindow& w) {
             emit w.cmdTool5->Click();
             w.FT2->ButtonClick(7, QStringLiteral("keyRotate4"));
         },
         "100000000000"},
        {"red-eye", [](MainWindow& w) { emit w.cmdTool6->Click(); }, "100000000000"},
        {"frames", [](MainWindow& w) { emit w.cmdTool7->Click(); }, "111111111111"},
        {"colour modes", [](MainWindow& w) { emit w.cmdTool8->Click(); }, "111111111111"},
        {"adjustments", [](MainWindow& w) { emit w.cmdTool9->Click(); }, "111111111111"},
        {"special effects", [](MainWindow& w) { emit w.cmdTool10->Click(); }, "111111111111"},
        {"colour focus", [](MainWindow& w) { emit w.cmdTool11->Click(); }, "100000000010"},
    };
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        MainWindow& w = loadMainWindow();
        w.show();
        openPhoto(w, 60, 40);
        tool.turnOn(w);
        w.commands().tmrTBHandler_Timer();
        w.clipboardAndHistory().tmrClipboard_Timer();
        QString lit;
        QString notHeld;
        for (std::size_t i = 0; i < w.toolButtons.size(); ++i) {
            // Their own state: the toolbar timer may hold the whole column grey for a tick.
            lit += w.toolButtons[i]->Enabled() ? QLatin1Char('1') : QLatin1Char('0');
            const auto command
                = static_cast<commandRights::Command>(static_cast<std::size_t>(commandRights::Command::ArrowTool) + i);
            notHeld += commandRights::refusal(w.commandRightsParts(), command) == commandRights::Refusal::HeldByTool
                ? QLatin1Char('0')
                : QLatin1Char('1');
        }
        EXPECT_EQ(lit.toStdString(), tool.lit) << "the buttons";
        EXPECT_EQ(notHeld.toStdString(), tool.lit) << "the table";
        MainWindow::unload();
        processEvents();
    }
}

// The ways of leaving the main window.
struct LeaveRoad {
    const char* name;
    void (*ask)(MainWindow& w);
};

void PrintTo(const LeaveRoad& road, std::ostream* out) { *out << road.name; }

const LeaveRoad kLeaveRoads[] = {
    {"CloseButton", [](MainWindow& w) { QTest::mouseClick(w.cmdExit, Qt::LeftButton); }},
    {"AltF4", [](MainWindow& w) { w.commands().Form_KeyUp(keyCodes::kF4, kAlt); }},
    {"WindowManagersClose",
     [](MainWindow& w) {
         QCloseEvent close;
         QCoreApplication::sendEvent(&w, &close);
     }},
};

class LeavingDuringWorkTest : public CommandRoadsTest, public testing::WithParamInterface<LeaveRoad> {};

// Asked while work holds the program, leaving waits for the work and then asks, once, as
// it does when nothing runs; every road the same.
TEST_P(LeavingDuringWorkTest, WaitsForTheWorkThenAsksOnce)
{
    MainWindow& w = loadMainWindow();
    w.show();
    openPhoto(w, 60, 40);
    ownPhotoFlags().gPhotoModified = false;
    QStringList asked;
    DialogRunner::setHandler([&asked](QWidget& window) {
        asked << window.objectName();
        if (auto* exit = qobject_cast<frmExit*>(&window))
            exit->cmdNo_Click();
    });
    {
        BusyGuard work;
        ASSERT_TRUE(work);
        GetParam().ask(w);
        GetParam().ask(w); // asked twice, asked once
        w.commands().tmrTBHandler_Timer();
        processEvents();
        EXPECT_TRUE(asked.isEmpty()) << "nothing while the work runs";
    }
    EXPECT_TRUE(asked.isEmpty()) << "not from inside the end of the work";
    w.commands().tmrTBHandler_Timer();
    processEvents();
    w.commands().tmrTBHandler_Timer();
    processEvents();
    EXPECT_EQ(asked, QStringList{QStringLiteral("frmExit")});
    EXPECT_EQ(MainWindow::loaded(), &w) << "No keeps the photo open";
}

INSTANTIATE_TEST_SUITE_P(Each, LeavingDuringWorkTest, testing::ValuesIn(kLeaveRoads),
                         [](const testing::TestParamInfo<LeaveRoad>& road) { return std::string(road.param.name); });

} // namespace
