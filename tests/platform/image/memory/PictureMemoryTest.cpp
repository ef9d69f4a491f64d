#include "platform/image/memory/PictureMemory.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cstring>

namespace {

// Above the size from which pictures get memory of their own (mapped, kept when freed):
// 9 MB of pixels in 10 MiB of memory.
const QSize kLarge(2048, 1100);
constexpr std::size_t kLargeMapped = std::size_t(10) << 20;

// Starts from nothing kept and no ceiling, whatever an earlier test left. Running short of
// memory (giveBackForRoom) is for the rest of the process: these tests rely on each test
// being run as its own process, as CTest runs them.
class PictureMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pictureMemory::setMappedCeilingForTests(0);
        pictureMemory::releaseKeptBuffers();
    }
    void TearDown() override
    {
        pictureMemory::setMappedCeilingForTests(0);
        pictureMemory::releaseKeptBuffers();
    }
};

TEST_F(PictureMemoryTest, SizesItCannotMakeGiveNullAndCountNothing)
{
    struct Case {
        const char* name;
        QSize size;
        QImage::Format format;
    };
    const Case cases[] = {
        {"empty", QSize(0, 10), QImage::Format_RGB32},
        {"negative", QSize(-5, 10), QImage::Format_RGB32},
        {"no format", QSize(10, 10), QImage::Format_Invalid},
        {"rows past what a picture may hold", QSize(1 << 30, 2), QImage::Format_RGB32},
        {"more rows than a picture may hold", QSize(20000, 30000), QImage::Format_RGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = pictureMemory::statistics();
        EXPECT_TRUE(pictureMemory::allocate(c.size, c.format).isNull());
        EXPECT_EQ(pictureMemory::statistics().pictures, before.pictures);
        EXPECT_EQ(pictureMemory::statistics().bytes, before.bytes);
    }
}

TEST_F(PictureMemoryTest, PicturesAreLaidOutAsQImageLaysThemOut)
{
    for (const QSize size : {QSize(3, 5), kLarge}) {
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_Indexed8}) {
            const QImage picture = pictureMemory::allocate(size, format);
            const QImage reference(size, format);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.size(), size);
            EXPECT_EQ(picture.format(), format);
            EXPECT_EQ(picture.bytesPerLine(), reference.bytesPerLine());
        }
    }
}

TEST_F(PictureMemoryTest, NoMoreIsMappedThanTheCeilingAndAFreedBufferServesTheNext)
{
    const std::uint64_t mappedBefore = pictureMemory::statistics().mapped;
    pictureMemory::setMappedCeilingForTests(mappedBefore + kLargeMapped);

    QImage first = pictureMemory::allocate(kLarge, QImage::Format_RGB32);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(pictureMemory::statistics().mapped, mappedBefore + kLargeMapped);

    const auto beforeRefusal = pictureMemory::statistics();
    EXPECT_TRUE(pictureMemory::allocate(kLarge, QImage::Format_RGB32).isNull()) << "past the ceiling";
    const auto afterRefusal = pictureMemory::statistics();
    EXPECT_EQ(afterRefusal.pictures, beforeRefusal.pictures) << "a refusal hands nothing out";
    EXPECT_EQ(afterRefusal.bytes, beforeRefusal.bytes);
    EXPECT_EQ(afterRefusal.mapped, mappedBefore + kLargeMapped) << "nor keeps any memory";

    first = QImage();
    EXPECT_EQ(pictureMemory::statistics().mapped, mappedBefore + kLargeMapped) << "the freed buffer is kept";
    const QImage second = pictureMemory::allocate(kLarge, QImage::Format_RGB32);
    ASSERT_FALSE(second.isNull()) << "the kept buffer needs no new memory";
    EXPECT_EQ(pictureMemory::statistics().reused, afterRefusal.reused + 1);
    EXPECT_EQ(pictureMemory::statistics().pictures, afterRefusal.pictures + 1);
}

TEST_F(PictureMemoryTest, ReleasingKeptBuffersGivesTheirMemoryBack)
{
    const std::uint64_t mappedBefore = pictureMemory::statistics().mapped;
    QImage picture = pictureMemory::allocate(kLarge, QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    picture = QImage();
    // The freed buffer, and perhaps a spare made meanwhile for the next picture.
    EXPECT_GE(pictureMemory::releaseKeptBuffers(), kLargeMapped);
    EXPECT_EQ(pictureMemory::statistics().mapped, mappedBefore);
    EXPECT_EQ(pictureMemory::releaseKeptBuffers(), 0u) << "nothing is left to give back";
}

TEST_F(PictureMemoryTest, AReusedBufferAskedClearedReadsAsZero)
{
    QImage used = pictureMemory::allocate(kLarge, QImage::Format_RGB32);
    ASSERT_FALSE(used.isNull());
    pictureMemory::releaseKeptBuffers(); // so the buffer freed next is the only one kept
    used.fill(0xFFFFFFFFu);
    used = QImage();

    const auto before = pictureMemory::statistics();
    const QImage cleared = pictureMemory::allocate(kLarge, QImage::Format_RGB32, pictureMemory::Pages::ClearedAsWritten);
    ASSERT_FALSE(cleared.isNull());
    ASSERT_EQ(pictureMemory::statistics().reused, before.reused + 1) << "the used buffer came back";
    for (int y = 0; y < cleared.height(); ++y) {
        const uchar* row = cleared.constScanLine(y);
        for (qsizetype x = 0; x < cleared.bytesPerLine(); ++x)
            ASSERT_EQ(row[x], 0) << "row " << y << ", byte " << x;
    }
}

TEST_F(PictureMemoryTest, CopiesAreDeepAndKeepColoursAndResolution)
{
    for (const QSize size : {QSize(7, 3), QSize(4100, 2100)}) {
        QImage original(size, QImage::Format_Indexed8);
        original.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)});
        for (int y = 0; y < size.height(); ++y)
            std::memset(original.scanLine(y), y % 3, static_cast<std::size_t>(size.width()));
        original.setDotsPerMeterX(5905);
        original.setDotsPerMeterY(2835);

        QImage copy = pictureMemory::copyOf(original);
        ASSERT_FALSE(copy.isNull());
        EXPECT_EQ(copy, original);
        EXPECT_EQ(copy.colorTable(), original.colorTable());
        EXPECT_EQ(copy.dotsPerMeterX(), 5905);
        EXPECT_EQ(copy.dotsPerMeterY(), 2835);
        copy.setPixel(0, 0, 2);
        EXPECT_EQ(original.pixelIndex(0, 0), 0) << "the copy is the copy's own";
    }
    EXPECT_TRUE(pictureMemory::copyOf(QImage()).isNull());
}

// Short of memory, nothing is kept any more: a freed picture's memory goes straight back.
// It stays so for the rest of the process, which this test has to itself.
TEST_F(PictureMemoryTest, AfterGivingBackForRoomFreedPicturesAreNotKept)
{
    const std::uint64_t mappedBefore = pictureMemory::statistics().mapped;
    QImage picture = pictureMemory::allocate(kLarge, QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    picture = QImage();
    EXPECT_GE(pictureMemory::giveBackForRoom(), kLargeMapped);
    EXPECT_EQ(pictureMemory::statistics().mapped, mappedBefore);

    picture = pictureMemory::allocate(kLarge, QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    picture = QImage();
    EXPECT_EQ(pictureMemory::statistics().mapped, mappedBefore) << "neither the picture nor a spare is kept";
    EXPECT_EQ(pictureMemory::giveBackForRoom(), 0u);
}

TEST_F(PictureMemoryTest, NoSpareIsMadeWhileAWaitIsHeldAndTheOneAskedForComesWhenItGoes)
{
    QImage picture;
    {
        const pictureMemory::SparesWait read;
        {
            const pictureMemory::SparesWait another; // waits nest: the last one decides
            picture = pictureMemory::allocate(kLarge, QImage::Format_RGB32);
            ASSERT_FALSE(picture.isNull());
        }
        // A spare under way is waited for and given back here: there is none.
        EXPECT_EQ(pictureMemory::releaseKeptBuffers(), 0u) << "no spare is made beside the read";
    }
    EXPECT_EQ(pictureMemory::releaseKeptBuffers(), kLargeMapped) << "the spare asked for is made once the wait goes";

    // Without a wait, the spare is begun as before.
    const QImage next = pictureMemory::allocate(kLarge, QImage::Format_RGB32);
    ASSERT_FALSE(next.isNull());
    EXPECT_EQ(pictureMemory::releaseKeptBuffers(), kLargeMapped);
}

} // namespace
