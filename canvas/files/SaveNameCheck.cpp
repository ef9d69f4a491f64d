#include "canvas/files/SaveNameCheck.h"

#include <QFile>
#include <QRegularExpression>

namespace saveNameCheck {

namespace {

// The longest file name the usual file systems take, in bytes as written to the disk.
constexpr qsizetype kLongestFileName = 255;

} // namespace

QString problem(const QString& name, const QString& extension)
{
    // A separator would leave the folder shown in the title: a sub-folder, the one above,
    // or the root.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("A name cannot contain / or \\. The photo is saved in the folder shown at the top; "
                              "please type a name without them.");
    // Nothing but dots (with the type's own extension set aside) makes a hidden file the
    // open dialog never shows.
    QString stem = name;
    if (!extension.isEmpty() && stem.endsWith(extension, Qt::CaseInsensitive))
        stem.chop(extension.size());
    static const QRegularExpression onlyDots(QStringLiteral("^\\.*$"));
    if (onlyDots.match(stem).hasMatch())
        return QStringLiteral("Please type a name with letters or numbers in it.");
    if (QFile::encodeName(fileName(name, extension)).size() > kLongestFileName)
        return QStringLiteral("That name is too long. Please type a shorter one.");
    return {};
}

QString fileName(const QString& name, const QString& extension)
{
    if (!extension.isEmpty() && name.endsWith(extension, Qt::CaseInsensitive))
        return name;
    return name + extension;
}

} // namespace saveNameCheck
