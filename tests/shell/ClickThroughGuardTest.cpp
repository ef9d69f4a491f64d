// Input given as a window appears or goes: the second click of a double-click whose first
// click closed a window, onto what appeared or onto what lay under it, or a second Enter,
// goes nowhere; input the person could have meant for what they see still acts. The events carry the window system's time stamps, as the
// application delivers them (through its notify, where the guard sits).
#include "platform/controls/asxToolButton.h"
#include "shell/ClickThroughGuard.h"
#include "support/LumenoTest.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

namespace {

// Far beyond the stamps other tests of the program gave, so each case starts afresh.
quint64 g_nextStart = 4'000'000'000ULL;

// A question whose button closes it and brings up the next window, whose own button
// lies where the pointer is.
struct TwoWindows {
    TwoWindows()
    {
        for (QWidget* window : {&question, &next, &beside}) {
            window->setWindowFlag(Qt::Window);
            window->resize(200, 100);
        }
        answer = new asxToolButton(&question);
        help = new asxToolButton(&next);
        other = new asxToolButton(&beside);
        for (asxToolButton* button : {answer, help, other})
            button->setGeometry(10, 10, 80, 40);
        QObject::connect(answer, &asxToolButton::Click, &question, [this] {
            question.hide();
            next.show();
        });
        beside.show();
        question.show();
    }

    QWidget question;
    QWidget next;
    QWidget beside; // on the screen all along
    asxToolButton* answer = nullptr;
    asxToolButton* help = nullptr;
    asxToolButton* other = nullptr;
};

void deliver(QWidget* target, QEvent& event)
{
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(target, &event);
}

void mouse(QWidget* target, QEvent::Type type, quint64 stamp)
{
    const QPointF at(20, 20);
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    event.setTimestamp(stamp);
    deliver(target, event);
}

void click(QWidget* target, quint64 stamp, QEvent::Type press = QEvent::MouseButtonPress)
{
    mouse(target, press, stamp);
    mouse(target, QEvent::MouseButtonRelease, stamp + 5);
}

void key(QWidget* target, int code, quint64 stamp, const QString& text = {})
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, code, Qt::NoModifier, text);
        event.setTimestamp(type == QEvent::KeyPress ? stamp : stamp + 5);
        deliver(target, event);
    }
}

using ClickThroughGuardTest = LumenoTest;

TEST_F(ClickThroughGuardTest, TheSecondClickOfADoubleClickThatClosesAWindowActsOnNothingBelow)
{
    const quint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    enum Onto { NewWindow, WindowUnder };
    const struct {
        const char* how;
        quint64 after; // the second press, after the first
        QEvent::Type press;
        Onto onto;
        bool acts;
    } cases[] = {
        {"a double-click", 60, QEvent::MouseButtonDblClick, NewWindow, false},
        {"a second click just after", interval - 1, QEvent::MouseButtonPress, NewWindow, false},
        {"a click once the window could be seen", interval, QEvent::MouseButtonPress, NewWindow, true},
        {"a double-click onto the window that lay under the one closed", 60, QEvent::MouseButtonDblClick, WindowUnder,
         false},
        {"a second click just after onto the window under", interval - 1, QEvent::MouseButtonPress, WindowUnder, false},
        {"a click on the window under once it could be seen", interval, QEvent::MouseButtonPress, WindowUnder, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TwoWindows windows;
        QSignalSpy answered(windows.answer, &asxToolButton::Click);
        QSignalSpy helped(windows.help, &asxToolButton::Click);
        QSignalSpy beside(windows.other, &asxToolButton::Click);
        const quint64 start = g_nextStart += 100'000;
        click(windows.answer, start);
        ASSERT_EQ(answered.count(), 1);
        ASSERT_TRUE(windows.next.isVisible());
        click(c.onto == NewWindow ? windows.help : windows.other, start + c.after, c.press);
        EXPECT_EQ((c.onto == NewWindow ? helped : beside).count(), c.acts ? 1 : 0);
        // Seen, the window takes the next click.
        click(windows.help, start + c.after + interval);
        EXPECT_EQ(helped.count(), c.onto == NewWindow && c.acts ? 2 : 1);
    }
}

// Nothing came or went: a quick second click on another window is the person's own.
TEST_F(ClickThroughGuardTest, AQuickClickOnAnotherWindowActsWhenNoWindowCameOrWent)
{
    const quint64 start = g_nextStart += 100'000;
    TwoWindows windows;
    QSignalSpy answered(windows.answer, &asxToolButton::Click);
    QSignalSpy beside(windows.other, &asxToolButton::Click);
    click(windows.other, start);
    click(windows.answer, start + 60);
    EXPECT_EQ(beside.count(), 1);
    EXPECT_EQ(answered.count(), 1);
}

// A quick triple click: the third press comes long after the first but just after the
// refused second, so it is still the tail of the same gesture and goes nowhere.
TEST_F(ClickThroughGuardTest, EachClickOfAQuickSeriesIsJudgedAgainstTheOneBefore)
{
    const quint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const quint64 apart = interval * 3 / 4;
    for (const bool ontoNewWindow : {true, false}) {
        SCOPED_TRACE(ontoNewWindow ? "onto the window that appeared" : "onto the window under");
        const quint64 start = g_nextStart += 100'000;
        TwoWindows windows;
        asxToolButton* below = ontoNewWindow ? windows.help : windows.other;
        QSignalSpy clicked(below, &asxToolButton::Click);
        click(windows.answer, start);
        click(below, start + apart);
        click(below, start + 2 * apart);
        click(below, start + 3 * apart);
        EXPECT_EQ(clicked.count(), 0);
        click(below, start + 3 * apart + interval);
        EXPECT_EQ(clicked.count(), 1) << "a click after a pause acts";
    }
}

TEST_F(ClickThroughGuardTest, ASecondEnterWaitsButTypingDoesNot)
{
    const quint64 start = g_nextStart += 100'000;
    TwoWindows windows;
    auto* name = new QLineEdit(&windows.next);
    name->move(10, 60);
    QSignalSpy answered(windows.answer, &asxToolButton::Click);
    QSignalSpy helped(windows.help, &asxToolButton::Click);
    key(windows.answer, Qt::Key_Return, start); // Enter presses the focused button
    ASSERT_EQ(answered.count(), 1);
    key(windows.help, Qt::Key_Return, start + 80);
    EXPECT_EQ(helped.count(), 0) << "the second Enter of two";
    key(name, Qt::Key_A, start + 120, QStringLiteral("a"));
    EXPECT_EQ(name->text(), QStringLiteral("a")) << "typing into the new window is let through";
    // A key that comes without the window system's stamp is not judged.
    TwoWindows again;
    QSignalSpy answeredAgain(again.answer, &asxToolButton::Click);
    QSignalSpy helpedAgain(again.help, &asxToolButton::Click);
    key(again.answer, Qt::Key_Return, 0);
    key(again.help, Qt::Key_Return, 0);
    EXPECT_EQ(answeredAgain.count() + helpedAgain.count(), 2);
}

} // namespace
