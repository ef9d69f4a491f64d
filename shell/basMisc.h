#pragma once

#include "platform/units/Colour.h"
#include "shell/Settings.h"

#include <QString>

// The program's shared procedures for INI values, language texts, the user's folders and
// opening documents.

QString ReadINIValue(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// True only when the value really was written.
bool WriteINIValue(const QString& file, const QString& section, const QString& key, const QString& value);

// The "Caption" of the section in the language file, or the English default.
QString ReadLanguageText(const QString& section, const QString& defaultText);

// The folder numbered as the old shell numbered them; 5 is the user's documents folder.
// "" when the folder is unknown or missing.
inline constexpr int kFolderMyDocuments = 5;
QString GetSpecialFolderPath(int folder);

// Opens a document with its associated program: above 32 on success, 32 or less on
// failure (missing file, no program for it); never shows a message.
qint32 ShellOpenFile(const QString& path);
