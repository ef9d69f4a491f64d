#include "platform/image/memory/PictureMemory.h"

#include "platform/image/pixels/RowBands.h"
#include "platform/threads/WorkOffUiThread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace pictureMemory {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this, ordinary allocation is as quick and wastes nothing on rounding.
constexpr std::size_t kLargePicture = std::size_t(8) << 20;
// Kept buffers: enough for a photo and an effect's result, not so many that a child's
// machine runs short.
constexpr std::size_t kKeptBuffers = 2;
constexpr std::size_t kKeptBytesLimit = std::size_t(512) << 20;

struct Buffer {
    void* data = nullptr;
    std::size_t length = 0; // a multiple of kHugePage
};

struct Keeper {
    std::mutex mutex;
    std::vector<Buffer> kept; // oldest first
    std::size_t keptBytes = 0;
    bool memoryShort = false; // nothing is kept and no spare made any more
    bool preparing = false;   // a spare is being made in the background
    std::size_t preparingLength = 0;
    std::condition_variable spareDone;
};

Keeper& keeper()
{
    static Keeper* const instance = new Keeper; // outlives every picture freed at exit
    return *instance;
}

std::atomic<std::uint64_t> g_mapped{0};
std::atomic<std::size_t> g_mappedCeiling{0};

void unmap(void* data, std::size_t length)
{
    munmap(data, length);
    g_mapped -= length;
}

std::atomic<std::uint64_t> g_pictures{0};
std::atomic<std::uint64_t> g_bytes{0};
std::atomic<std::uint64_t> g_reused{0};

// 2 MiB-aligned anonymous memory: mapped with a huge page's slack and trimmed, so the
// kernel can back it with huge pages from the first touch.
void* mapAligned(std::size_t length)
{
    const std::size_t ceiling = g_mappedCeiling.load();
    if (ceiling > 0 && g_mapped.load() + length > ceiling)
        return nullptr;
    const std::size_t mapped = length + kHugePage;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t(kHugePage) - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    const std::size_t tail = (start + mapped) - (aligned + length);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE); // a hint; failure is harmless
#endif
    g_mapped += length;
    return reinterpret_cast<void*>(aligned);
}

// The first touch of fresh memory is where its cost lies (the kernel clears every page it
// hands out). Touching the pages on all cores at once, before the picture is handed out,
// spreads that cost instead of leaving it to whoever writes the picture row by row.
void touchPages(void* data, std::size_t length)
{
    constexpr std::size_t kPage = 4096;
    auto* bytes = static_cast<volatile unsigned char*>(data);
    const int chunks = static_cast<int>(length / kHugePage);
    rowBands::run(chunks, int(kHugePage / kPage), [bytes](int first, int end) {
        for (std::size_t at = std::size_t(first) * kHugePage; at < std::size_t(end) * kHugePage; at += kPage)
            bytes[at] = 0;
    });
}

Buffer takeKept(std::size_t length)
{
    Keeper& k = keeper();
    std::unique_lock lock(k.mutex);
    // A spare of this size half made is sooner finished than a new one begun.
    k.spareDone.wait(lock, [&] { return !k.preparing || k.preparingLength != length; });
    for (auto it = k.kept.begin(); it != k.kept.end(); ++it)
        if (it->length == length) {
            const Buffer found = *it;
            k.kept.erase(it);
            k.keptBytes -= found.length;
            return found;
        }
    return {};
}

// Puts a buffer among the kept ones, giving back to the system what is over the limits.
void keep(const Buffer& freed)
{
    std::vector<Buffer> dropped;
    {
        Keeper& k = keeper();
        std::lock_guard lock(k.mutex);
        if (freed.length <= kKeptBytesLimit && !k.memoryShort) {
            k.kept.push_back(freed);
            k.keptBytes += freed.length;
        } else {
            dropped.push_back(freed);
        }
        while (k.kept.size() > kKeptBuffers || k.keptBytes > kKeptBytesLimit) {
            dropped.push_back(k.kept.front());
            k.keptBytes -= k.kept.front().length;
            k.kept.erase(k.kept.begin());
        }
    }
    for (const Buffer& gone : dropped)
        unmap(gone.data, gone.length);
}

void release(void* info)
{
    auto* buffer = static_cast<Buffer*>(info);
    const Buffer freed = *buffer;
    delete buffer;
    keep(freed);
}

// Makes the spares below, one at a time, and waits at the program's end for the one under
// way. Its task is started under g_spareStart, never twice at once, and never once it goes.
std::mutex g_spareStart;
bool g_sparesEnded = false;            // under g_spareStart
int g_sparesWaits = 0;                 // under g_spareStart: SparesWait objects held
std::size_t g_spareAskedMeanwhile = 0; // under g_spareStart: the largest spare asked for

struct SpareMaker {
    BackgroundTask<void> task;
    ~SpareMaker()
    {
        const std::lock_guard starting(g_spareStart);
        g_sparesEnded = true;
    }
};

// Every edit of a photo makes a new picture while the undo history keeps the old one, so
// an edit after an edit needs fresh memory of the same size. Clearing its pages costs
// the kernel as much as the edit itself on some machines; a spare made in the background
// right after one is handed out takes that cost off the next edit's click.
void prepareSpare(std::size_t length)
{
    Keeper& k = keeper();
    const std::lock_guard starting(g_spareStart);
    if (g_sparesEnded)
        return;
    if (g_sparesWaits > 0) {
        g_spareAskedMeanwhile = std::max(g_spareAskedMeanwhile, length);
        return;
    }
    {
        std::lock_guard lock(k.mutex);
        const bool haveOne
            = std::any_of(k.kept.begin(), k.kept.end(), [length](const Buffer& kept) { return kept.length == length; });
        if (k.preparing || haveOne || length > kKeptBytesLimit || k.memoryShort)
            return;
        k.preparing = true;
        k.preparingLength = length;
    }
    static SpareMaker maker;
    maker.task.start([&k, length] {
        Buffer spare{mapAligned(length), length};
        if (spare.data != nullptr) {
            auto* bytes = static_cast<volatile unsigned char*>(spare.data);
            for (std::size_t at = 0; at < length; at += 4096)
                bytes[at] = 0;
            keep(spare);
        }
        {
            std::lock_guard lock(k.mutex);
            k.preparing = false;
        }
        k.spareDone.notify_all();
    });
}

} // namespace

SparesWait::SparesWait()
{
    const std::lock_guard starting(g_spareStart);
    ++g_sparesWaits;
}

SparesWait::~SparesWait()
{
    std::size_t asked = 0;
    {
        const std::lock_guard starting(g_spareStart);
        if (--g_sparesWaits == 0)
            asked = std::exchange(g_spareAskedMeanwhile, 0);
    }
    if (asked > 0)
        prepareSpare(asked);
}

QImage allocate(QSize size, QImage::Format format, Pages pages)
{
    if (size.isEmpty())
        return {};
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (depth <= 0)
        return {};
    // Rows 32-bit aligned, as QImage lays them out; QImage itself takes at most INT_MAX bytes.
    const qint64 width = size.width();
    const qint64 height = size.height();
    const qint64 maxBytes = std::numeric_limits<int>::max();
    if (width > maxBytes * 8 / depth)
        return {};
    const qint64 bytesPerLine = (width * depth + 31) / 32 * 4;
    if (height > maxBytes / bytesPerLine)
        return {};
    const auto bytes = static_cast<std::size_t>(bytesPerLine * height);
    if (bytes < kLargePicture) {
        QImage small(size, format); // null when the memory is not there
        if (!small.isNull() && pages == Pages::ClearedAsWritten)
            small.fill(0);
        if (!small.isNull()) {
            ++g_pictures;
            g_bytes += bytes;
        }
        return small;
    }

    const std::size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    Buffer buffer = takeKept(length);
    const bool reused = buffer.data != nullptr;
    if (reused && pages == Pages::ClearedAsWritten)
        madvise(buffer.data, buffer.length, MADV_DONTNEED); // read as zero from here on
    if (!reused) {
        buffer.data = mapAligned(length);
        buffer.length = length;
        if (buffer.data == nullptr)
            return {};
        if (pages == Pages::TouchedNow)
            touchPages(buffer.data, buffer.length);
    }
    auto* info = new (std::nothrow) Buffer(buffer);
    if (info == nullptr) {
        unmap(buffer.data, buffer.length);
        return {};
    }
    QImage image(static_cast<uchar*>(buffer.data), size.width(), size.height(), static_cast<qsizetype>(bytesPerLine), format,
                 release, info);
    if (image.isNull()) {
        release(info);
        return {};
    }
    ++g_pictures;
    g_bytes += bytes;
    if (reused)
        ++g_reused;
    prepareSpare(length);
    return image;
}

QImage copyOf(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage copy = allocate(picture.size(), picture.format());
    if (copy.isNull())
        return {};
    const qsizetype rowBytes = std::min(copy.bytesPerLine(), picture.bytesPerLine());
    uchar* const target = copy.bits();
    const qsizetype targetStride = copy.bytesPerLine();
    const uchar* const source = picture.constBits();
    const qsizetype sourceStride = picture.bytesPerLine();
    rowBands::run(picture.height(), picture.width(), [&](int first, int end) {
        for (int y = first; y < end; ++y)
            std::memcpy(target + y * targetStride, source + y * sourceStride, static_cast<std::size_t>(rowBytes));
    });
    copy.setColorTable(picture.colorTable());
    copy.setDotsPerMeterX(picture.dotsPerMeterX());
    copy.setDotsPerMeterY(picture.dotsPerMeterY());
    return copy;
}

Statistics statistics() { return Statistics{g_pictures.load(), g_bytes.load(), g_reused.load(), g_mapped.load()}; }

void setMappedCeilingForTests(std::size_t bytes) { g_mappedCeiling = bytes; }

namespace {

std::size_t releaseKept(bool memoryShort)
{
    std::vector<Buffer> dropped;
    std::size_t bytes = 0;
    {
        Keeper& k = keeper();
        std::unique_lock lock(k.mutex);
        k.memoryShort = k.memoryShort || memoryShort;
        // A spare half made would be kept the moment after.
        k.spareDone.wait(lock, [&] { return !k.preparing; });
        dropped.swap(k.kept);
        bytes = k.keptBytes;
        k.keptBytes = 0;
    }
    for (const Buffer& gone : dropped)
        unmap(gone.data, gone.length);
    return bytes;
}

} // namespace

std::size_t releaseKeptBuffers() { return releaseKept(false); }

std::size_t giveBackForRoom() { return releaseKept(true); }

} // namespace pictureMemory
