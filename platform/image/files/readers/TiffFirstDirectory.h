#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>

// The first directory of a classic TIFF file (the one that describes its first picture),
// walked entry by entry in the file's own byte order, every read checked against the
// bytes. The checks that look at a TIFF's tags before a library reads it share this walk.
class TiffFirstDirectory {
public:
    // One entry as it stands in the directory: its tag, its type, its count of values, and
    // where its value field (the values themselves, or where they lie) begins.
    struct Entry {
        std::uint32_t tag = 0;
        std::uint32_t type = 0;
        std::uint32_t count = 0;
        std::int64_t field = 0;
    };

    explicit TiffFirstDirectory(const QByteArray& bytes);

    // Whether the bytes begin with a TIFF header whose first directory's count of entries
    // lies inside them. Where not, the library finds the file no TIFF or cut off itself.
    bool present() const { return m_entries >= 0; }

    // Each entry of the directory that lies whole inside the bytes, in order; false when
    // the directory runs on past their end (the entries before that visited).
    bool forEachEntry(const std::function<void(const Entry&)>& visit) const;

    // The directory's last entry when the bytes end inside its field, its tag, type and
    // count inside them: forEachEntry stops short of it, though it tells its tag.
    std::optional<Entry> lastEntryCutInField() const;

    // Value `index` of a BYTE, SHORT or LONG entry, wherever it lies: in the entry's field
    // when all its values fit in four bytes, else where the field points. Nothing for
    // another type, an index past the count, or a value not inside the bytes.
    std::optional<std::uint32_t> value(const Entry& entry, std::int64_t index) const;

    // The `width`-byte (1 to 4) number at `at`, in the file's byte order; nothing where it
    // does not lie inside the bytes.
    std::optional<std::uint32_t> number(std::int64_t at, int width) const;

    std::int64_t size() const { return m_size; }

private:
    // The entry at `at`; its tag, type and count must lie inside the bytes.
    Entry entryAt(std::int64_t at) const;

    const unsigned char* m_data;
    std::int64_t m_size;
    bool m_little = false;
    std::int64_t m_directory = 0;
    std::int64_t m_entries = -1;
};
