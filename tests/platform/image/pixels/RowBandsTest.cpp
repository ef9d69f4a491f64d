// The program's one parallel loop: every band once, the calling thread told in order, errors
// and stops carried back, and loops inside loops on one pool.
#include "platform/image/pixels/RowBands.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Band edges: count 1000 with size 37 gives 0, 37, ..., 999, 1000, that is 27 bands, the last of
// one unit.
std::vector<int> edgesOf(int count, int bandSize)
{
    std::vector<int> edges;
    for (int at = 0; at < count; at += bandSize)
        edges.push_back(at);
    edges.push_back(count);
    return edges;
}

struct CrewCase {
    const char* name;
    int threads;
    bool ownPool;
};

// The last case passes its own four-thread pool; the others pass no pool.
const CrewCase kCrews[] = {{"the calling thread alone", 1, false},
                           {"two threads", 2, false},
                           {"one per core", 0, false},
                           {"a pool of its own", 4, true}};

TEST(RowBandsTest, EveryUnitRunsOnceAndTheCallingThreadHearsTheBandsInOrder)
{
    for (const CrewCase& c : kCrews) {
        SCOPED_TRACE(c.name);
        // Built for every case but handed to runBands only where ownPool is set.
        QThreadPool own;
        own.setMaxThreadCount(4);
        const std::vector<int> edges = edgesOf(1000, 37);
        const int bands = int(edges.size()) - 1;
        // Atomic counters because bands may run on several threads at once.
        std::vector<std::atomic<int>> runs(1000);
        std::vector<int> heard;
        QThread* const caller = QThread::currentThread();
        bool heardElsewhere = false;
        rowBands::runBands(
            edges,
            [&](int begin, int end) {
                for (int unit = begin; unit < end; ++unit)
                    ++runs[std::size_t(unit)];
            },
            [&](int ended) {
                heard.push_back(ended);
                heardElsewhere = heardElsewhere || QThread::currentThread() != caller;
            },
            rowBands::Crew{.pool = c.ownPool ? &own : nullptr, .threads = c.threads, .stop = {}});
        for (int unit = 0; unit < 1000; ++unit)
            ASSERT_EQ(runs[std::size_t(unit)].load(), 1) << unit;
        EXPECT_FALSE(heardElsewhere) << "told on the calling thread";
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), bands);
        for (std::size_t i = 1; i < heard.size(); ++i)
            EXPECT_LT(heard[i - 1], heard[i]);
        // With the calling thread alone, every band is reported as it ends.
        if (c.threads == 1) {
            EXPECT_EQ(int(heard.size()), bands) << "one band after the other, each told";
        }
    }
}

TEST(RowBandsTest, WhatABandOrTheListenerThrowsComesBackOnceNoBandRuns)
{
    for (const CrewCase& c : kCrews) {
        for (const bool fromListener : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (fromListener ? ", listener" : ", band"));
            // One unit per band, so begin is also the band's index.
            const std::vector<int> edges = edgesOf(64, 1);
            std::atomic<int> started{0};
            std::atomic<int> running{0};
            std::atomic<bool> thrown{false};
            std::atomic<int> startedAfterTheThrow{0};
            const auto work = [&](int begin, int) {
                ++running;
                // Counts any band that starts once a throw has already happened.
                if (thrown)
                    ++startedAfterTheThrow;
                ++started;
                if (!fromListener && begin == 3) {
                    thrown = true;
                    --running;
                    throw std::runtime_error("band");
                }
                --running;
            };
            const auto listener = [&](int ended) {
                // Throws once, on the first report of at least three ended bands.
                if (fromListener && ended >= 3 && !thrown) {
                    thrown = true;
                    throw std::runtime_error("listener");
                }
            };
            EXPECT_THROW(
                rowBands::runBands(edges, work, listener, rowBands::Crew{.pool = nullptr, .threads = c.threads, .stop = {}}),
                std::runtime_error);
            // Zero means runBands waited for the bands already under way before passing the
            // exception on.
            EXPECT_EQ(running.load(), 0) << "the bands under way had ended";
            if (c.threads == 1) {
                EXPECT_EQ(startedAfterTheThrow.load(), 0) << "no band starts after it";
                // On one thread: bands 0 to 3 start before band 3 throws; for the listener, its
                // throw after the third band ended leaves 3 started.
                EXPECT_EQ(started.load(), fromListener ? 3 : 4);
            }
        }
    }
}

TEST(RowBandsTest, ALoopAskedToStopStartsNoFurtherBandAndSaysSo)
{
    for (const CrewCase& c : kCrews) {
        SCOPED_TRACE(c.name);
        std::stop_source stop;
        std::atomic<int> started{0};
        EXPECT_THROW(rowBands::runBands(
                         edgesOf(256, 1),
                         [&](int begin, int) {
                             ++started;
                             // On one thread bands 0, 1 and 2 start, then the stop is seen before
                             // band 3 and Stopped is thrown.
                             if (begin == 2)
                                 stop.request_stop();
                         },
                         {}, rowBands::Crew{.pool = nullptr, .threads = c.threads, .stop = stop.get_token()}),
                     rowBands::Stopped);
        EXPECT_LT(started.load(), 256);
        if (c.threads == 1) {
            EXPECT_EQ(started.load(), 3);
        }
    }
    // Asked once every band had run: the work is whole, nothing is thrown.
    std::stop_source late;
    // The stop is asked for only in the report that the fourth and last band has ended, so no
    // Stopped follows.
    rowBands::runBands(
        edgesOf(4, 1), [](int, int) {},
        [&](int ended) {
            if (ended == 4)
                late.request_stop();
        },
        rowBands::Crew{.pool = nullptr, .threads = 1, .stop = late.get_token()});
}

// Every thread of a small pool runs a band that runs a loop of its own on the same pool:
// the inner loops find no idle thread, and their callers do the work themselves instead
// of waiting for one.
TEST(RowBandsTest, LoopsInsideBandsOfALoopOnTheSamePoolFinish)
{
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    std::atomic<int> units{0};
    // Eight outer bands each run 10 inner bands of 10 units on the same two-thread pool: 8 x 100 =
    // 800 units.
    rowBands::runBands(
        edgesOf(8, 1),
        [&](int, int) {
            rowBands::runBands(
                edgesOf(100, 10),
                [&](int begin, int end) {
                    for (int unit = begin; unit < end; ++unit)
                        ++units;
                },
                {}, rowBands::Crew{.pool = &pool, .threads = 3, .stop = {}});
        },
        {}, rowBands::Crew{.pool = &pool, .threads = 3, .stop = {}});
    EXPECT_EQ(units.load(), 800);
}

TEST(RowBandsTest, RowsAreSplitWhereTheResultAllowsAndProgressStaysBelowOneHundred)
{
    // 3000 x 2000 is large enough to be split; 10 x 10 checks a small picture.
    for (const auto& [rows, columns] : {std::pair{3000, 2000}, std::pair{10, 10}}) {
        SCOPED_TRACE(rows);
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(rows));
        std::vector<int> percents;
        const auto work = [&](int first, int end) {
            for (int row = first; row < end; ++row)
                ++runs[std::size_t(row)];
        };
        const auto progress = [&](int percent) { percents.push_back(percent); };
        // run picks its own split and runFixed is given 64; each visits every row once, hence the
        // count of 2.
        rowBands::run(rows, columns, work, progress);
        rowBands::runFixed(rows, columns, 64, work, progress);
        for (int row = 0; row < rows; ++row)
            ASSERT_EQ(runs[std::size_t(row)].load(), 2) << row;
        for (int percent : percents) {
            EXPECT_GE(percent, 0);
            EXPECT_LT(percent, 100);
        }
    }
}

} // namespace
