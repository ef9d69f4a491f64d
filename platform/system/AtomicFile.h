#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's contents all at once: the bytes go to a temporary file beside it,
// which is renamed over the old file only when every byte is on disk. A failure (full
// disk, no rights) leaves the old file exactly as it was. On failure, `error` (when
// given) receives a reason a person can read.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
