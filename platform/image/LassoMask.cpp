#include "platform/image/LassoMask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

LassoMask::LassoMask(const QPolygon& outline)
{
    if (outline.isEmpty())
        return;
    m_bounds = outline.boundingRect();
    m_bits.assign(static_cast<size_t>(m_bounds.width()) * m_bounds.height(), 0);
    fillInside(outline);
    for (int i = 0; i < outline.size(); ++i)
        drawLine(outline[i], outline[(i + 1) % outline.size()]);
}

// Scanline fill: on each row, the crossings of the outline with the row's centre line,
// each carrying its edge's direction; spans where the running winding number is not zero
// are inside. An edge covers the rows from its upper end up to, not including, its lower
// end, so a vertex shared by two edges is counted once.
void LassoMask::fillInside(const QPolygon& outline)
{
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    const int n = outline.size();
    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y) {
        crossings.clear();
        for (int i = 0; i < n; ++i) {
            QPoint a = outline[i];
            QPoint b = outline[(i + 1) % n];
            if (a.y() == b.y())
                continue;
            const int direction = a.y() < b.y() ? 1 : -1;
            if (a.y() > b.y())
                std::swap(a, b);
            if (y < a.y() || y >= b.y())
                continue;
            const double t = static_cast<double>(y - a.y()) / (b.y() - a.y());
            crossings.push_back({a.x() + t * (b.x() - a.x()), direction});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            if (winding == 0)
                continue;
            const int from = std::max(m_bounds.left(), static_cast<int>(std::ceil(crossings[i].x)));
            const int to = std::min(m_bounds.right(), static_cast<int>(std::floor(crossings[i + 1].x)));
            for (int x = from; x <= to; ++x)
                at(x, y) = 1;
        }
    }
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
        at(x, y) = 1;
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
