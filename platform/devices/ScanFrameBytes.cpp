/*
 * Collects one frame of scanner bytes: the reader writes at room(), up to roomSize() bytes, then
 * reports the count to took(), and take() hands over what was kept. With a known size the buffer
 * is sized once, and bytes past the end go into a reused scratch buffer. With no known size the
 * buffer grows, and each step is checked against the picture gate.
 */
#include "platform/devices/ScanFrameBytes.h"

#include "platform/image/files/PictureGate.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr int kChunkBytes = 256 * 1024;

} // namespace

ScanFrameBytes::ScanFrameBytes(int pixelsPerLine, int bytesPerLine, int lines)
    : m_pixelsPerLine(pixelsPerLine), m_bytesPerLine(bytesPerLine), m_expected(lines > 0 ? qint64(lines) * bytesPerLine : 0)
{
    // Room for the whole frame at once when its size is known: no copying as it fills.
    m_bytes.resize(m_expected > 0 ? m_expected : kChunkBytes);
}

char* ScanFrameBytes::room()
{
    if (m_expected > 0 && m_filled >= m_expected) {
        m_dropped.resize(kChunkBytes);
        return m_dropped.data();
    }
    if (m_filled == m_bytes.size())
        m_bytes.resize(std::max<qint64>(m_filled + kChunkBytes, m_filled * 2));
    return m_bytes.data() + m_filled;
}

int ScanFrameBytes::roomSize() const
{
    if (m_expected > 0 && m_filled >= m_expected)
        return kChunkBytes;
    // The minimum of 1 keeps the device from ever being offered zero bytes.
    return int(std::clamp<qint64>(m_bytes.size() - m_filled, 1, kChunkBytes));
}

bool ScanFrameBytes::took(int count)
{
    if (count <= 0)
        return true;
    count = std::min(count, roomSize()); // a device that claims more than it was given room for
    if (m_expected > 0) {
        m_filled = std::min(m_expected, m_filled + count);
        return true;
    }
    m_filled += count;
    const qint64 lines = m_bytesPerLine > 0 ? m_filled / m_bytesPerLine : 0;
    // Only whole lines count toward the height the gate checks.
    return pictureGate::admitsSize(QSize(m_pixelsPerLine, int(std::min<qint64>(lines, INT_MAX))));
}

int ScanFrameBytes::percent() const
{
    if (m_expected <= 0)
        return -1;
    return int(std::min<qint64>(100, m_filled * 100 / m_expected));
}

QByteArray ScanFrameBytes::take()
{
    m_bytes.resize(m_filled);
    m_dropped.clear();
    return std::exchange(m_bytes, QByteArray());
}
