#pragma once

#include <QByteArray>
#include <QString>

// How a value of the settings and language files is held as bytes. The files are
// Windows-1252 text, as other tools write them for this program; a value that is valid
// UTF-8 (written so by an editor) is read as UTF-8. A text the code page cannot hold, or
// whose code-page bytes would read as UTF-8, is written as UTF-8, so every value written
// reads back as it was.
namespace iniValueText {

QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);

} // namespace iniValueText
