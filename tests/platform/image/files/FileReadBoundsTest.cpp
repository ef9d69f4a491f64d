#include "platform/AppError.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/files/PictureGateSteps.h"

#include "support/LumenoTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs `read` on a thread of its own and gives whether it ended in time. A read that does
// not end (a FIFO nobody writes, /dev/zero read for ever) cannot be stopped from outside,
// so the test program ends there rather than hang or take all memory.
bool endsInTime(const std::function<void()>& read)
{
    std::packaged_task<void()> task(read);
    std::future<void> done = task.get_future();
    std::thread(std::move(task)).detach();
    if (done.wait_for(60s) == std::future_status::ready) {
        done.get();
        return true;
    }
    std::fprintf(stderr, "a read of a file that is no regular file did not end\n");
    std::_Exit(EXIT_FAILURE);
}

class FileReadBoundsTest : public LumenoTest {
protected:
    QString fifo(const QString& name)
    {
        const QString path = QDir(tempRoot()).filePath(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    QString link(const QString& name, const QString& target)
    {
        const QString path = QDir(tempRoot()).filePath(name);
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }
};

// A device, a FIFO or a link to one is refused before it is opened, with a sentence a
// person understands, by the read, the quick look and the size probe alike.
TEST_F(FileReadBoundsTest, OnlyARegularFileIsReadAsAPicture)
{
    const QString pipe = fifo(QStringLiteral("pipe.jpg"));
    for (const QString& path : {pipe, link(QStringLiteral("zero.jpg"), QStringLiteral("/dev/zero")),
                                link(QStringLiteral("linked-pipe.png"), pipe)}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(endsInTime([&path] {
            try {
                pictureGate::admitFile(path);
                ADD_FAILURE() << "read";
            } catch (const AppError& error) {
                EXPECT_EQ(error.number(), ErrorNumber::InvalidPicture);
                EXPECT_EQ(error.description(), QStringLiteral("is not a picture file but a device, a pipe or a socket"));
            }
        }));
        EXPECT_TRUE(endsInTime([&path] { EXPECT_TRUE(pictureGate::quickLook(path, QSize(100, 100)).picture.isNull()); }));
        EXPECT_TRUE(endsInTime([&path] { EXPECT_FALSE(pictureGate::sizeOfFile(path)); }));
    }
}

// The limit in bytes holds for the bytes really read, whatever size the file system gives:
// a file under /proc says it holds 0 bytes. A small limit stands in for the real one.
TEST_F(FileReadBoundsTest, AFileIsReadOnlyUpToTheLimitInBytes)
{
    const QString photo = writeFile(QDir(tempRoot()).filePath(QStringLiteral("photo.jpg")), QByteArray(100, 'x'));
    EXPECT_EQ(pictureGate::fileBytes(photo, {}, 100), QByteArray(100, 'x')) << "a file at the limit is read whole";

    // A photo-sized file, read into memory the read asks huge pages for, comes whole.
    QByteArray large(5 * 1024 * 1024 + 123, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 + i / 4096);
    const QString big = writeFile(QDir(tempRoot()).filePath(QStringLiteral("big.jpg")), large);
    EXPECT_TRUE(pictureGate::fileBytes(big, {}) == large);

    const QString saysEmpty = QStringLiteral("/proc/self/status");
    ASSERT_EQ(QFileInfo(saysEmpty).size(), 0);
    ASSERT_GT(pictureGate::fileBytes(saysEmpty, {}).size(), 10);
    for (const QString& path : {photo, saysEmpty}) {
        SCOPED_TRACE(path.toStdString());
        try {
            pictureGate::fileBytes(path, {}, 10);
            ADD_FAILURE() << "read past the limit";
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::OutOfMemory);
            EXPECT_EQ(error.description(), QStringLiteral("is too large"));
        }
    }
}

// A read no longer wanted ends with ReadStopped, and never as a refusal.
TEST_F(FileReadBoundsTest, AReadAskedToStopEnds)
{
    const QString photo = writeFile(QDir(tempRoot()).filePath(QStringLiteral("photo.jpg")), QByteArray(100, 'x'));
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(pictureGate::fileBytes(photo, stop.get_token()), ReadStopped);
}

} // namespace
