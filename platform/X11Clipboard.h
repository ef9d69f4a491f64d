#pragma once

#include <QByteArray>

#include <optional>

// The X server's clipboard read on a connection of its own, so the reading can run on a
// worker thread while the windows keep painting (Qt's own reading holds the window's
// thread until the last byte arrives). Speaks the usual selection protocol, large
// transfers in parts included.
namespace x11Clipboard {

// True when the program's windows are on an X display, where the clipboard belongs to
// the X server.
bool inUse();

// The clipboard's data as `mimeType`. Nothing when there is no display, when the owner
// refuses the type, or when it sends nothing for `silenceMs` at any point of the
// transfer. Any thread may call it.
std::optional<QByteArray> read(const QByteArray& mimeType, int silenceMs);

} // namespace x11Clipboard
