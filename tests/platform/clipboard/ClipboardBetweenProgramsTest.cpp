#include "peers/PeerPictures.h"
#include "platform/image/files/ImageFiles.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr int kLongWaitMs = 240000; // a whole photo on a machine busy with other work

// Copying a whole photo in one program and pasting it in another, on an X display of the
// test's own, with the program's clipboard code on both sides or another program
// (xclip) on one.
class ClipboardBetweenProgramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString whyNot;
        ASSERT_TRUE(display.start(&whyNot)) << whyNot.toStdString();
    }

    enum class Logged { No, Parts };
    enum class DisplayFrom { Environment, CommandLine };

    void startPeer(QProcess& peer, QStringList arguments, Logged logged = Logged::No,
                   DisplayFrom from = DisplayFrom::Environment)
    {
        QProcessEnvironment environment = display.environment();
        if (from == DisplayFrom::CommandLine) {
            // DISPLAY names no display at all: only Qt knows where the windows are.
            environment.remove(QStringLiteral("DISPLAY"));
            arguments << QStringLiteral("-display") << display.name();
        }
        // The X keyboard library reads its strings in a way strict string checks report;
        // the peers are tools of the test, their own leaks are not the program's.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("abort_on_error=1:detect_leaks=0"));
        if (logged == Logged::Parts)
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("lumeno.clipboard.debug=true"));
        peer.setProcessEnvironment(environment);
        peer.setProcessChannelMode(QProcess::SeparateChannels);
        peer.setReadChannel(QProcess::StandardOutput);
        peer.start(QStringLiteral(LUMENO_CLIPBOARD_PEER), arguments);
        peer.waitForStarted(30000);
    }

    // The next line on the peer's current channel; empty when it ended first.
    static QString readLine(QProcess& peer, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!peer.canReadLine() && peer.state() == QProcess::Running && !deadline.hasExpired())
            peer.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        return QString::fromUtf8(peer.readLine()).simplified();
    }

    // Starts the copying program with the whole photo on the clipboard; the digest of its
    // pixels, or empty when it never became ready.
    QByteArray startCopier(QProcess& copier, Logged logged = Logged::No)
    {
        startPeer(copier, {QStringLiteral("copy"), QString::number(kWidth), QString::number(kHeight)}, logged);
        const QStringList ready = readLine(copier, kLongWaitMs).split(QLatin1Char(' '));
        if (ready.size() != 2 || ready[0] != QLatin1String("ready"))
            return {};
        return ready[1].toLatin1();
    }

    // What both programs said on their error channels: which side stalled, if one did.
    static std::string said(QProcess& copier, QProcess* paster = nullptr)
    {
        std::string text = "\n--- the copying program said:\n" + copier.readAllStandardError().toStdString();
        if (paster)
            text += "\n--- the pasting program said:\n" + paster->readAllStandardError().toStdString();
        return text;
    }

    static constexpr int kWidth = 6000;
    static constexpr int kHeight = 4000;
    PrivateDisplay display;
};

TEST_F(ClipboardBetweenProgramsTest, AWholePhotoPastesWholeWhileTheWindowKeepsPainting)
{
    QProcess copier;
    const QByteArray copied = startCopier(copier);
    ASSERT_FALSE(copied.isEmpty()) << said(copier);

    QProcess paster;
    startPeer(paster, {QStringLiteral("paste")});
    ASSERT_TRUE(paster.waitForFinished(kLongWaitMs)) << said(copier, &paster);
    const QStringList pasted = QString::fromUtf8(paster.readAllStandardOutput()).simplified().split(' ');
    ASSERT_EQ(pasted.size(), 6) << pasted.join(' ').toStdString() << said(copier, &paster);
    EXPECT_EQ(pasted[1].toInt(), kWidth) << "a thumbnail is no paste; " << said(copier, &paster);
    EXPECT_EQ(pasted[2].toInt(), kHeight);
    EXPECT_EQ(pasted[3].toLatin1(), copied) << "every pixel as copied";
    EXPECT_GT(pasted[4].toInt(), 0) << "the pasting program's timers ran while the picture came";
    EXPECT_EQ(paster.exitCode(), 0);

    copier.kill();
    copier.waitForFinished(10000);
}

TEST_F(ClipboardBetweenProgramsTest, APasterThatStandsStillMidTransferStillGetsTheWholePhoto)
{
    QProcess copier;
    const QByteArray copied = startCopier(copier, Logged::Parts);
    ASSERT_FALSE(copied.isEmpty()) << said(copier);

    QProcess paster;
    startPeer(paster, {QStringLiteral("paste")});
    // Mid-transfer: the copying program has sent a few parts.
    copier.setReadChannel(QProcess::StandardError);
    QByteArray log;
    const QDeadlineTimer deadline(kLongWaitMs);
    while (!log.contains("Sent part 3 ") && paster.state() == QProcess::Running && !deadline.hasExpired()) {
        copier.waitForReadyRead(100);
        log += copier.readAll();
    }
    ASSERT_TRUE(log.contains("Sent part 3 "))
        << "no third part while the paste ran; " << log.toStdString() << said(copier, &paster);

    // The stall itself: the pasting program is not run at all for 3 s, as on a machine
    // busy with other work.
    ::kill(static_cast<pid_t>(paster.processId()), SIGSTOP);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ::kill(static_cast<pid_t>(paster.processId()), SIGCONT);

    ASSERT_TRUE(paster.waitForFinished(kLongWaitMs)) << said(copier, &paster);
    const QStringList pasted = QString::fromUtf8(paster.readAllStandardOutput()).simplified().split(' ');
    ASSERT_EQ(pasted.size(), 6) << pasted.join(' ').toStdString() << said(copier, &paster);
    EXPECT_EQ(pasted[1].toInt(), kWidth) << said(copier, &paster);
    EXPECT_EQ(pasted[3].toLatin1(), copied) << "every pixel as copied";

    copier.kill();
    copier.waitForFinished(10000);
}

TEST_F(ClipboardBetweenProgramsTest, OtherProgramsGetTheWholePhotoAsPngOrBmp)
{
    QProcess copier;
    const QByteArray copied = startCopier(copier);
    ASSERT_FALSE(copied.isEmpty()) << said(copier);

    // Both types are offered the moment the copy is made, before any is encoded.
    const PrivateDisplay::Run targets
        = display.run(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", "TARGETS", "-o"});
    ASSERT_TRUE(targets.finished) << said(copier);
    const QList<QByteArray> offered = targets.output.split('\n');
    EXPECT_TRUE(offered.contains("image/png")) << targets.output.toStdString() << targets.errors.toStdString();
    EXPECT_TRUE(offered.contains("image/bmp")) << targets.output.toStdString();

    for (const char* type : {"image/png", "image/bmp"}) {
        const PrivateDisplay::Run paste
            = display.run(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", type, "-o"}, kLongWaitMs);
        ASSERT_TRUE(paste.finished) << type << said(copier);
        EXPECT_EQ(paste.exitCode, 0) << type << paste.errors.toStdString();
        const QImage picture = QImage::fromData(paste.output);
        EXPECT_EQ(picture.size(), QSize(kWidth, kHeight)) << type << ": " << paste.output.size() << " bytes";
        EXPECT_EQ(peerPictures::digest(picture), copied) << type << ": every pixel as copied";
    }

    copier.kill();
    copier.waitForFinished(10000);
}

TEST_F(ClipboardBetweenProgramsTest, AnotherProgramsPngOrBmpPastesWhole)
{
    const QImage picture = peerPictures::gradient(1500, 1000);
    QTemporaryDir folder;
    const struct {
        const char* type;
        const char* file;
    } cases[] = {{"image/png", "offered.png"}, {"image/bmp", "offered.bmp"}};
    for (const auto& c : cases) {
        const QString file = folder.filePath(QLatin1String(c.file));
        imageFiles::write(picture, file);
        QProcess xclip;
        xclip.setProcessEnvironment(display.environment());
        // In the foreground, offering the file until it is killed.
        xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-quiet", "-t", c.type, "-i", file});
        ASSERT_TRUE(xclip.waitForStarted(30000));
        const QDeadlineTimer deadline(kLongWaitMs);
        while (
            !display.run(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", "TARGETS", "-o"}).output.contains(c.type)
            && !deadline.hasExpired() && xclip.state() == QProcess::Running)
            xclip.waitForFinished(50);
        ASSERT_EQ(xclip.state(), QProcess::Running) << xclip.readAllStandardError().toStdString();

        QProcess paster;
        startPeer(paster, {QStringLiteral("paste")});
        ASSERT_TRUE(paster.waitForFinished(kLongWaitMs)) << c.type;
        const QStringList pasted = QString::fromUtf8(paster.readAllStandardOutput()).simplified().split(' ');
        ASSERT_EQ(pasted.size(), 6) << c.type << paster.readAllStandardError().toStdString();
        EXPECT_EQ(pasted[1].toInt(), 1500) << c.type;
        EXPECT_EQ(pasted[3].toLatin1(), peerPictures::digest(picture)) << c.type;
        xclip.kill();
        xclip.waitForFinished(10000);
    }
}

// The format sum is kept between changes; every change of hands must still show at once,
// in the program that copied as in another that watches.
TEST_F(ClipboardBetweenProgramsTest, TheFormatSumFollowsTheClipboardChangingHands)
{
    QProcess watcher;
    startPeer(watcher, {QStringLiteral("watch")});
    EXPECT_EQ(readLine(watcher, 120000).toStdString(), "sum 0");

    QProcess copier;
    startPeer(copier, {QStringLiteral("copy"), QStringLiteral("40"), QStringLiteral("30")});
    ASSERT_TRUE(readLine(copier, 120000).startsWith(QLatin1String("ready ")));
    EXPECT_EQ(readLine(copier, 120000).toStdString(), "sum 6") << "its own picture, PNG and BMP";
    EXPECT_EQ(readLine(watcher, 120000).toStdString(), "sum 6") << "a picture and its BMP form";

    // Another program copies words: the copier's own offer ends.
    QProcess xclip;
    xclip.setProcessEnvironment(display.environment());
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-quiet", "-i"});
    ASSERT_TRUE(xclip.waitForStarted(30000));
    xclip.write("words");
    // Written now: no event loop runs for xclip while the peers are read.
    xclip.waitForBytesWritten(30000);
    xclip.closeWriteChannel();
    EXPECT_EQ(readLine(copier, 120000).toStdString(), "sum 1") << "the words, no longer its picture";
    EXPECT_EQ(readLine(watcher, 120000).toStdString(), "sum 1");
    xclip.kill();
    xclip.waitForFinished(10000);
    EXPECT_EQ(readLine(copier, 120000).toStdString(), "sum 0");
    EXPECT_EQ(readLine(watcher, 120000).toStdString(), "sum 0") << "the clipboard went with xclip";

    QProcess second;
    startPeer(second, {QStringLiteral("copy"), QStringLiteral("40"), QStringLiteral("30")});
    ASSERT_TRUE(readLine(second, 120000).startsWith(QLatin1String("ready ")));
    EXPECT_EQ(readLine(watcher, 120000).toStdString(), "sum 6");
    second.kill();
    second.waitForFinished(10000);
    EXPECT_EQ(readLine(watcher, 120000).toStdString(), "sum 0") << "nothing left to paste";

    for (QProcess* peer : {&watcher, &copier}) {
        peer->kill();
        peer->waitForFinished(10000);
    }
}

// Qt takes its display from -display before DISPLAY; the clipboard's own connections
// must go where the windows are.
TEST_F(ClipboardBetweenProgramsTest, BothSidesUseTheDisplayGivenOnTheCommandLine)
{
    QProcess copier;
    startPeer(copier, {QStringLiteral("copy"), QStringLiteral("40"), QStringLiteral("30")}, Logged::No,
              DisplayFrom::CommandLine);
    const QStringList ready = readLine(copier, 120000).split(QLatin1Char(' '));
    ASSERT_EQ(ready.value(0).toStdString(), "ready") << said(copier);
    const PrivateDisplay::Run targets
        = display.run(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", "TARGETS", "-o"});
    EXPECT_TRUE(targets.output.split('\n').contains("image/png"))
        << "offered by the program's own owner; " << targets.output.toStdString();

    QProcess paster;
    startPeer(paster, {QStringLiteral("paste")}, Logged::No, DisplayFrom::CommandLine);
    ASSERT_TRUE(paster.waitForFinished(kLongWaitMs)) << said(copier, &paster);
    const QStringList pasted = QString::fromUtf8(paster.readAllStandardOutput()).simplified().split(' ');
    ASSERT_EQ(pasted.size(), 6) << pasted.join(' ').toStdString() << said(copier, &paster);
    EXPECT_EQ(pasted[1].toInt(), 40) << said(copier, &paster);
    EXPECT_EQ(pasted[3].toStdString(), ready.value(1).toStdString()) << "every pixel as copied";

    copier.kill();
    copier.waitForFinished(10000);
}

} // namespace
