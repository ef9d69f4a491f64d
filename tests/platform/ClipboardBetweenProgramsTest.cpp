#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>

namespace {

// Copying a whole photo in one program and pasting it in another, on an X display of the
// test's own, with the program's clipboard code on both sides.
class ClipboardBetweenProgramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString whyNot;
        ASSERT_TRUE(display.start(&whyNot)) << whyNot.toStdString();
    }

    void startPeer(QProcess& peer, const QStringList& arguments)
    {
        QProcessEnvironment environment = display.environment();
        // The X keyboard library reads its strings in a way strict string checks report;
        // the peers are tools of the test, their own leaks are not the program's.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("abort_on_error=1:detect_leaks=0"));
        peer.setProcessEnvironment(environment);
        peer.setProcessChannelMode(QProcess::SeparateChannels);
        peer.setReadChannel(QProcess::StandardOutput);
        peer.start(QStringLiteral(LUMENO_CLIPBOARD_PEER), arguments);
        peer.waitForStarted(30000);
    }

    static QStringList readLine(QProcess& peer, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!peer.canReadLine() && peer.state() == QProcess::Running && !deadline.hasExpired())
            peer.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        return QString::fromUtf8(peer.readLine()).simplified().split(QLatin1Char(' '));
    }

    PrivateDisplay display;
};

TEST_F(ClipboardBetweenProgramsTest, AWholePhotoPastesWholeWhileTheWindowKeepsPainting)
{
    QProcess copier;
    startPeer(copier, {QStringLiteral("copy"), QStringLiteral("6000"), QStringLiteral("4000")});
    const QStringList ready = readLine(copier, 120000);
    ASSERT_EQ(ready.size(), 2) << ready.join(' ').toStdString() << copier.readAllStandardError().toStdString();
    ASSERT_EQ(ready[0], QStringLiteral("ready"));

    QProcess paster;
    startPeer(paster, {QStringLiteral("paste")});
    ASSERT_TRUE(paster.waitForFinished(240000));
    const QStringList pasted = QString::fromUtf8(paster.readAllStandardOutput()).simplified().split(' ');
    ASSERT_EQ(pasted.size(), 6) << pasted.join(' ').toStdString();
    const std::string pasterErrors = paster.readAllStandardError().toStdString();
    EXPECT_EQ(pasted[1].toInt(), 6000) << "a thumbnail is no paste; " << pasted.join(QLatin1Char(' ')).toStdString() << pasterErrors;
    EXPECT_EQ(pasted[2].toInt(), 4000);
    EXPECT_EQ(pasted[3], ready[1]) << "every pixel as copied";
    EXPECT_GT(pasted[4].toInt(), 0) << "the pasting program's timers ran while the picture came";
    EXPECT_EQ(paster.exitCode(), 0);

    copier.kill();
    copier.waitForFinished(10000);
}

// The format sum is kept between changes; another program taking the clipboard, and the
// clipboard going with the program that held it, must still show at once.
TEST_F(ClipboardBetweenProgramsTest, TheFormatSumFollowsAnotherProgramTakingAndLeavingTheClipboard)
{
    QProcess watcher;
    startPeer(watcher, {QStringLiteral("watch")});
    EXPECT_EQ(readLine(watcher, 120000), QStringList({"sum", "0"}));

    QProcess copier;
    startPeer(copier, {QStringLiteral("copy"), QStringLiteral("40"), QStringLiteral("30")});
    ASSERT_EQ(readLine(copier, 120000).value(0), QStringLiteral("ready"));
    EXPECT_EQ(readLine(watcher, 120000), QStringList({"sum", "6"})) << "a picture and its BMP form";

    copier.kill();
    copier.waitForFinished(10000);
    EXPECT_EQ(readLine(watcher, 120000), QStringList({"sum", "0"})) << "nothing left to paste";

    watcher.kill();
    watcher.waitForFinished(10000);
}

} // namespace
