#pragma once

#include "platform/units/Colour.h"

#include <QImage>
#include <QSize>

#include <array>
#include <cstddef>

// The last few pictures a view fitted, by what they were made from. Undo and redo bring
// back a picture that was on screen a moment ago; its fitted copy is then still here and
// nothing is scaled again. A picture written to gets another cacheKey, so a kept copy
// never shows pixels that have since changed.
struct FittedKey {
    qint64 pictureKey = 0;
    QSize size;
    bool transparent = false;
    ColourValue transparentColour = 0;

    bool operator==(const FittedKey&) const = default;
};

class RecentlyFitted {
public:
    const QImage* find(const FittedKey& key) const
    {
        for (const Entry& entry : m_entries)
            if (!entry.fitted.isNull() && entry.key == key)
                return &entry.fitted;
        return nullptr;
    }

    // Keeps `fitted`, putting out the oldest.
    void keep(const FittedKey& key, const QImage& fitted)
    {
        m_entries[m_next] = Entry{key, fitted};
        m_next = (m_next + 1) % m_entries.size();
    }

private:
    struct Entry {
        FittedKey key;
        QImage fitted;
    };
    // The picture shown and its neighbours one step back and forth.
    std::array<Entry, 3> m_entries;
    std::size_t m_next = 0;
};
