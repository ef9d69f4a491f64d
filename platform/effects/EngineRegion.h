#pragma once

#include <QRect>
#include <QSize>

#include <vector>

// The part of a row an operation may change: columns [begin, end).
struct RowSpan {
    int begin = 0;
    int end = 0;
    bool empty() const { return end <= begin; }
};

// The region the caller set, in its own coordinates: nothing is clipped yet, because the
// picture it will meet is only known when an operation runs.
class EngineRegion {
public:
    enum class Shape { Whole, Rectangle, Ellipse };

    static EngineRegion whole() { return {}; }
    // Corners in any order; right and bottom are exclusive.
    static EngineRegion rectangle(int x1, int y1, int x2, int y2);
    // The ellipse inscribed in the box with these corners (any order, exclusive far edges).
    static EngineRegion ellipse(int x1, int y1, int x2, int y2);

    Shape shape() const { return m_shape; }
    long long left() const { return m_left; }
    long long top() const { return m_top; }
    long long right() const { return m_right; }
    long long bottom() const { return m_bottom; }

private:
    Shape m_shape = Shape::Whole;
    long long m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

// A region met with a picture of a given size: for every row, the columns inside it.
class RegionMask {
public:
    RegionMask(const EngineRegion& region, QSize pictureSize);

    bool isWhole() const { return m_whole; }
    bool isEmpty() const { return m_bounds.isEmpty(); }
    // The clipped bounding box of the region (the whole picture for a whole region).
    QRect bounds() const { return m_bounds; }
    RowSpan span(int y) const;

private:
    bool m_whole = true;
    int m_width = 0;
    QRect m_bounds;
    // One span per row of m_bounds; empty for a whole picture or a rectangle.
    std::vector<RowSpan> m_rows;
};
