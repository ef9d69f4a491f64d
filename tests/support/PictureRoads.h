#pragma once

#include "platform/clipboard/Clipboard.h"

#include <QByteArray>
#include <QFileInfo>
#include <QMimeData>
#include <QString>

// The roads a picture's bytes take into the program, for tests that hold every road to the
// same checks: a file opened, or another program's picture pasted from the clipboard.
namespace pictureRoads {

enum class Road { Open, Paste };

inline const char* nameOf(Road road) { return road == Road::Open ? "open" : "paste"; }

// The clipboard type a program offers a file's bytes as, by the file's extension. A TGA
// file's is one the clipboard does not take.
inline QString mimeTypeFor(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return QStringLiteral("image/tiff");
    if (suffix == QLatin1String("tga"))
        return QStringLiteral("image/x-tga");
    return QStringLiteral("image/") + suffix;
}

// Another program offers `bytes` as `mimeType` alone: on the tests' clipboard store, which
// the test has switched on (clipboard::useStoreForTests, or a ClipboardWindowsTest).
inline void offer(const QString& mimeType, const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(mimeType, bytes);
    clipboard::setMimeData(data);
}

// How each road's refusal begins.
inline QString refusalStart(Road road)
{
    return road == Road::Open ? QStringLiteral("This picture cannot be opened: ")
                              : QStringLiteral("The picture on the clipboard could not be pasted: ");
}

} // namespace pictureRoads
