/*
 * Finds a palette's nearest colour by scanning every entry, and keeps a set of distinct colours in
 * a power-of-two table with linear probing, numbered in insertion order.
 */
#include "platform/image/files/ColourTable.h"

#include <utility>

int ColourTable::nearest(int r, int g, int b) const
{
    int best = 0;
    // Above any real distance (at most 3 * 255 * 255), so the first entry always wins; an empty
    // palette gives 0.
    int bestDistance = 0x7FFFFFFF;
    for (size_t i = 0; i < m_palette.size(); ++i) {
        const int dr = qRed(m_palette[i]) - r;
        const int dg = qGreen(m_palette[i]) - g;
        const int db = qBlue(m_palette[i]) - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
            if (distance == 0)
                break;
        }
    }
    return best;
}

ColourSet::ColourSet(int limit) : m_limit(limit)
{
    size_t slots = 16;
    // At least four slots a colour keeps probes short and always leaves a free slot, so a probe
    // ends: limit 256 gives 1024.
    while (slots < static_cast<size_t>(limit) * 4)
        slots *= 2;
    m_keys.assign(slots, 0);
    m_indexes.assign(slots, -1);
}

size_t ColourSet::slotOf(QRgb colour) const
{
    const size_t mask = m_keys.size() - 1;
    size_t slot = (colour * 2654435761u) >> 8 & mask;
    while (m_indexes[slot] >= 0 && m_keys[slot] != colour)
        slot = (slot + 1) & mask;
    return slot;
}

bool ColourSet::insert(QRgb colour)
{
    const size_t slot = slotOf(colour);
    if (m_indexes[slot] >= 0)
        return true;
    if (static_cast<int>(m_order.size()) >= m_limit)
        return false;
    m_keys[slot] = colour;
    m_indexes[slot] = static_cast<int>(m_order.size());
    m_order.push_back(colour);
    return true;
}

int ColourSet::indexOf(QRgb colour) const { return m_indexes[slotOf(colour)]; }
