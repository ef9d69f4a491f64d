#include "shell/design/BuiltArtwork.h"

#include "platform/controls/Artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

QImage builtArtwork(const QString& relativePath)
{
    const QString path = QDir(artwork::folder()).filePath(relativePath);
    if (!QFileInfo(path).isFile())
        return {};
    // The build draws every piece of artwork as PNG. Named so, the reader goes straight to
    // Qt's own PNG decoder; guessing would load and ask every image plugin first, which
    // cost the start ten times what the pictures themselves take.
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}
