/*
 * Finds the first directory of a classic TIFF and reads its entries, with every read going through
 * number, which checks bounds and honours the byte order. The constructor reads the byte-order
 * mark, the directory's offset and its entry count. m_entries stays -1, and present is false,
 * unless all three lie inside the bytes. The entry methods derive each entry's place from
 * m_directory.
 */
#include "platform/image/files/readers/TiffFirstDirectory.h"

#include <cstring>

namespace {

constexpr std::int64_t kHeaderBytes = 8;
constexpr std::int64_t kEntryBytes = 12;
constexpr std::int64_t kCountBytes = 2;
constexpr std::int64_t kFieldBytes = 4;
constexpr std::uint32_t kByte = 1, kShort = 3, kLong = 4;

} // namespace

TiffFirstDirectory::TiffFirstDirectory(const QByteArray& bytes)
    : m_data(reinterpret_cast<const unsigned char*>(bytes.constData())), m_size(bytes.size())
{
    if (m_size < kHeaderBytes || (std::memcmp(m_data, "II", 2) != 0 && std::memcmp(m_data, "MM", 2) != 0))
        return;
    m_little = m_data[0] == 'I';
    // The size test above keeps these four bytes inside, and m_little is already set, so the
    // offset is read in the file's own order.
    m_directory = *number(4, 4);
    if (const std::optional<std::uint32_t> entries = number(m_directory, kCountBytes))
        m_entries = *entries;
}

std::optional<std::uint32_t> TiffFirstDirectory::number(std::int64_t at, int width) const
{
    if (at < 0 || width < 1 || width > 4 || at + width > m_size)
        return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= std::uint32_t(m_data[at + (m_little ? i : width - 1 - i)]) << (8 * i);
    return value;
}

bool TiffFirstDirectory::forEachEntry(const std::function<void(const Entry&)>& visit) const
{
    for (std::int64_t i = 0; i < m_entries; ++i) {
        // Entries follow the two-byte count, twelve bytes each: with the directory at 8, entry 2
        // starts at 8 + 2 + 24 = 34.
        const std::int64_t at = m_directory + kCountBytes + i * kEntryBytes;
        if (at + kEntryBytes > m_size)
            return false;
        visit(entryAt(at));
    }
    return true;
}

std::optional<TiffFirstDirectory::Entry> TiffFirstDirectory::lastEntryCutInField() const
{
    if (m_entries <= 0)
        return std::nullopt;
    const std::int64_t at = m_directory + kCountBytes + (m_entries - 1) * kEntryBytes;
    const std::int64_t field = at + kEntryBytes - kFieldBytes;
    // This is cut only when the bytes end after the tag, type and count but before the entry's
    // end.
    if (field > m_size || at + kEntryBytes <= m_size)
        return std::nullopt;
    return entryAt(at);
}

std::optional<std::uint32_t> TiffFirstDirectory::value(const Entry& entry, std::int64_t index) const
{
    // TIFF type codes 1, 3 and 4 are BYTE, SHORT and LONG.
    const int width = entry.type == kByte ? 1 : entry.type == kShort ? 2 : entry.type == kLong ? 4 : 0;
    if (width == 0 || index < 0 || index >= entry.count)
        return std::nullopt;
    std::int64_t at = entry.field;
    // Three SHORTs take 6 bytes, more than the field holds, so the field gives their offset; two
    // fit in it.
    if (std::int64_t(entry.count) * width > kFieldBytes) {
        const std::optional<std::uint32_t> elsewhere = number(entry.field, 4);
        if (!elsewhere)
            return std::nullopt;
        at = *elsewhere;
    }
    return number(at + index * width, width);
}

TiffFirstDirectory::Entry TiffFirstDirectory::entryAt(std::int64_t at) const
{
    return Entry{*number(at, 2), *number(at + 2, 2), *number(at + 4, 4), at + kEntryBytes - kFieldBytes};
}
