#include "platform/image/files/readers/GifScreen.h"

#include <algorithm>

namespace gifScreen {
namespace {

int littleEndian16(const QByteArray& bytes, qsizetype at) { return uchar(bytes[at]) | uchar(bytes[at + 1]) << 8; }

void putLittleEndian16(QByteArray& bytes, qsizetype at, int value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

bool spareColumn(const Layout& layout) { return layout.frame.width() < layout.screen.width(); }

qsizetype colourTableBytes(uchar flags) { return flags & 0x80 ? 3 * (qsizetype(1) << ((flags & 0x07) + 1)) : 0; }

// Past a run of data sub-blocks (a length byte and that many bytes, up to an empty one)
// that starts at `pos`; beyond the end when the bytes end first.
qsizetype pastSubBlocks(const QByteArray& bytes, qsizetype pos)
{
    while (pos < bytes.size() && bytes[pos] != 0)
        pos += 1 + uchar(bytes[pos]);
    return pos + 1;
}

// Where the first image descriptor starts: after the header, the global colour table and
// any extensions. -1 when the file ends first.
qsizetype firstDescriptor(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    if (size < 13)
        return -1;
    qsizetype pos = 13 + colourTableBytes(uchar(bytes[10]));
    while (pos < size) {
        const uchar introducer = uchar(bytes[pos]);
        if (introducer == 0x2C)
            return pos + 10 <= size ? pos : -1;
        if (introducer != 0x21)
            return -1;
        pos = pastSubBlocks(bytes, pos + 2); // after the introducer and the label
    }
    return -1;
}

} // namespace

std::optional<Layout> smallFrame(const QByteArray& bytes)
{
    const qsizetype descriptor = firstDescriptor(bytes);
    if (descriptor < 0)
        return std::nullopt;
    Layout layout;
    layout.screen = QSize(littleEndian16(bytes, 6), littleEndian16(bytes, 8));
    layout.frame = QRect(littleEndian16(bytes, descriptor + 1), littleEndian16(bytes, descriptor + 3),
                         littleEndian16(bytes, descriptor + 5), littleEndian16(bytes, descriptor + 7));
    if (layout.frame.isEmpty() || !QRect(QPoint(0, 0), layout.screen).contains(layout.frame))
        return std::nullopt;
    const qint64 framePixels = qint64(layout.frame.width()) * layout.frame.height();
    const qint64 screenPixels = qint64(layout.screen.width()) * layout.screen.height();
    if (framePixels * 2 > screenPixels)
        return std::nullopt;
    return layout;
}

QByteArray frameWithSpareBackground(const QByteArray& bytes, const Layout& layout)
{
    QByteArray out = bytes;
    const qsizetype descriptor = firstDescriptor(out);
    const bool column = spareColumn(layout);
    putLittleEndian16(out, 6, layout.frame.width() + (column ? 1 : 0));
    putLittleEndian16(out, 8, layout.frame.height() + (column ? 0 : 1));
    putLittleEndian16(out, descriptor + 1, 0);
    putLittleEndian16(out, descriptor + 3, 0);
    return out;
}

QPoint spareBackgroundPixel(const Layout& layout)
{
    return spareColumn(layout) ? QPoint(layout.frame.width(), 0) : QPoint(0, layout.frame.height());
}

std::optional<QSize> largestPicture(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    if (size < 13)
        return std::nullopt;
    int width = littleEndian16(bytes, 6);
    int height = littleEndian16(bytes, 8);
    qsizetype pos = 13 + colourTableBytes(uchar(bytes[10]));
    // Every frame as far as the bytes go: extensions skipped, the trailer or anything else
    // ends the walk.
    while (pos < size) {
        const uchar introducer = uchar(bytes[pos]);
        if (introducer == 0x21) {
            pos = pastSubBlocks(bytes, pos + 2);
        } else if (introducer == 0x2C && pos + 10 <= size) {
            width = std::max(width, littleEndian16(bytes, pos + 1) + littleEndian16(bytes, pos + 5));
            height = std::max(height, littleEndian16(bytes, pos + 3) + littleEndian16(bytes, pos + 7));
            // The colour table, the code size, then the data's sub-blocks.
            pos = pastSubBlocks(bytes, pos + 10 + colourTableBytes(uchar(bytes[pos + 9])) + 1);
        } else {
            break;
        }
    }
    return QSize(width, height);
}

} // namespace gifScreen
