/*
 * Builds caller regions in unclipped coordinates and turns one into a per-row mask for a given
 * picture size. Rectangles and ellipses keep their corners sorted. The mask clips them to the
 * picture and stores the clipped bounding box; for an ellipse it also stores one column span per
 * row, which span() then looks up.
 */
#include "platform/effects/EngineRegion.h"

#include <algorithm>
#include <cmath>

EngineRegion EngineRegion::rectangle(int x1, int y1, int x2, int y2)
{
    EngineRegion region;
    region.m_shape = Shape::Rectangle;
    // Sorting the corners lets callers pass them in any order, so rectangle(5, 0, 1, 3) gives left
    // 1 and right 5.
    region.m_left = std::min(x1, x2);
    region.m_right = std::max(x1, x2);
    region.m_top = std::min(y1, y2);
    region.m_bottom = std::max(y1, y2);
    return region;
}

EngineRegion EngineRegion::ellipse(int x1, int y1, int x2, int y2)
{
    EngineRegion region = rectangle(x1, y1, x2, y2);
    region.m_shape = Shape::Ellipse;
    return region;
}

namespace {

// Clamping in long long before narrowing keeps coordinates beyond the int range from wrapping.
int clampToRange(long long value, int low, int high) { return static_cast<int>(std::clamp<long long>(value, low, high)); }

int clampToRange(double value, int low, int high)
{
    return static_cast<int>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
}

} // namespace

RegionMask::RegionMask(const EngineRegion& region, QSize pictureSize) : m_width(pictureSize.width())
{
    const int width = pictureSize.width();
    const int height = pictureSize.height();
    if (region.shape() == EngineRegion::Shape::Whole) {
        m_bounds = QRect(0, 0, std::max(width, 0), std::max(height, 0));
        return;
    }
    // This flag is cleared only after the Whole case, so a region that clipping removes entirely
    // has isWhole() false and isEmpty() true.
    m_whole = false;
    const int left = clampToRange(region.left(), 0, width);
    const int right = clampToRange(region.right(), 0, width);
    const int top = clampToRange(region.top(), 0, height);
    const int bottom = clampToRange(region.bottom(), 0, height);
    if (left >= right || top >= bottom)
        return; // m_bounds stays empty
    if (region.shape() == EngineRegion::Shape::Rectangle) {
        m_bounds = QRect(left, top, right - left, bottom - top);
        return;
    }

    // A pixel belongs to the ellipse when its centre lies inside or on it. The ellipse is
    // inscribed in the caller's box before clipping, so clipping never changes its shape.
    const double cx = (static_cast<double>(region.left()) + region.right()) / 2.0;
    const double cy = (static_cast<double>(region.top()) + region.bottom()) / 2.0;
    const double rx = (static_cast<double>(region.right()) - region.left()) / 2.0;
    const double ry = (static_cast<double>(region.bottom()) - region.top()) / 2.0;
    int firstRow = -1;
    int lastRow = -1;
    int minColumn = right;
    int maxColumn = left;
    std::vector<RowSpan> rows(static_cast<size_t>(bottom - top));
    for (int y = top; y < bottom; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        const double inside = 1.0 - dy * dy;
        if (inside < 0.0)
            continue;
        const double half = rx * std::sqrt(inside);
        // begin is the first column whose centre x + 0.5 reaches cx - half, and end is one past
        // the last column whose centre stays within cx + half. For a 10 x 10 box at the origin,
        // row 0 gives half ≈ 2.18 and the span [3, 7).
        const int begin = clampToRange(std::ceil(cx - half - 0.5), left, right);
        const int end = clampToRange(std::floor(cx + half - 0.5) + 1.0, left, right);
        if (begin >= end)
            continue;
        rows[static_cast<size_t>(y - top)] = RowSpan{begin, end};
        if (firstRow < 0)
            firstRow = y;
        lastRow = y;
        minColumn = std::min(minColumn, begin);
        maxColumn = std::max(maxColumn, end);
    }
    if (firstRow < 0)
        return;
    // The bounds and stored rows are trimmed to the first and last rows that held pixels, so
    // span() indexes m_rows by y - m_bounds.top().
    m_bounds = QRect(minColumn, firstRow, maxColumn - minColumn, lastRow - firstRow + 1);
    m_rows.assign(rows.begin() + (firstRow - top), rows.begin() + (lastRow - top + 1));
}

RowSpan RegionMask::span(int y) const
{
    if (m_whole)
        return RowSpan{0, m_width};
    // QRect::bottom() is the last row inside, so this test gives an empty span to every row
    // outside the bounds.
    if (y < m_bounds.top() || y > m_bounds.bottom())
        return {};
    // A clipped rectangle keeps no rows, so every row inside it takes the full bounds width.
    if (m_rows.empty())
        return RowSpan{m_bounds.left(), m_bounds.left() + m_bounds.width()};
    return m_rows[static_cast<size_t>(y - m_bounds.top())];
}
