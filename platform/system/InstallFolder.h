#pragma once

#include <QString>

// The installation folder is the folder that holds the program file; the settings file,
// the language file, sample photos and help pages live there.
namespace installFolder {

QString path();

// Tests point the program at a folder of their own.
void overrideForTests(const QString& folder);

// "<installation folder>/Lumeno.ini"
QString settingsFile();

// The language file, whatever the letter case of its name on disk; "Language.ini" in the
// installation folder when there is none.
QString languageFile();

} // namespace installFolder
