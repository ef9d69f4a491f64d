#pragma once

#include <QImage>
#include <QString>

// The hidden picture box the program writes photo files with: it is handed the picture
// (shared, so handing it over costs nothing) and writes it in the format of the path's
// extension. A failed write throws AppError with the reason and leaves any old file as it
// was (imageFiles::write).
class ImageBox {
public:
    QImage PictureHandle() const { return m_picture; }
    void setPictureHandle(const QImage& picture) { m_picture = picture; }

    void SaveFile(const QString& path) const;

private:
    QImage m_picture;
};
