#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

// Long enough for a machine busy with several test runs at once: a condition that holds
// soon ends the wait at once, so only a failing test waits this long.
inline constexpr int kEventuallyMs = 60000;

// Waits, with the events running, until `condition` holds, at most `timeoutMs`: for
// ASSERT_TRUE and EXPECT_TRUE. QtTest's QTRY_ and QVERIFY macros report to QtTest, which
// GoogleTest does not hear: a wait that ran out there ended the test early, as a pass.
inline ::testing::AssertionResult eventually(const std::function<bool()>& condition, int timeoutMs = kEventuallyMs)
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still not so after " << timeoutMs << " ms";
}
