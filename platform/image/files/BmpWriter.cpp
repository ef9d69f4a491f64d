#include "platform/image/files/BmpWriter.h"

#include "platform/image/files/BgrRows.h"
#include "platform/image/memory/ImageLimits.h"

#include <QtEndian>

namespace bmpWriter {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kHeaderSize = kFileHeaderSize + kInfoHeaderSize;
// The file's size is stored in 32 bits; past this no reader can take it.
constexpr int kMaxSide = 32767;

void put16(char* at, quint16 value) { qToLittleEndian(value, at); }
void put32(char* at, quint32 value) { qToLittleEndian(value, at); }

} // namespace

QByteArray encode(const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    imageLimits::requireSavable(picture, "BMP", kMaxSide);

    const qsizetype rowStride = (static_cast<qsizetype>(width) * 3 + 3) & ~qsizetype(3);
    const qsizetype pixelBytes = rowStride * height;
    const qsizetype fileBytes = kHeaderSize + pixelBytes;
    QByteArray out(fileBytes, '\0');
    char* header = out.data();
    header[0] = 'B';
    header[1] = 'M';
    put32(header + 2, static_cast<quint32>(fileBytes));
    put32(header + 10, kHeaderSize);
    char* info = header + kFileHeaderSize;
    put32(info, kInfoHeaderSize);
    put32(info + 4, static_cast<quint32>(width));
    put32(info + 8, static_cast<quint32>(height)); // positive: the bottom row comes first
    put16(info + 12, 1);                           // one plane
    put16(info + 14, 24);                          // bits a pixel, no compression
    put32(info + 20, static_cast<quint32>(pixelBytes));
    put32(info + 24, 2835); // 72 dots an inch, in dots a metre
    put32(info + 28, 2835);

    bgrRows::writeBottomUp(picture, out.data() + kHeaderSize, rowStride);
    return out;
}

} // namespace bmpWriter
