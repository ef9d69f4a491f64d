#pragma once

#include "platform/devices/PrintingImageBox.h"

#include <QImage>
#include <QString>

// The hidden picture box the program writes photo files with: it is handed the picture
// (shared, so handing it over costs nothing) and writes it in the format of the path's
// extension. A failed write throws AppError with the reason and leaves any old file as it
// was (imageFiles::write). It prints too (PrintingImageBox).
class ImageBox : public PrintingImageBox {
public:
    void SaveFile(const QString& path) const;
};
