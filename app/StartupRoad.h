#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for at start.
struct StartupRoad {
    enum class Kind { Splash, Simple, Advanced, AdvancedWithPhoto, Folder, Nothing };
    Kind kind = Kind::Nothing;
    // AdvancedWithPhoto: the photo to open; Folder: the folder named in its place;
    // Nothing: the path that named no photo.
    QString photoPath;
};

// The whole command line is one string: the arguments joined by blanks. "/s" and "/a"
// compare whole and without regard to case; an empty line shows the splash; anything else
// is the path of a photo, with every double quote removed, taken literally (no wildcards),
// and counts only when it names an existing ordinary file that is not hidden. A folder
// (whatever its name, "holiday.jpg" too) is told apart from a photo that is not there.
StartupRoad decideStartupRoad(const QString& commandLine);
QString joinCommandLine(const QStringList& arguments);
