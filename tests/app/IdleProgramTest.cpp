// The real program with a photo open and nobody using it, watched from outside the process:
// its timers tick ten times a second, but once the window has settled nothing reaches the X
// server and no file is looked at.
#include "support/LumenoTest.h"
#include "support/PrivateDisplay.h"
#include "support/ProgramTrace.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <optional>

namespace {

class IdleProgramTest : public LumenoTest {
protected:
    void TearDown() override
    {
        // The program first: strace, killed, would leave it running.
        if (!m_traceFile.isEmpty())
            if (const qint64 pid = ProgramTrace(m_traceFile).tracedPid(); pid > 0)
                ::kill(pid_t(pid), SIGKILL);
        if (m_program.state() != QProcess::NotRunning && !m_program.waitForFinished(30000)) {
            m_program.kill();
            m_program.waitForFinished(30000);
        }
        LumenoTest::TearDown();
    }

    // Starts the program under strace with `photo` on its command line, and waits until it
    // reports the photo painted sharp.
    void startTraced(const QProcessEnvironment& display, const QString& photo, const QString& traceFile)
    {
        m_traceFile = traceFile;
        const QString install = tempRoot() + QStringLiteral("/lumeno");
        QString whyNot;
        ASSERT_TRUE(makeInstallation(install, QStringLiteral(LUMENO_BUILD_DIR),
                                     "[Welcome]\r\nShow=0\r\n[Display Message]\r\nValue=0\r\n", &whyNot))
            << whyNot.toStdString();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty()) << "strace is not installed";

        QProcessEnvironment environment = display;
        environment.insert(QStringLiteral("LUMENO_REPORT_PHOTO_PAINT"), QStringLiteral("1"));
        // The print system is asked once at the start; never the machine's own.
        environment.insert(QStringLiteral("CUPS_SERVER"), tempRoot() + QStringLiteral("/no-cups.sock"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("abort_on_error=1:detect_leaks=0"));
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(QStringLiteral("strace"),
                        ProgramTrace::straceArguments(traceFile) << install + QStringLiteral("/lumeno") << photo);
        ASSERT_TRUE(m_program.waitForStarted(30000)) << m_program.errorString().toStdString();

        const QDeadlineTimer deadline(240000);
        bool sharp = false;
        while (!sharp && m_program.state() == QProcess::Running && !deadline.hasExpired()) {
            m_program.waitForReadyRead(1000);
            while (m_program.canReadLine())
                sharp = sharp || m_program.readLine().trimmed() == "photo painted sharp";
        }
        ASSERT_TRUE(sharp) << "the program never showed its photo";
    }

    QProcess m_program; // strace, with the program under it
    QString m_traceFile;
};

TEST_F(IdleProgramTest, AnIdleWindowMakesNoRequestToTheXServerAndNoFileSystemCall)
{
    PrivateDisplay display;
    QString whyNot;
    ASSERT_TRUE(display.start(&whyNot)) << whyNot.toStdString();
    const QString photo = tempRoot() + QStringLiteral("/photo.jpg");
    QImage picture(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    ASSERT_TRUE(picture.save(photo, "JPG", 90));
    const QString traceFile = tempRoot() + QStringLiteral("/trace.txt");
    startTraced(display.environment(), photo, traceFile);
    if (HasFatalFailure())
        return;

    // The start's own work (the printers asked once, the scanner search, the first asking
    // of the clipboard and the settings) ends by itself; then the window is idle.
    ProgramTrace trace(traceFile);
    const std::optional<double> settled = trace.quietFor(1.0, 120000);
    const double now = ProgramTrace::now();
    ASSERT_TRUE(settled) << "the window never fell idle; in its last second: "
                         << trace.between(now - 1.0, now).describe().toStdString();

    // A few seconds of idle ticks, measured as they pass.
    constexpr double kIdleSeconds = 5.0;
    while (ProgramTrace::now() < *settled + kIdleSeconds + 0.5)
        QThread::msleep(100);
    const ProgramTrace::Counts idle = trace.between(*settled, *settled + kIdleSeconds);
    EXPECT_EQ(idle.xWrites, 0) << idle.describe().toStdString();
    EXPECT_EQ(idle.fileCalls, 0) << idle.describe().toStdString();
    EXPECT_EQ(m_program.state(), QProcess::Running) << "the program is still there";
}

} // namespace
