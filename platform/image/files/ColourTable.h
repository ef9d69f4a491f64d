#pragma once

#include <QRgb>

#include <cstdint>
#include <vector>

// Nearest palette colour for any colour, for mapping a photo onto a palette.
class ColourTable {
public:
    explicit ColourTable(std::vector<QRgb> palette) : m_palette(std::move(palette)) {}

    int size() const { return static_cast<int>(m_palette.size()); }
    QRgb colour(int index) const { return m_palette[static_cast<size_t>(index)]; }
    const std::vector<QRgb>& colours() const { return m_palette; }

    // The index of the palette colour closest to (r, g, b) in RGB distance.
    int nearest(int r, int g, int b) const;
    int nearest(QRgb colour) const { return nearest(qRed(colour), qGreen(colour), qBlue(colour)); }

private:
    std::vector<QRgb> m_palette;
};

// The distinct colours of a picture, up to a limit, each with its index in order of
// first appearance. An open-addressing table: a pixel costs one or two probes.
class ColourSet {
public:
    explicit ColourSet(int limit);

    // False when the colour is new and the set already holds `limit` colours.
    bool insert(QRgb colour);
    // The index of a colour in the set; -1 when it is not there.
    int indexOf(QRgb colour) const;
    std::vector<QRgb> colours() const { return m_order; }

private:
    size_t slotOf(QRgb colour) const;

    int m_limit;
    std::vector<QRgb> m_keys;
    std::vector<int> m_indexes; // -1 in empty slots
    std::vector<QRgb> m_order;
};
