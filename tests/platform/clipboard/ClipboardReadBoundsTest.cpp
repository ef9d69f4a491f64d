#include "peers/PeerPictures.h"
#include "platform/AppError.h"
#include "platform/clipboard/X11Clipboard.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/files/ReadHooks.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>

#include <chrono>
#include <future>
#include <optional>
#include <stop_token>

namespace {

constexpr int kLongWaitMs = 240000;

// Another program's picture read over a real X display (the test's own), from a program
// that sends too much, or too slowly: every read ends, bounded in bytes and in time, and
// stops when its road asks.
class ClipboardReadBoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString whyNot;
        ASSERT_TRUE(display.start(&whyNot)) << whyNot.toStdString();
        x11Clipboard::useDisplayForTests(display.name().toLatin1());
    }

    void TearDown() override
    {
        sender.kill();
        sender.waitForFinished(10000);
        x11Clipboard::useDisplayForTests({});
    }

    // The sending program: a 64 x 64 PNG, then `zeros` zero bytes, in parts of `part`
    // bytes each `pauseMs` after the last was taken, announcing `announced` bytes.
    void startSender(qint64 zeros, qint64 part, int pauseMs, const QString& announced = QStringLiteral("all"))
    {
        QProcessEnvironment environment = display.environment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("abort_on_error=1:detect_leaks=0"));
        sender.setProcessEnvironment(environment);
        sender.start(QStringLiteral(LUMENO_CLIPBOARD_PEER),
                     {QStringLiteral("trickle"), QStringLiteral("64"), QStringLiteral("64"), QString::number(zeros),
                      QString::number(part), QString::number(pauseMs), announced});
        ASSERT_TRUE(sender.waitForStarted(30000));
        ASSERT_EQ(nextLine(), "ready") << sender.readAllStandardError().toStdString();
    }

    std::string nextLine()
    {
        const QDeadlineTimer deadline(kLongWaitMs);
        while (!sender.canReadLine() && sender.state() == QProcess::Running && !deadline.hasExpired())
            sender.waitForReadyRead(100);
        return QString::fromUtf8(sender.readLine()).simplified().toStdString();
    }

    // How many bytes the sender had sent when the reader gave up.
    qint64 bytesSentBeforeTheReaderWent()
    {
        const std::string gone = nextLine();
        EXPECT_EQ(gone.rfind("gone ", 0), 0u) << gone;
        return gone.size() > 5 ? std::stoll(gone.substr(5)) : -1;
    }

    // The refusal a read ends with ("" when it brings data, "stopped" for ReadStopped).
    static std::string refusalOf(const x11Clipboard::ReadBounds& bounds)
    {
        try {
            const std::optional<QByteArray> bytes = x11Clipboard::read("image/png", bounds);
            return bytes ? std::string() : "nothing";
        } catch (const AppError& refusal) {
            return refusal.description().toStdString();
        } catch (const ReadStopped&) {
            return "stopped";
        }
    }

    PrivateDisplay display;
    QProcess sender;
};

// Sound data comes whole through the bounds: the picture, the zeros after it kept.
TEST_F(ClipboardReadBoundsTest, DataWithinTheBoundsComesWhole)
{
    startSender(3 << 20, 256 << 10, 0);
    const std::optional<QByteArray> bytes = x11Clipboard::read("image/png", {});
    ASSERT_TRUE(bytes);
    EXPECT_GT(bytes->size(), 3 << 20);
    EXPECT_EQ(peerPictures::digest(pictureGate::admit(*bytes, imageFiles::FileType::Png).picture()),
              peerPictures::digest(peerPictures::gradient(64, 64)));
}

// More bytes than a file may have are refused as a file's are: at once when the sender
// announces them, else as soon as they come; nothing past the limit is taken. A small
// limit stands in for the real one where the sender does not say how much comes.
TEST_F(ClipboardReadBoundsTest, DataBeyondTheLimitInBytesIsRefused)
{
    {
        SCOPED_TRACE("announced: 1.3 GB against the real limit");
        startSender(1'300'000'000, 4 << 20, 0);
        EXPECT_EQ(refusalOf({}), "is too large");
        EXPECT_EQ(nextLine(), "sending");
        EXPECT_LE(bytesSentBeforeTheReaderWent(), 4 << 20) << "refused on the announcement: one part at most";
        sender.kill();
        sender.waitForFinished(10000);
    }
    {
        SCOPED_TRACE("announced as small, sent beyond the limit");
        startSender(8 << 20, 64 << 10, 0, QStringLiteral("1000"));
        x11Clipboard::ReadBounds bounds;
        bounds.byteLimit = 1 << 20;
        EXPECT_EQ(refusalOf(bounds), "is too large");
        EXPECT_EQ(nextLine(), "sending");
        EXPECT_LE(bytesSentBeforeTheReaderWent(), (1 << 20) + (64 << 10) * 2) << "no part taken past the limit";
    }
}

// A sender that gives a byte now and then, each well within the silence a busy program
// may keep, holds the read no longer than its time limit; a road that stops the read
// ends it at once, whatever its limits.
TEST_F(ClipboardReadBoundsTest, ASlowTransferEndsAtItsTimeLimitOrWhenStopped)
{
    startSender(0, 1, 20000);
    x11Clipboard::ReadBounds bounds;
    bounds.transferMs = 2000;
    EXPECT_EQ(refusalOf(bounds), "did not come whole within 2 seconds");
    EXPECT_EQ(nextLine(), "sending");
    EXPECT_LE(bytesSentBeforeTheReaderWent(), 1);

    std::stop_source stop;
    bounds.transferMs = 3600000;
    bounds.silenceMs = 3600000;
    bounds.stop = stop.get_token();
    std::future<std::string> read = std::async(std::launch::async, [&bounds] { return refusalOf(bounds); });
    EXPECT_EQ(nextLine(), "sending") << "the read waits for its first part";
    stop.request_stop();
    ASSERT_EQ(read.wait_for(std::chrono::milliseconds(kLongWaitMs)), std::future_status::ready);
    EXPECT_EQ(read.get(), "stopped");
}

} // namespace
