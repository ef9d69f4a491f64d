#include "platform/AppError.h"
#include "platform/threads/WorkOffUiThread.h"
#include "support/ThreadStartRefusal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <stop_token>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Opened by one thread, waited for by another; shared, so work left behind may hold it.
struct Gate {
    std::mutex lock;
    std::condition_variable_any changed;
    bool open = false;

    void openIt()
    {
        const std::lock_guard guard(lock);
        open = true;
        changed.notify_all();
    }
    // Until open, or until `stop` is asked for; true when open.
    bool waitOpen(std::stop_token stop = {})
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, stop, 60s, [this] { return open; });
    }
};

// The program leaving from inside a wait: every event loop ends. Afterwards the process
// can run event loops again, as a program's main loop would start over.
void afterTheProgramLeft()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST(WorkOffUiThreadTest, TheCallingThreadKeepsRunningTimersAndGetsTheErrorBack)
{
    // The work cannot finish before a timer of the calling thread has fired.
    auto timerFired = std::make_shared<Gate>();
    QTimer::singleShot(0, [timerFired] { timerFired->openIt(); });
    bool sawTimer = false;
    runOffUiThread([&] { sawTimer = timerFired->waitOpen(); });
    EXPECT_TRUE(sawTimer);

    EXPECT_THROW(runOffUiThread([] { throw AppError(ErrorNumber::FileNotFound, QStringLiteral("gone")); }), AppError);
}

TEST(BackgroundTaskTest, WhatTheWorkReturnsOrThrowsComesBackAndItsEndIsHeardOnTheOwnersThread)
{
    struct Case {
        const char* name;
        std::function<int()> work;
        int value;       // when nothing is thrown
        int errorNumber; // AppError's number; -1 for std::bad_alloc; 0 for nothing thrown
    };
    const Case cases[] = {
        {"value", [] { return 42; }, 42, 0},
        {"program error", []() -> int { throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("damaged")); }, 0,
         ErrorNumber::InvalidPicture},
        {"no memory", []() -> int { throw std::bad_alloc(); }, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QObject owner;
        BackgroundTask<int> task;
        int heard = 0;
        bool heardOnOwnersThread = false;
        task.whenFinished(&owner, [&] {
            ++heard;
            heardOnOwnersThread = QThread::currentThread() == owner.thread();
        });
        task.start(c.work);
        ASSERT_TRUE(QTest::qWaitFor([&] { return heard > 0; }, 30000));
        EXPECT_EQ(heard, 1);
        EXPECT_TRUE(heardOnOwnersThread);
        ASSERT_TRUE(task.isFinished());
        try {
            EXPECT_EQ(task.take(), c.value);
            EXPECT_EQ(c.errorNumber, 0);
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), c.errorNumber);
            EXPECT_EQ(error.description(), QStringLiteral("damaged"));
        } catch (const std::bad_alloc&) {
            EXPECT_EQ(c.errorNumber, -1);
        }
        EXPECT_FALSE(task.hasWork()) << "taken: the task is free again";
    }
}

TEST(BackgroundTaskTest, TheOwnerGoingStopsItsWorkAndWaitsForIt)
{
    // The work runs until asked to stop, then writes to what its owner holds.
    std::vector<int> ownersData;
    auto started = std::make_shared<Gate>();
    auto task = std::make_unique<BackgroundTask<void>>();
    task->start([&ownersData, started](std::stop_token stop) {
        started->openIt();
        Gate never;
        never.waitOpen(stop);
        ownersData.push_back(1);
    });
    ASSERT_TRUE(started->waitOpen());
    task.reset();
    EXPECT_EQ(ownersData.size(), 1u) << "the work had ended when its task went";

    // A work that ended just before its task went is not heard of afterwards.
    QObject owner;
    int heard = 0;
    task = std::make_unique<BackgroundTask<void>>();
    task->whenFinished(&owner, [&] { ++heard; });
    task->start([] {});
    task->wait();
    task.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, 0);
}

// A thread the system will not start (no room for its stack under an address-space limit)
// is memory that ran short: std::bad_alloc, as a refused allocation, never the system's
// "Resource temporarily unavailable"; nothing waits for a work that never began, and the
// task starts again once there is room.
TEST(BackgroundTaskTest, AThreadThatCannotStartIsMemoryThatRanShort)
{
    BackgroundTask<int> task;
    {
        const ThreadStartRefusal noThreads;
        EXPECT_THROW(task.start([] { return 1; }), std::bad_alloc);
        EXPECT_FALSE(task.hasWork());
        EXPECT_TRUE(task.waitWithEvents(QDeadlineTimer(60000))) << "no wait for a work that never began";
        EXPECT_THROW(runShowingProgress<int>([](std::stop_token, const std::function<void(int)>&) { return 2; }, [](int) {}),
                     std::bad_alloc);
    }
    task.start([] { return 3; });
    ASSERT_TRUE(task.waitWithEvents(QDeadlineTimer(60000)));
    EXPECT_EQ(task.takeOutcome().take(), 3);
}

TEST(BackgroundTaskTest, AWaitWithEventsEndsWhenTheWorkEndsOrAtItsDeadline)
{
    // The window's timer opens the gate the work waits for: the wait ran the window's
    // events and woke when the work ended.
    auto gate = std::make_shared<Gate>();
    BackgroundTask<bool> task;
    task.start([gate] { return gate->waitOpen(); });
    QTimer::singleShot(20, [gate] { gate->openIt(); });
    EXPECT_TRUE(task.waitWithEvents());
    EXPECT_TRUE(task.take());

    // A call that does not come back in time is left behind: asked to stop, it ends on its
    // own, holding only what it shares.
    auto stuck = std::make_shared<Gate>();
    auto sawStop = std::make_shared<std::atomic<bool>>(false);
    task.start([stuck, sawStop](std::stop_token stop) {
        const bool opened = stuck->waitOpen(stop);
        *sawStop = stop.stop_requested();
        return opened;
    });
    EXPECT_FALSE(task.waitWithEvents(QDeadlineTimer(50)));
    task.leaveBehind();
    EXPECT_FALSE(task.hasWork());
    EXPECT_TRUE(QTest::qWaitFor([] { return workOffUiThread::callsLeftBehind() == 0; }, 30000));
    EXPECT_TRUE(*sawStop);
}

// Work that reports how far it has come: the waiting thread hears the reports (the latest
// at each ring) and nothing else of the work, and gets its result or error back.
TEST(RunShowingProgressTest, ReportsAreHeardOnTheWaitingThreadAndTheResultComesBack)
{
    QThread* const waiting = QThread::currentThread();
    std::vector<int> heard;
    std::atomic<int> heardCount{0};
    bool heardElsewhere = false;
    const auto listen = [&](int percent) {
        heard.push_back(percent);
        heardElsewhere = heardElsewhere || QThread::currentThread() != waiting;
        ++heardCount;
    };
    // Each report waits until the one before it was heard, so none is folded into the next.
    const int result = runShowingProgress<int>(
        [&heardCount](std::stop_token, const std::function<void(int)>& report) {
            for (int percent : {10, 50, 90}) {
                const int before = heardCount;
                report(percent);
                const auto limit = std::chrono::steady_clock::now() + 30s;
                while (heardCount == before && std::chrono::steady_clock::now() < limit)
                    std::this_thread::yield();
            }
            return 7;
        },
        listen);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(heard, (std::vector<int>{10, 50, 90}));
    EXPECT_FALSE(heardElsewhere);

    EXPECT_THROW(runShowingProgress<int>([](std::stop_token, const std::function<void(int)>&)
                                             -> int { throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("no room")); },
                                         listen),
                 AppError);
}

TEST(RunShowingProgressTest, AListenerThatThrowsOrTheProgramLeavingAsksTheWorkToStop)
{
    // The listener's error comes back once the work, asked to stop, has ended.
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    EXPECT_THROW(runShowingProgress<int>(
                     [stopped](std::stop_token stop, const std::function<void(int)>& report) {
                         report(1);
                         Gate never;
                         never.waitOpen(stop);
                         *stopped = stop.stop_requested();
                         return 0;
                     },
                     [](int) { throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("no room")); }),
                 AppError);
    EXPECT_TRUE(*stopped);

    // The program leaves during the wait: the work is asked to stop, and what it returns
    // comes back.
    *stopped = false;
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    const int result = runShowingProgress<int>(
        [stopped](std::stop_token stop, const std::function<void(int)>&) {
            Gate never;
            never.waitOpen(stop);
            *stopped = stop.stop_requested();
            return 3;
        },
        {});
    EXPECT_EQ(result, 3);
    EXPECT_TRUE(*stopped);
    afterTheProgramLeft();
}

TEST(EventWaitTest, WakesForWhatItWaitsForAndEndsWhenTheProgramLeaves)
{
    EventWait wait;
    QTimer signal;
    signal.setSingleShot(true);
    QObject::connect(&signal, &QTimer::timeout, &wait, &EventWait::wake);
    bool fired = false;
    QObject::connect(&signal, &QTimer::timeout, [&] { fired = true; });
    signal.start(10);
    EXPECT_TRUE(wait.until([&] { return fired; }));
    EXPECT_FALSE(wait.until([] { return false; }, QDeadlineTimer(30)));

    // A wait for work that never ends still ends when the program leaves.
    QTimer::singleShot(10, [] { QCoreApplication::exit(0); });
    EXPECT_FALSE(wait.until([] { return false; }));
    afterTheProgramLeft();
}

} // namespace
