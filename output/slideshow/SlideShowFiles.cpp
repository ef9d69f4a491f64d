#include "output/slideshow/SlideShowFiles.h"

#include "platform/system/RegularFile.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

namespace slideShowFiles {

bool isPhotoName(const QString& name)
{
    static const QLatin1String kEndings[] = {QLatin1String(".jpg"), QLatin1String("jpeg"), QLatin1String(".gif"),
                                             QLatin1String(".bmp"), QLatin1String(".png")};
    const QString ending = name.right(4).toLower();
    return std::any_of(std::begin(kEndings), std::end(kEndings), [&ending](QLatin1String known) { return ending == known; });
}

QStringList photoNames(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    // Regular files only (links to them count as the files they point at): a device or
    // FIFO behind a photo's name would be read for ever or never. Hidden ones are left
    // out because QDir::Hidden is not asked for.
    const QDir dir(folder);
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Readable, QDir::NoSort))
        if (isPhotoName(name) && regularFile::is(dir.filePath(name)))
            names << name;
    QCollator byName;
    byName.setCaseSensitivity(Qt::CaseInsensitive);
    byName.setNumericMode(false);
    std::stable_sort(names.begin(), names.end(), [&byName](const QString& a, const QString& b) {
        const int order = byName.compare(a, b);
        // Names differing in case only keep one fixed order.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace slideShowFiles
