#include "output/EmailCopy.h"

#include "platform/PrivateTempFiles.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/view/ImageSurface.h"

QString EmailCopy::GetTempDir() { return privateTempFiles::folder(); }

QString EmailCopy::write(const ImageSurface& canvas, ImageSurface& picEmail, const QString& folder)
{
    const int width = copyWidth(canvas.ImageWidth(), canvas.ImageHeight());
    picEmail.setPicture(canvas.Picture());
    picEmail.ResizeImage(width, 0);
    const QString name = QString::fromLatin1(kFileName);
    privateTempFiles::writeFile(folder, name, imageFiles::encode(picEmail.Picture(), imageFiles::FileType::Jpeg));
    return folder + name;
}
