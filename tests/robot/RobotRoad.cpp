/*
 * Gives each robot test a fresh start and a single screen report when it fails. SetUp deletes the
 * earlier screenshot and prepares the session, asserting if that fails. TearDown prints the screen
 * once for a failed test that has not yet reported, then stops the session. reportScreen adds a
 * non-fatal failure and shares m_screenReported with TearDown, so only the first report saves a
 * PNG.
 */
#include "robot/RobotRoad.h"

#include <QFile>

#include <iostream>

namespace {

QString testName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
    // Parameterised names hold slashes, so "Roads/PanelsInView.X/0" becomes
    // "Roads_PanelsInView.X_0" and stays a single file name.
    return name.replace(QLatin1Char('/'), QLatin1Char('_'));
}

} // namespace

RobotRoad::RobotRoad() : RobotSession(QStringLiteral(LUMENO_BUILD_DIR "/lumeno")) {}

QString RobotRoad::screenshotPath()
{
    return QStringLiteral(LUMENO_BUILD_DIR "/Testing/robot/") + testName() + QStringLiteral(".png");
}

void RobotRoad::SetUp()
{
    // A picture of an earlier run must not be taken for this one's.
    QFile::remove(screenshotPath());
    QString whyNot;
    ASSERT_TRUE(prepare(&whyNot)) << whyNot.toStdString();
}

void RobotRoad::TearDown()
{
    if (HasFailure() && !m_screenReported) {
        m_screenReported = true;
        std::cerr << describeScreen(screenshotPath()).toStdString();
    }
    stop();
}

void RobotRoad::reportScreen(const QString& why)
{
    const QString screen = describeScreen(m_screenReported ? QString() : screenshotPath());
    m_screenReported = true;
    ADD_FAILURE() << why.toStdString() << "\n" << screen.toStdString();
}
