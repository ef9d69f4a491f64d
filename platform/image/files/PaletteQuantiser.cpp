/*
 * Chooses a palette for a picture. If the picture has at most maxColours distinct colours, those
 * colours are returned as they are. Otherwise pixels are sampled into a 32×32×32 histogram of
 * per-cell sums, and the colour cube is cut into boxes: each pass splits the box with the largest
 * squared error at the cut that lowers it most. Each box's mean becomes a palette colour. Two
 * rounds then move every colour to the mean of the cells nearest to it.
 */
#include "platform/image/files/PaletteQuantiser.h"

#include "platform/image/files/ColourTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace paletteQuantiser {
namespace {

// 5 bits a channel: fine enough for the palette (the means keep full precision), small
// enough to split quickly.
constexpr int kBits = 5;
constexpr int kSide = 1 << kBits;
constexpr int kCells = kSide * kSide * kSide;
// A photo's colours are plenty well sampled by a few million pixels.
constexpr qint64 kMaxSamples = 4'000'000;

// r, g and b are 5-bit cell coordinates from 0 to 31, with b varying fastest; for example (1,2,3)
// maps to (1*32+2)*32+3 = 1091.
int cellIndex(int r, int g, int b) { return (r * kSide + g) * kSide + b; }

struct Stats {
    double count = 0;
    double r = 0, g = 0, b = 0;
    double squares = 0;

    void add(const Stats& o)
    {
        count += o.count;
        r += o.r;
        g += o.g;
        b += o.b;
        squares += o.squares;
    }
    // Gives the stats of what remains of a box once a part is taken away, so split gets the upper
    // half of each cut without summing it again.
    Stats minus(const Stats& o) const { return {count - o.count, r - o.r, g - o.g, b - o.b, squares - o.squares}; }
    // Sum of squared distances of the colours to their mean.
    double error() const { return count > 0 ? squares - (r * r + g * g + b * b) / count : 0.0; }
};

struct Box {
    std::array<int, 3> lo{0, 0, 0};
    // A default Box covers the whole cube, which is how refine walks every cell.
    std::array<int, 3> hi{kSide, kSide, kSide}; // exclusive
    Stats stats;
    bool splittable = true;
};

class Histogram {
public:
    explicit Histogram(const QImage& picture) : m_cells(kCells)
    {
        const qint64 pixels = qint64(picture.width()) * picture.height();
        int step = 1;
        // For 24000×16000 = 384M pixels: step 9 leaves about 4.74M samples, which is still too
        // many, and step 10 leaves 3.84M.
        while (pixels / (qint64(step) * step) > kMaxSamples)
            ++step;
        // Starting at step/2 samples the middle of each step×step block rather than its corner.
        for (int y = step / 2; y < picture.height(); y += step) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = step / 2; x < picture.width(); x += step) {
                const int r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
                // Only the top 5 bits pick the cell; the sums keep the full 8-bit values, so means
                // lose no precision.
                Stats& cell = m_cells[cellIndex(r >> (8 - kBits), g >> (8 - kBits), b >> (8 - kBits))];
                cell.count += 1;
                cell.r += r;
                cell.g += g;
                cell.b += b;
                cell.squares += r * r + g * g + b * b;
            }
        }
    }

    const Stats& cell(int r, int g, int b) const { return m_cells[cellIndex(r, g, b)]; }
    const std::vector<Stats>& cells() const { return m_cells; }

    Stats sum(const Box& box) const
    {
        Stats total;
        forEachCell(box, [&](int, int, int, const Stats& s) { total.add(s); });
        return total;
    }

    template <typename F> void forEachCell(const Box& box, F&& f) const
    {
        for (int r = box.lo[0]; r < box.hi[0]; ++r)
            for (int g = box.lo[1]; g < box.hi[1]; ++g)
                for (int b = box.lo[2]; b < box.hi[2]; ++b) {
                    const Stats& s = cell(r, g, b);
                    if (s.count > 0)
                        f(r, g, b, s);
                }
    }

private:
    std::vector<Stats> m_cells;
};

// Splits `box` where the two halves' errors add up to the least; false when every
// colour of the box lies in one slice on all three axes.
bool split(const Histogram& histogram, Box& box, Box& other)
{
    double bestError = 0;
    int bestAxis = -1;
    int bestCut = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // An axis only one slice wide offers no cut.
        if (box.hi[axis] - box.lo[axis] < 2)
            continue;
        // Indexed by absolute coordinate, so only entries lo to hi-1 of the box's axis are filled.
        std::array<Stats, kSide> slices{};
        histogram.forEachCell(box, [&](int r, int g, int b, const Stats& s) {
            const int at[3] = {r, g, b};
            slices[at[axis]].add(s);
        });
        Stats below;
        // cut is the first slice of the upper half; below has gathered the slices from lo to
        // cut-1.
        for (int cut = box.lo[axis] + 1; cut < box.hi[axis]; ++cut) {
            below.add(slices[cut - 1]);
            const Stats above = box.stats.minus(below);
            // Cuts that leave a half empty are skipped, so bestAxis stays -1 when every colour
            // sits in one slice on each axis.
            if (below.count <= 0 || above.count <= 0)
                continue;
            const double error = below.error() + above.error();
            if (bestAxis < 0 || error < bestError) {
                bestError = error;
                bestAxis = axis;
                bestCut = cut;
            }
        }
    }
    if (bestAxis < 0)
        return false;
    other = box;
    box.hi[bestAxis] = bestCut;
    other.lo[bestAxis] = bestCut;
    // Both halves are summed again because the best cut's halves are not kept.
    box.stats = histogram.sum(box);
    other.stats = histogram.sum(other);
    return true;
}

QRgb meanColour(const Stats& s)
{
    auto channel = [&](double sum) { return std::clamp(static_cast<int>(std::lround(sum / s.count)), 0, 255); };
    return qRgb(channel(s.r), channel(s.g), channel(s.b));
}

// Moves each colour to the mean of the histogram cells nearest to it.
void refine(const Histogram& histogram, std::vector<QRgb>& palette)
{
    constexpr int kRounds = 2;
    ColourTable table(palette);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Stats> groups(palette.size());
        // Each occupied cell goes, with its whole count, to the palette entry nearest the cell's
        // mean colour.
        histogram.forEachCell(Box{}, [&](int, int, int, const Stats& s) { groups[table.nearest(meanColour(s))].add(s); });
        for (size_t i = 0; i < palette.size(); ++i)
            if (groups[i].count > 0)
                palette[i] = meanColour(groups[i]);
        table = ColourTable(palette);
    }
}

} // namespace

std::vector<QRgb> distinctColours(const QImage& picture, int limit)
{
    ColourSet seen(limit);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        // Starting from the complement of the first pixel makes sure that pixel is always looked
        // at.
        QRgb last = ~row[0];
        for (int x = 0; x < picture.width(); ++x) {
            if (row[x] == last)
                continue;
            last = row[x];
            // Alpha is forced opaque, and runs of equal pixels reach insert only once; a refused
            // insert ends the scan with nothing.
            if (!seen.insert(last | 0xFF000000u))
                return {};
        }
    }
    return seen.colours();
}

std::vector<QRgb> buildPalette(const QImage& picture, int maxColours)
{
    if (picture.isNull() || maxColours < 1)
        return {};
    // An empty result here means the picture has more than maxColours distinct colours.
    std::vector<QRgb> exact = distinctColours(picture, maxColours);
    if (!exact.empty())
        return exact;

    const Histogram histogram(picture);
    std::vector<Box> boxes(1);
    boxes[0].stats = histogram.sum(boxes[0]);
    // Each pass either adds a box or marks one as unsplittable, so the loop ends.
    while (static_cast<int>(boxes.size()) < maxColours) {
        Box* worst = nullptr;
        for (Box& box : boxes)
            if (box.splittable && (!worst || box.stats.error() > worst->stats.error()))
                worst = &box;
        // Zero error means every box left to split holds a single colour value.
        if (!worst || worst->stats.error() <= 0)
            break;
        Box other;
        if (!split(histogram, *worst, other)) {
            worst->splittable = false;
            continue;
        }
        // other is pushed only after split has written *worst, because push_back may move the
        // boxes.
        boxes.push_back(other);
    }
    std::vector<QRgb> palette;
    palette.reserve(boxes.size());
    for (const Box& box : boxes)
        if (box.stats.count > 0)
            palette.push_back(meanColour(box.stats));
    refine(histogram, palette);
    return palette;
}

} // namespace paletteQuantiser
