#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opens a document with the program the desktop associates with it (xdg-open); the path
// is never part of a shell command line.
namespace desktopShell {

// Results follow the old shell convention callers test against: above 32 on success,
// 2 for a missing file, 31 when no program could open it.
inline constexpr int kFileNotFound = 2;
inline constexpr int kNoAssociation = 31;
inline constexpr int kOpened = 42;

// Waits up to two seconds, repainting, for xdg-open to report that no program could open
// the document (kNoAssociation). When it says so later (a slow search), `failedLater` runs
// on this thread instead. `ended` runs on this thread once xdg-open has ended, whenever
// that is (before `failedLater`); not at all for a missing file.
int openDocument(const QString& path, const std::function<void()>& failedLater = {},
                 const std::function<void()>& ended = {});

// Starts the program file at `path` as a process of its own, directly (no shell, no
// arguments), working in its folder. Throws AppError 53 when the file is not there, and
// another AppError when it cannot be started (not a program, not allowed to run).
void startProgram(const QString& path);

// Tests see what would be opened instead of starting programs.
void setOpenerForTests(std::function<bool(const QUrl&)> opener);

} // namespace desktopShell
