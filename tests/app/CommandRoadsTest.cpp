// A command of the main window means the same from every road that reaches it: its
// button, its key and the timer that greys its button agree on whether it may act; a tool
// button takes a child's double-click as one click; and leaving, whichever way it is
// asked, waits for work under way.
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/frmExit.h"
#include "canvas/PhotoDocument.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/devices/PrinterList.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/desktop/KeyCodes.h"
#include "canvas/PhotoFlags.h"
#include "shell/BusyGuard.h"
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
