#pragma once

#include "platform/effects/EffectEngine.h"
#include "platform/effects/EngineJob.h"
#include "platform/effects/EngineRegion.h"

#include <functional>
#include <memory>

class QThreadPool;

// The program's effect engine: every operation on Format_RGB32 scanlines, split into row
// bands over all cores. The maths of each operation is written down in EngineMaths.md.
//
// An operation on a picture large enough to take a noticeable time (the one limit that
// work reporting progress uses, imageLimits::kProgressPixels) runs off the calling thread
// (runShowingProgress, platform/WorkOffUiThread.h): the calling thread waits with its events
// running except user input, so the window repaints and shows the progress, and puts the
// result in place once the work has ended. A smaller picture's is done on the calling
// thread: a thread of its own would cost more than the work.
//
// Rules every operation keeps:
// - the result never depends on the number of threads;
// - with RegionOnly True no pixel outside the region changes; a region empty after clipping
//   changes nothing and reports True;
// - at most two extra full-size pictures are allocated at a time, and memory that cannot be
//   had makes the operation return False with the picture unchanged;
// - progress starts at 0, rises, and ends with exactly one report of 100 on every return,
//   also when an exception leaves the operation;
// - an operation started while another runs on the same engine (from a progress handler,
//   or anything else the waiting thread runs) returns False at once;
// - when the program leaves during an operation off the calling thread, its bands stop
//   and it returns False with the picture unchanged.
class PixTwixEngine : public EffectEngine {
    Q_OBJECT

public:
    explicit PixTwixEngine(QObject* parent = nullptr);
    ~PixTwixEngine() override;

    // Threads used by the operations; 0 or less means one per core. Results are the same
    // for any count.
    void setThreadCount(int count);
    int threadCount() const { return m_threadCount; }

    // Replaces how the large buffers are made (tests use it to make memory run out or to
    // count what an operation takes); nullptr restores the plain allocation.
    void setPictureAllocator(PictureAllocator allocator);

    QImage Picture() const override;
    void setPicture(const QImage& picture) override;
    void setOverlayPicture(const QImage& picture) override;

    void ResetRegion() override;
    void SetRectRegion(int Left, int Top, int Right, int Bottom) override;
    void SetEllipseRegion(int X1, int Y1, int X2, int Y2) override;

    bool Solarize(int R, int G, int B, bool InvertAbove, bool RegionOnly) override;
    bool Colorize(int R, int G, int B, bool RegionOnly) override;
    bool Sepia(bool RegionOnly) override;
    bool BlackWhite(int Threshold, bool RegionOnly) override;
    bool Greyscale(int Method, bool RegionOnly) override;
    bool Invert(bool Red, bool Green, bool Blue, bool RegionOnly) override;
    bool Brightness(int Amount, bool RegionOnly) override;
    bool Contrast(int Amount, bool RegionOnly) override;
    bool Saturation(int Amount, bool RegionOnly) override;

    bool HighPass(int Level, bool RegionOnly) override;
    bool Sharpen(bool RegionOnly) override;
    bool ColorEmboss(int Depth, bool RegionOnly) override;
    bool Convolve3x3(float K1, float K2, float K3, float K4, float K5, float K6, float K7, float K8, float K9, float Divisor,
                     int Bias, bool RegionOnly) override;
    bool Blur(int Amount, bool RegionOnly) override;
    bool OilPaint(int Amount, bool RegionOnly) override;
    bool Mosaic(int CellHeight, int CellWidth, bool RegionOnly) override;
    bool Texture(int Amount, int Style, bool RegionOnly) override;

    bool Tile(int TileWidth, int TileHeight) override;
    bool Perspective(int Angle, int R, int G, int B) override;
    bool Reflect(int Direction) override;
    bool Rotate90() override;
    bool Rotate180() override;
    bool Rotate270() override;
    bool ApplyFrame(bool Outside) override;

    bool lackedMemory() const override { return m_lackedMemory; }

private:
    using Operation = std::function<QImage(const EngineJob&)>;
    // Runs one operation on the picture; regionOnly False ignores a region left set.
    bool run(bool regionOnly, const Operation& operation);
    void report(int percent);

    QImage m_picture;
    QImage m_overlay;
    EngineRegion m_region;
    PictureAllocator m_allocator;
    std::unique_ptr<QThreadPool> m_pool;
    int m_threadCount = 1;
    bool m_busy = false;
    bool m_lackedMemory = false;
    int m_lastPercent = -1;
};
