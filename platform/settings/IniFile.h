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
// - the file is 8-bit Windows-1252 text, but a value that is valid UTF-8 is read as UTF-8
//   (iniValueText), and a byte order mark that begins the file is passed over.
// Reading never creates a file. Writing changes only its own line and leaves every other
// byte of the file as it was; it is atomic, so a failed write leaves the old file intact.
// A value written reads back as it was, as long as it is one line of at most
// kMaxValueLength characters (a line break is written as a blank).
namespace ini {

inline constexpr int kMaxValueLength = 899;

// How a read learns that the file has changed since the last one.
enum class Freshness {
    // The file's stamp is looked at on every read: one file-system call.
    Checked,
    // The last read is trusted until the file system reports a change to the file or its
    // folder: no call at all while nothing changes. The report arrives through the window's
    // event loop, so a change shows once the loop has run (a few milliseconds); for readers
    // that run many times a second, on the window's thread. Anywhere else it reads Checked.
    Notified,
};

// The value, or defaultValue when the file, the section or the key is missing or the file
// cannot be read. An empty value gives an empty text, not the default.
QString readValue(const QString& filePath, const QString& section, const QString& key, const QString& defaultValue,
                  Freshness freshness = Freshness::Checked);

// True only when the value really is in the file afterwards.
bool writeValue(const QString& filePath, const QString& section, const QString& key, const QString& value);

// True when `value`, written, reads back exactly as it is: one line of at most
// kMaxValueLength characters.
bool keepsAsWritten(const QString& value);

} // namespace ini
