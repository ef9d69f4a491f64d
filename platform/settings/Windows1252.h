#pragma once

#include <QByteArray>
#include <QString>

// The settings and language files are 8-bit text in the Windows-1252 code page, so that
// files written by other tools for this program keep reading the same.
namespace windows1252 {

QString decode(const QByteArray& bytes);

// Characters the code page cannot hold become '?'.
QByteArray encode(const QString& text);

} // namespace windows1252
