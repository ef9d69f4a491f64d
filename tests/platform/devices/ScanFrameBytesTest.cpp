#include "platform/devices/ScanFrameBytes.h"

#include "support/LumenoTest.h"

#include <cstring>

namespace {

using ScanFrameBytesTest = LumenoTest;

// Sends `lines` lines of `bytesPerLine` bytes, each line's bytes its number, in reads of
// `chunk` bytes at most; false once the frame refuses more.
bool send(ScanFrameBytes& frame, int lines, int bytesPerLine, int chunk)
{
    const qint64 total = qint64(lines) * bytesPerLine;
    for (qint64 sent = 0; sent < total;) {
        const int count = int(std::min<qint64>({chunk, frame.roomSize(), total - sent}));
        char* room = frame.room();
        for (int i = 0; i < count; ++i)
            room[i] = char((sent + i) / bytesPerLine);
        sent += count;
        if (!frame.took(count))
            return false;
    }
    return true;
}

// A device that sends more lines than it announced grows nothing: the frame keeps the
// lines announced, the first ones, and drops the rest as they come.
TEST_F(ScanFrameBytesTest, LinesPastTheAnnouncedHeightAreDropped)
{
    ScanFrameBytes frame(100, 100, 10);
    ASSERT_TRUE(send(frame, 5000, 100, 4096));
    EXPECT_EQ(frame.filled(), 1000);
    EXPECT_EQ(frame.percent(), 100);
    const QByteArray bytes = frame.take();
    ASSERT_EQ(bytes.size(), 1000);
    EXPECT_EQ(bytes.at(0), 0);
    EXPECT_EQ(bytes.at(999), 9) << "the last line kept is the tenth";
}

// A device that does not tell its height grows the frame as it sends, until the picture
// would be beyond the program's limit.
TEST_F(ScanFrameBytesTest, AnUnknownHeightGrowsUntilThePictureWouldBeTooLarge)
{
    ScanFrameBytes few(50, 50, -1);
    ASSERT_TRUE(send(few, 30, 50, 7));
    EXPECT_EQ(few.percent(), -1);
    EXPECT_EQ(few.take().size(), 1500);

    // 1 bit a pixel: a line of a million pixels is 125 000 bytes, so the limit of pixels
    // is reached after a few hundred lines without much memory.
    const int wide = 1'000'000;
    ScanFrameBytes endless(wide, wide / 8, -1);
    EXPECT_FALSE(send(endless, 100'000, wide / 8, 1 << 18));
    EXPECT_LT(endless.filled(), qint64(400) * (wide / 8));
}

} // namespace
