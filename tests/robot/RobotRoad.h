#pragma once

#include "robot/driver/RobotSession.h"

#include <gtest/gtest.h>

// A road as a test: the session's steps, and a step that cannot go on stops the road (the
// steps after it would only report its consequences). A failure prints what was on the
// screen (the windows and their titles, the program's layout) and saves the screen as a
// PNG beside the test log (<build>/Testing/robot/<suite>.<test>.png). A check after which
// the road goes on reports through reportScreen or an EXPECT.
class RobotRoad : public ::testing::Test, public RobotSession {
protected:
    RobotRoad();

    void SetUp() override;
    void TearDown() override;

    // Records a failure with everything that was on the screen (saved once per test).
    void reportScreen(const QString& why);

    void stepFailed(const QString& why) override { reportScreen(why); }

private:
    static QString screenshotPath();

    bool m_screenReported = false;
};
