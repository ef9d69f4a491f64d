/*
 * Tests connectGuarded and connectGuardedUntrapped. Both connect a signal to a receiver's handler,
 * skip the handler while a BusyGuard is held, and otherwise pass on the signal's arguments. A
 * handler connected with connectGuarded that throws gets the error box. One connected with
 * connectGuardedUntrapped lets the exception leave the emit. A handler taking no arguments can be
 * connected to a timer's timeout.
 */
#include "platform/controls/asxToolbar.h"
#include "shell/BusyGuard.h"
#include "shell/GuardedHandler.h"
#include "support/LumenoTest.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <stdexcept>

namespace {

class GuardedHandlerTest : public LumenoTest {};

using Bar = asxToolbar; // a signal with arguments: ButtonClick(index, key)

class Receiver : public QObject {
public:
    void onButton(int index, const QString& key)
    {
        ++calls;
        lastIndex = index;
        lastKey = key;
    }
    void onTimer() { ++calls; }
    void failing() { throw std::runtime_error("disk on fire"); }

    int calls = 0;
    int lastIndex = 0;
    QString lastKey;
};

TEST_F(GuardedHandlerTest, RefusedWhileBusyAndGivenTheSignalsArgumentsOtherwise)
{
    Bar bar;
    Receiver trapped, untrapped;
    connectGuarded(&bar, &Bar::ButtonClick, &trapped, &Receiver::onButton, nullptr);
    connectGuardedUntrapped(&bar, &Bar::ButtonClick, &untrapped, &Receiver::onButton);
    {
        BusyGuard work;
        // Emitted while a BusyGuard is held, so neither receiver may run.
        emit bar.ButtonClick(3, QStringLiteral("keySqr"));
    }
    EXPECT_EQ(trapped.calls + untrapped.calls, 0) << "nothing runs while other work holds the program";
    // With the guard gone, both receivers get index 5 and key "keyLasso" unchanged.
    emit bar.ButtonClick(5, QStringLiteral("keyLasso"));
    for (const Receiver* r : {&trapped, &untrapped}) {
        EXPECT_EQ(r->calls, 1);
        EXPECT_EQ(r->lastIndex, 5);
        EXPECT_EQ(r->lastKey, QStringLiteral("keyLasso"));
    }
}

TEST_F(GuardedHandlerTest, TheTrappedFormShowsTheErrorTheOtherLetsItGo)
{
    Bar bar;
    Receiver receiver;
    // failing takes none of ButtonClick's two arguments, yet it connects, and its runtime_error
    // becomes one box with the exception's text.
    connectGuarded(&bar, &Bar::ButtonClick, &receiver, &Receiver::failing, nullptr);
    emit bar.ButtonClick(0, QString());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("disk on fire"));

    Bar otherBar;
    connectGuardedUntrapped(&otherBar, &Bar::ButtonClick, &receiver,
                            [&receiver](int, const QString&) { receiver.failing(); });
    // In the untrapped form the exception leaves emit itself, and no second box is added.
    EXPECT_THROW(emit otherBar.ButtonClick(1, QString()), std::runtime_error);
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(GuardedHandlerTest, AHandlerWithoutArgumentsTakesATimersTimeout)
{
    Receiver receiver;
    QTimer timer;
    connectGuarded(&timer, &QTimer::timeout, &receiver, &Receiver::onTimer, nullptr);
    timer.setSingleShot(true);
    timer.start(0);
    // Up to 100 rounds of event processing, each at most 10 ms, ending as soon as the single-shot
    // timeout has reached the handler.
    for (int tries = 0; tries < 100 && receiver.calls == 0; ++tries)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(receiver.calls, 1);
}

} // namespace
