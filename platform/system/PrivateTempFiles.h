#pragma once

#include <QByteArray>
#include <QString>

// Temporary files only this user can read: a folder of the user's own (mode 0700) in the
// system's temporary folder, and files in it (mode 0600) written without ever following a
// link someone planted there.
namespace privateTempFiles {

// The folder, with a "/" at its end: "<temp>/lumeno-<user id>", made when missing. When
// that name is taken by anything but a folder of this user that no one else may enter (a
// link, a file, another user's folder), a fresh folder with a random name is made instead
// and kept for the rest of the run. Throws AppError when no folder can be made.
QString folder();

// Replaces `folder`/`name` with `bytes`, mode 0600. The bytes go to a new file beside it,
// which is renamed over the name only when every byte is written: whatever stood there (a
// link included) is replaced, never written through, and a failure leaves it as it was.
// Throws AppError with the reason.
void writeFile(const QString& folder, const QString& name, const QByteArray& bytes);

} // namespace privateTempFiles
