#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>

// Memory for full-size pictures: loaded photos, the effect engine's results, copies for
// saving and printing. On these machines a fresh 96 MB picture costs hundreds of
// milliseconds of page faults when it is touched page by page; the same memory in
// transparent huge pages costs a few. So large buffers are mapped 2 MiB-aligned and
// marked for huge pages, and a freed buffer is kept for the next picture of the same size
// (photo after photo, effect after effect usually are).
namespace pictureMemory {

// When a fresh buffer's pages are first touched (and so taken from the system).
enum class Pages {
    // Before the picture is handed out, on all cores: for work that writes every row.
    TouchedNow,
    // As rows are written: for pictures read from files, whose data may end (and the
    // reading be refused) long before the last row.
    TouchedAsWritten,
    // As written, and all zero until then: for readers that skip parts of the picture
    // (run-length BMP jumps), which must show colour 0 there, not what the memory held.
    ClearedAsWritten,
};

// A picture of `size` in `format`, rows laid out as QImage lays them out, contents
// undefined unless cleared. Null when the
// memory is not there or the size is absurd; never throws. Safe to call from any thread.
QImage allocate(QSize size, QImage::Format format, Pages pages = Pages::TouchedNow);

// A deep copy of `picture` in memory from allocate(). Null when the memory is not there.
QImage copyOf(const QImage& picture);

// While one is held (on any thread), no spare is made: a spare for the next edit clears
// as much memory as the photo it is for, which slows a photo's read beside it down and
// is not wanted before the photo is there. The spare asked for meanwhile is made when the
// last wait goes.
class SparesWait {
public:
    SparesWait();
    ~SparesWait();
    SparesWait(const SparesWait&) = delete;
    SparesWait& operator=(const SparesWait&) = delete;
};

// What allocate() has handed out since the program started, for tests and benchmarks.
struct Statistics {
    std::uint64_t pictures = 0; // every picture handed out
    std::uint64_t bytes = 0;    // their sizes added up
    std::uint64_t reused = 0;   // pictures that got a kept buffer
    std::uint64_t mapped = 0;   // large pictures' memory mapped now, kept buffers included
};
Statistics statistics();

// For tests: large pictures get no more memory mapped than this in all (0: no ceiling),
// as a process under an address-space limit would find.
void setMappedCeilingForTests(std::size_t bytes);

// Gives the kept buffers back to the system, a spare under way included (tests and
// benchmarks measuring fresh memory). Returns the bytes given back.
std::size_t releaseKeptBuffers();

// Memory ran short: the kept buffers and the spare go back to the system, and from now on
// freed buffers go straight back too and no spare is made, so the memory is there for
// the pictures themselves. Returns the bytes given back (0 once nothing is kept).
std::size_t giveBackForRoom();

} // namespace pictureMemory
