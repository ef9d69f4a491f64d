#include "shell/design/BuiltArtwork.h"

#include "platform/controls/Artwork.h"

#include <QDir>
#include <QFileInfo>

QImage builtArtwork(const QString& relativePath)
{
    const QString path = QDir(artwork::folder()).filePath(relativePath);
    if (!QFileInfo(path).isFile())
        return {};
    QImage picture(path);
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}
