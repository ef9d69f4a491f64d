/*
 * Carries out every effect on the engine's picture by handing a lambda to run(). run() refuses
 * re-entry, restarts progress and wraps the allocator so that an empty result is recorded. It then
 * builds the region mask and runs the work on the calling thread for small pictures, or through
 * runShowingProgress for large ones. The picture is replaced only by a non-null result, and
 * Progress(100) is emitted on every exit. Pictures are converted to Format_RGB32 on entry, and the
 * thread pool's size follows setThreadCount.
 */
#include "platform/effects/PixTwixEngine.h"

#include "platform/effects/BoxBlur.h"
#include "platform/effects/ConvolutionFilters.h"
#include "platform/effects/FrameOperation.h"
#include "platform/effects/GeometryOperations.h"
#include "platform/effects/MosaicAndTile.h"
#include "platform/effects/OilPaint.h"
#include "platform/effects/PointOperations.h"
#include "platform/effects/TextureOverlay.h"
#include "platform/WorkOffUiThread.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/RowBands.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <new>

namespace {

// The default allocator, also restored when setPictureAllocator is given an empty function.
QImage plainAllocation(QSize size, QImage::Format format) { return pictureMemory::allocate(size, format); }

// A null picture stays null, so a later run() finds no picture and returns false with
// lackedMemory() false.
QImage asWorkingPicture(const QImage& picture)
{
    if (picture.isNull())
        return {};
    return picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
}

// Keeps the Perspective background's channels in a byte: 300 becomes 255 and -5 becomes 0.
int channelValue(int value) { return std::clamp(value, 0, 255); }

} // namespace

PixTwixEngine::PixTwixEngine(QObject* parent)
    : EffectEngine(parent), m_allocator(plainAllocation), m_pool(std::make_unique<QThreadPool>())
{
    // Starts the pool at one thread per core, the same as a later setThreadCount(0).
    setThreadCount(0);
}

// Lets the pool's threads finish their tasks before the pool and the other members are destroyed.
PixTwixEngine::~PixTwixEngine() { m_pool->waitForDone(); }

void PixTwixEngine::setThreadCount(int count)
{
    // For example, -3 takes QThread::idealThreadCount(); if that reports 0 or less, one thread is
    // used.
    m_threadCount = count > 0 ? count : std::max(1, QThread::idealThreadCount());
    // The pool's limit and m_threadCount stay equal; BandRunner is given both.
    m_pool->setMaxThreadCount(m_threadCount);
}

void PixTwixEngine::setPictureAllocator(PictureAllocator allocator)
{
    // An empty std::function would throw when called, so it falls back to plainAllocation.
    m_allocator = allocator ? std::move(allocator) : PictureAllocator(plainAllocation);
}

QImage PixTwixEngine::Picture() const
{
    return m_picture; // implicitly shared: a write on either side detaches it
}

// Converted once here, so every operation can read each pixel as one 0xFFRRGGBB word.
void PixTwixEngine::setPicture(const QImage& picture) { m_picture = asWorkingPicture(picture); }

void PixTwixEngine::setOverlayPicture(const QImage& picture) { m_overlay = asWorkingPicture(picture); }

void PixTwixEngine::ResetRegion() { m_region = EngineRegion::whole(); }

void PixTwixEngine::SetRectRegion(int Left, int Top, int Right, int Bottom)
{
    m_region = EngineRegion::rectangle(Left, Top, Right, Bottom);
}

void PixTwixEngine::SetEllipseRegion(int X1, int Y1, int X2, int Y2) { m_region = EngineRegion::ellipse(X1, Y1, X2, Y2); }

void PixTwixEngine::report(int percent)
{
    // The final 100 is the operation's own; bands only ever move the bar forward.
    percent = std::clamp(percent, 0, 99);
    // Drops repeats and steps back: after 40, a report of 30 or 40 emits nothing. m_lastPercent is
    // -1 at the start of a run so that 0 gets through.
    if (percent <= m_lastPercent)
        return;
    m_lastPercent = percent;
    emit Progress(percent);
}

bool PixTwixEngine::run(bool regionOnly, const Operation& operation)
{
    if (m_busy) {
        // Something the waiting thread ran meanwhile asked for another operation: the
        // engine's picture belongs to the running one. Nothing is reported either: a 100
        // here would land in the middle of the running operation's progress.
        return false;
    }
    m_busy = true;
    // Cleared so that this run's report(0) is emitted even after the previous run reached 99.
    m_lastPercent = -1;
    bool done = false;
    // Whether a refusal was for want of memory: the allocator came back empty (on any of
    // the band threads) or something could not be allocated at all.
    std::atomic<bool> allocationFailed{false};
    // The flag is atomic because band threads may call this allocator at the same time.
    const PictureAllocator allocate = [this, &allocationFailed](QSize size, QImage::Format format) {
        QImage picture = m_allocator(size, format);
        if (picture.isNull())
            allocationFailed.store(true, std::memory_order_relaxed);
        return picture;
    };
    try {
        report(0);
        if (!m_picture.isNull()) {
            // With regionOnly false, m_region is ignored and the whole picture is used; the mask
            // is clipped to the picture's size.
            const RegionMask region(regionOnly ? m_region : EngineRegion::whole(), m_picture.size());
            // Nothing to change: the picture stays as it is, and the run succeeds and still
            // reports 100.
            if (region.isEmpty()) {
                done = true;
            } else {
                // Held here so that the input stays intact whatever runs on this thread
                // while it waits.
                const QImage input = m_picture;
                // Each call builds its own BandRunner over the shared pool. The stop token lets
                // the bands stop when the program leaves.
                const auto work = [&](std::stop_token stop, const std::function<void(int)>& progress) {
                    BandRunner runner(m_pool.get(), m_threadCount, progress, std::move(stop));
                    return operation(EngineJob{input, region, runner, allocate});
                };
                // A small picture (a preview's, the working copy) is done before a thread
                // could even start; only long work goes off this thread.
                const bool small = qint64(input.width()) * input.height() < imageLimits::kProgressPixels;
                // The inline path passes an empty stop token; both paths send progress through
                // report() and its 0–99 clamp.
                QImage result = small ? work({}, [this](int percent) { report(percent); })
                                      : runShowingProgress<QImage>(work, [this](int percent) { report(percent); });
                // A null result means the operation refused (no memory, no overlay, bad argument),
                // so the old picture is kept.
                if (!result.isNull()) {
                    m_picture = std::move(result);
                    done = true;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        // An allocation that threw counts as lack of memory, just like an allocator that came back
        // empty.
        done = false;
        allocationFailed = true;
    } catch (const rowBands::Stopped&) {
        // The program is leaving: the picture stays as it was.
        done = false;
        allocationFailed = false;
    } catch (...) {
        // Any other exception still frees the engine and ends progress at 100 before it is
        // rethrown, so the next operation is not refused as re-entry.
        m_busy = false;
        m_lackedMemory = false;
        emit Progress(100);
        throw;
    }
    // True only for a failed run in which some allocation failed. A Texture with no overlay
    // returns null without allocating, so it gives false.
    m_lackedMemory = !done && allocationFailed.load();
    m_busy = false;
    emit Progress(100);
    return done;
}

bool PixTwixEngine::Solarize(int R, int G, int B, bool InvertAbove, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return point_ops::solarize(job, R, G, B, InvertAbove); });
}

bool PixTwixEngine::Colorize(int R, int G, int B, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return point_ops::colorize(job, R, G, B); });
}

bool PixTwixEngine::Sepia(bool RegionOnly)
{
    return run(RegionOnly, [](const EngineJob& job) { return point_ops::sepia(job); });
}

bool PixTwixEngine::BlackWhite(int Threshold, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return point_ops::blackWhite(job, Threshold); });
}

bool PixTwixEngine::Greyscale(int, bool RegionOnly)
{
    // One method only: the luminance. The argument the program passes (0) selects it.
    return run(RegionOnly, [](const EngineJob& job) { return point_ops::greyscale(job); });
}

bool PixTwixEngine::Invert(bool Red, bool Green, bool Blue, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return point_ops::invert(job, Red, Green, Blue); });
}

bool PixTwixEngine::Brightness(int Amount, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return point_ops::brightness(job, Amount); });
}

bool PixTwixEngine::Contrast(int Amount, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return point_ops::contrast(job, Amount); });
}

bool PixTwixEngine::Saturation(int Amount, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return point_ops::saturation(job, Amount); });
}

bool PixTwixEngine::HighPass(int Level, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return filters::highPass(job, Level); });
}

bool PixTwixEngine::Sharpen(bool RegionOnly)
{
    return run(RegionOnly, [](const EngineJob& job) { return filters::sharpen(job); });
}

bool PixTwixEngine::ColorEmboss(int Depth, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return filters::colorEmboss(job, Depth); });
}

bool PixTwixEngine::Convolve3x3(float K1, float K2, float K3, float K4, float K5, float K6, float K7, float K8, float K9,
                                float Divisor, int Bias, bool RegionOnly)
{
    const std::array<float, 9> kernel{K1, K2, K3, K4, K5, K6, K7, K8, K9};
    return run(RegionOnly, [&](const EngineJob& job) { return filters::convolve3x3(job, kernel, Divisor, Bias); });
}

bool PixTwixEngine::Blur(int Amount, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return blur::boxBlur(job, Amount); });
}

bool PixTwixEngine::OilPaint(int Amount, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return oil::oilPaint(job, Amount); });
}

bool PixTwixEngine::Mosaic(int CellHeight, int CellWidth, bool RegionOnly)
{
    return run(RegionOnly, [&](const EngineJob& job) { return cells::mosaic(job, CellHeight, CellWidth); });
}

bool PixTwixEngine::Texture(int Amount, int Style, bool RegionOnly)
{
    // Copied before run(), so the operation uses the overlay as it was at the call, even if
    // setOverlayPicture runs on the waiting thread.
    const QImage overlay = m_overlay;
    return run(RegionOnly, [&](const EngineJob& job) {
        return overlay.isNull() ? QImage() : texture::applyTexture(job, overlay, Amount, Style);
    });
}

// Tile always works on the whole picture, whatever region is set.
bool PixTwixEngine::Tile(int TileWidth, int TileHeight)
{
    return run(false, [&](const EngineJob& job) { return cells::tile(job, TileWidth, TileHeight); });
}

bool PixTwixEngine::Perspective(int Angle, int R, int G, int B)
{
    const QRgb background = pixel::pack(channelValue(R), channelValue(G), channelValue(B));
    return run(false, [&](const EngineJob& job) { return geometry::perspective(job, Angle, background); });
}

bool PixTwixEngine::Reflect(int Direction)
{
    // Any other value still goes through run(), so it reports 0 and 100 and returns false without
    // a memory failure.
    if (Direction != 0 && Direction != 1)
        return run(false, [](const EngineJob&) { return QImage(); });
    return run(false, [&](const EngineJob& job) { return geometry::reflect(job, Direction == 1); });
}

bool PixTwixEngine::Rotate90()
{
    return run(false, [](const EngineJob& job) { return geometry::rotateAnticlockwise(job); });
}

bool PixTwixEngine::Rotate180()
{
    return run(false, [](const EngineJob& job) { return geometry::flipVertical(job); });
}

bool PixTwixEngine::Rotate270()
{
    return run(false, [](const EngineJob& job) { return geometry::rotateClockwise(job); });
}

bool PixTwixEngine::ApplyFrame(bool Outside)
{
    // Taken before run() for the same reason as in Texture.
    const QImage overlay = m_overlay;
    return run(false, [&](const EngineJob& job) {
        // An overlay that gives no strip makes the run fail with the picture unchanged.
        const std::vector<QRgb> strip = frame::readStrip(overlay);
        return strip.empty() ? QImage() : frame::applyFrame(job, strip, Outside);
    });
}
