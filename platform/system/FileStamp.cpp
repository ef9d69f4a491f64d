/*
 * Stamps a path with stat(): device, inode, size, modification and status-change times and type,
 * all compared exactly, times to the nanosecond.
 */
#include "platform/system/FileStamp.h"

#include <QFile>

#include <ctime>

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

} // namespace

std::optional<FileStamp> FileStamp::of(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim, S_ISREG(info.st_mode)};
}

bool FileStamp::operator==(const FileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size && sameTime(modified, other.modified)
        && sameTime(changed, other.changed) && regularFile == other.regularFile;
}

bool FileStamp::settled() const
{
    constexpr time_t kClockTickAtMost = 2; // seconds: FAT's modification times go in steps of two
    // A file modified at second 100 counts as settled only once the clock reads 103 or later.
    return modified.tv_sec + kClockTickAtMost < std::time(nullptr);
}
