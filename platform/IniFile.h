#pragma once

#include <QString>

// Reads and writes values of Windows-style INI files (the settings file and the language
// file) with the rules those files were written for:
// - a line ends at CR LF, LF or a lone CR;
// - a header's name ends at its first ']' (text after it is ignored); a '[' line without
//   its ']' still starts a section;
// - sections and keys are found without regard to letter case; the first match wins, and
//   a second section of the same name is never looked into;
// - the section and key given are trimmed, and a default loses its trailing spaces;
// - blanks around a value are dropped, and one pair of enclosing double or single quotes
//   is removed (that is how a value keeps leading or trailing blanks);
// - a value is cut to its first kMaxValueLength characters;
// - the file is 8-bit Windows-1252 text.
// Reading never creates a file. Writing changes only its own line and leaves every other
// byte of the file as it was; it is atomic, so a failed write leaves the old file intact.
namespace ini {

inline constexpr int kMaxValueLength = 899;

// The value, or defaultValue when the file, the section or the key is missing or the file
// cannot be read. An empty value gives an empty text, not the default.
QString readValue(const QString& filePath, const QString& section, const QString& key,
                  const QString& defaultValue);

// True only when the value really is in the file afterwards.
bool writeValue(const QString& filePath, const QString& section, const QString& key,
                const QString& value);

} // namespace ini
