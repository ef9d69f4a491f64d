#pragma once

#include <QString>

#include <sys/stat.h>

#include <optional>

// How a file or folder stands on disk, for keeping what was read from it until it changes.
// Two stamps taken within the file system's clock tick may be equal though the contents
// differ, so only a stamp that has settled (is older than that tick) may vouch for them.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool regularFile = false;

    // The stamp of `path` now, or nothing when it cannot be looked at.
    static std::optional<FileStamp> of(const QString& path);

    bool operator==(const FileStamp& other) const;
    // Modified long enough ago that a change now would show in the stamp.
    bool settled() const;
};
