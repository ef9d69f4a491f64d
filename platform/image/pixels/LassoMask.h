#pragma once

#include <QPolygon>
#include <QRect>

#include <cstddef>
#include <memory>

// The inside of a freehand outline, one byte a pixel over the outline's bounding box.
// A pixel belongs to it when the outline passes through it or when its position lies
// inside the outline by the non-zero winding rule, so a loop drawn twice round or a
// figure eight selects what a child would colour in.
class LassoMask {
public:
    LassoMask() = default;
    // `outline` in image pixels; the closing edge from the last point to the first is
    // implied. Fewer than three distinct points select only the pixels on the line.
    // Rows are filled in bands on all cores: an outline round a whole 24-megapixel photo
    // is ready in a few milliseconds.
    explicit LassoMask(const QPolygon& outline);

    bool isEmpty() const { return !m_bits; }
    // False when every point of the outline lies on one straight line (a straight drag):
    // its pixels are selected, but it goes round nothing, so nothing lies inside it.
    bool enclosesArea() const { return m_enclosesArea; }
    // The bounding box of the outline (inclusive corners, so width() counts pixels).
    QRect bounds() const { return m_bounds; }
    bool contains(int x, int y) const
    {
        if (!m_bits || !m_bounds.contains(x, y))
            return false;
        return row(y)[x - m_bounds.left()] != 0;
    }
    // A row of the mask, for work on scanlines: bounds().width() bytes, nonzero inside.
    const unsigned char* row(int y) const
    {
        return m_bits.get() + static_cast<size_t>(y - m_bounds.top()) * m_bounds.width();
    }

private:
    void fillInside(const QPolygon& outline);
    void drawLine(QPoint from, QPoint to);
    unsigned char* rowAt(int y) { return m_bits.get() + static_cast<size_t>(y - m_bounds.top()) * m_bounds.width(); }

    QRect m_bounds;
    bool m_enclosesArea = false;
    // Shared, never written after construction: copies of a mask cost nothing.
    std::shared_ptr<unsigned char[]> m_bits;
};
