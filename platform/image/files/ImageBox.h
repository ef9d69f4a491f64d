#pragma once

#include "platform/devices/PrintingImageBox.h"

#include <QImage>
#include <QString>

// The hidden picture box the program writes photo files with, and prints them through: it
// is handed the picture (shared, so handing it over costs nothing) and writes it in the
// format of the path's extension. A failed write throws AppError with the reason and leaves
// any old file as it was (imageFiles::write). Printing is a job of its own (its settings,
// its page), which the box holds rather than is.
class ImageBox {
public:
    QImage PictureHandle() const { return m_printer.PictureHandle(); }
    void setPictureHandle(const QImage& picture) { m_printer.setPictureHandle(picture); }

    void SaveFile(const QString& path) const;

    // The box's printing: its settings and PrintImage, on the picture handed to the box.
    PrintingImageBox& printer() { return m_printer; }
    const PrintingImageBox& printer() const { return m_printer; }

private:
    PrintingImageBox m_printer;
};
