#pragma once

#include <QString>
#include <QStringList>

// Which files of a folder the slide show shows.
namespace slideShowFiles {

// True for a name whose last four characters, in any case, are ".jpg", "jpeg", ".gif",
// ".bmp" or ".png".
bool isPhotoName(const QString& name);

// The names (without the folder) of the photo files in `folder`: plain files only, hidden
// ones left out, sorted by name whatever the letter case, so the show runs in the order a
// person sees the folder listed. Nothing for a folder that cannot be read.
QStringList photoNames(const QString& folder);

} // namespace slideShowFiles
