#include "platform/image/pixels/LassoMask.h"

#include "platform/AppError.h"
#include "platform/image/pixels/RowBands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

bool onOneLine(const QPolygon& outline)
{
    const QPoint first = outline.first();
    const auto far = std::find_if(outline.begin(), outline.end(), [first](QPoint point) { return point != first; });
    if (far == outline.end())
        return true;
    const QPoint along = *far - first;
    return std::all_of(far, outline.end(), [first, along](QPoint point) {
        const QPoint from = point - first;
        return qint64(along.x()) * from.y() == qint64(along.y()) * from.x();
    });
}

} // namespace

LassoMask::LassoMask(const QPolygon& outline)
{
    if (outline.isEmpty())
        return;
    m_bounds = outline.boundingRect();
    m_enclosesArea = !onOneLine(outline);
    const size_t size = static_cast<size_t>(m_bounds.width()) * m_bounds.height();
    // Left unset here: every row is cleared by the band that fills it.
    m_bits.reset(new (std::nothrow) unsigned char[size]);
    if (!m_bits) {
        const QRect bounds = std::exchange(m_bounds, QRect());
        throw AppError(ErrorNumber::OutOfMemory,
                       QStringLiteral("cannot select the outline: not enough memory for its %1 x %2 pixels")
                           .arg(bounds.width())
                           .arg(bounds.height()));
    }
    fillInside(outline);
    for (int i = 0; i < outline.size(); ++i)
        drawLine(outline[i], outline[(i + 1) % outline.size()]);
}

namespace {

// An edge of the outline over the rows from `top` up to, not including, `bottom`, so a
// vertex shared by two edges is counted once.
struct Edge {
    int top;
    int bottom;
    double xAtTop;
    double slope; // change of x per row
    int direction;
};

struct Crossing {
    double x;
    int direction;
};

} // namespace

// Scanline fill: on each row, the crossings of the outline with the row, each carrying
// its edge's direction; spans where the running winding number is not zero are inside.
// Each band keeps the edges that reach into it, sorted by their first row, and walks its
// rows with a list of the edges active there.
void LassoMask::fillInside(const QPolygon& outline)
{
    std::vector<Edge> edges;
    const int n = outline.size();
    edges.reserve(n);
    for (int i = 0; i < n; ++i) {
        QPoint a = outline[i];
        QPoint b = outline[(i + 1) % n];
        if (a.y() == b.y())
            continue;
        const int direction = a.y() < b.y() ? 1 : -1;
        if (a.y() > b.y())
            std::swap(a, b);
        edges.push_back(
            {a.y(), b.y(), static_cast<double>(a.x()), static_cast<double>(b.x() - a.x()) / (b.y() - a.y()), direction});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });

    const int left = m_bounds.left();
    const int right = m_bounds.right();
    const int width = m_bounds.width();
    rowBands::run(m_bounds.height(), width, [&](int firstRow, int endRow) {
        const int first = m_bounds.top() + firstRow;
        const int end = m_bounds.top() + endRow;
        std::vector<const Edge*> active;
        std::vector<Crossing> crossings;
        size_t next = 0;
        // Edges that began above the band and still reach into it.
        while (next < edges.size() && edges[next].top < first) {
            if (edges[next].bottom > first)
                active.push_back(&edges[next]);
            ++next;
        }
        for (int y = first; y < end; ++y) {
            unsigned char* bits = rowAt(y);
            std::memset(bits, 0, static_cast<size_t>(width));
            while (next < edges.size() && edges[next].top == y)
                active.push_back(&edges[next++]);
            std::erase_if(active, [y](const Edge* edge) { return edge->bottom <= y; });
            crossings.clear();
            for (const Edge* edge : active)
                crossings.push_back({edge->xAtTop + edge->slope * (y - edge->top), edge->direction});
            std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].direction;
                if (winding == 0)
                    continue;
                const int from = std::max(left, static_cast<int>(std::ceil(crossings[i].x)));
                const int to = std::min(right, static_cast<int>(std::floor(crossings[i + 1].x)));
                if (from <= to)
                    std::memset(bits + (from - left), 1, static_cast<size_t>(to - from + 1));
            }
        }
    });
}

// The outline's own pixels belong to the selection (Bresenham's line).
void LassoMask::drawLine(QPoint from, QPoint to)
{
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int stepX = x < to.x() ? 1 : -1;
    const int stepY = y < to.y() ? 1 : -1;
    int error = dx + dy;
    while (true) {
        rowAt(y)[x - m_bounds.left()] = 1;
        if (x == to.x() && y == to.y())
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}
