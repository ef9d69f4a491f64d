#pragma once

#include <QString>

// Only a regular file can be a photo. A device, a FIFO or a socket, or a link to one, may
// give bytes for ever (/dev/zero) or never give any (a FIFO nobody writes), so it is
// neither listed as a photo nor opened as one.
namespace regularFile {

// Whether `path` is a regular file, after following links: false for anything else, a
// broken link and a path that cannot be looked at. Never opens the file.
bool is(const QString& path);

} // namespace regularFile
