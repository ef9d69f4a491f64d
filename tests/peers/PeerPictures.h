#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>

// The picture the clipboard tests copy between programs, and how they compare what
// arrived with it.
namespace peerPictures {

// No two rows or columns alike, so a picture cut, shifted or scaled shows.
inline QImage gradient(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) >> 4 & 0xFF);
    }
    return picture;
}

// Of the pixels alone, whatever the picture's format.
inline QByteArray digest(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < rgb.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4));
    return hash.result().toHex();
}

} // namespace peerPictures
