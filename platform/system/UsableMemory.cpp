#include "platform/system/UsableMemory.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace usableMemory {
namespace {

// cgroup v1 writes "no limit" as the largest page-aligned 64-bit number; nothing real
// comes near this.
constexpr qint64 kNoLimitFrom = qint64(1) << 60;

// A limit file's value: a number of bytes, or "max"; 0 for no limit or no file.
qint64 readLimitFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 value = file.readAll().trimmed().toLongLong(&ok);
    return ok && value > 0 && value < kNoLimitFrom ? value : 0;
}

qint64 lower(qint64 a, qint64 b)
{
    if (a <= 0)
        return b;
    if (b <= 0)
        return a;
    return std::min(a, b);
}

// The lowest limit in `fileName` from the folder of `path` under `base` up to `base`
// itself. A folder that is not there (the process's own cgroup seen from inside a
// container, whose mount starts lower) is passed over on the way up.
qint64 lowestUpTo(const QString& base, const QString& path, const QString& fileName)
{
    if (!QFile::exists(base))
        return 0;
    QString relative = QDir::cleanPath(QLatin1Char('/') + path);
    qint64 lowest = 0;
    for (;;) {
        const QString folder = relative == QLatin1String("/") ? base : base + relative;
        lowest = lower(lowest, readLimitFile(folder + QLatin1Char('/') + fileName));
        if (relative == QLatin1String("/"))
            return lowest;
        relative = relative.left(relative.lastIndexOf(QLatin1Char('/')));
        if (relative.isEmpty())
            relative = QStringLiteral("/");
    }
}

qint64 resourceLimit(int resource)
{
    struct rlimit limit = {};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return limit.rlim_cur >= rlim_t(kNoLimitFrom) ? 0 : qint64(limit.rlim_cur);
}

// What is left of a limit that is set (at least a byte, so that it still counts as set).
qint64 left(qint64 limit, qint64 inUse) { return limit <= 0 ? 0 : std::max<qint64>(1, limit - std::max<qint64>(0, inUse)); }

// A field of /proc/self/status in kB ("VmSize:     123456 kB"), in bytes; 0 when absent.
qint64 statusBytes(const QByteArray& status, const char* field)
{
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith(field))
            continue;
        const QList<QByteArray> parts = line.mid(qsizetype(qstrlen(field))).simplified().split(' ');
        bool ok = false;
        const qint64 kilobytes = parts.value(0).toLongLong(&ok);
        return ok ? kilobytes * 1024 : 0;
    }
    return 0;
}

} // namespace

qint64 smallest(const Limits& limits)
{
    return lower(lower(limits.physical, limits.cgroup),
                 lower(left(limits.addressSpace, limits.addressSpaceInUse), left(limits.dataSegment, limits.dataInUse)));
}

qint64 cgroupLimit(const QString& membership, const QString& root)
{
    qint64 lowest = 0;
    // Each line: hierarchy number, controllers, path. v2's line has number 0 and no
    // controllers; v1's memory controller has a line of its own.
    for (const QString& line : membership.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(':'));
        if (fields.size() < 3)
            continue;
        const QString path = fields.mid(2).join(QLatin1Char(':'));
        if (fields[0] == QLatin1String("0") && fields[1].isEmpty()) {
            for (const QString& base : {root, root + QStringLiteral("/unified")})
                lowest = lower(lowest, lowestUpTo(base, path, QStringLiteral("memory.max")));
        } else if (fields[1].split(QLatin1Char(',')).contains(QLatin1String("memory"))) {
            lowest
                = lower(lowest, lowestUpTo(root + QStringLiteral("/memory"), path, QStringLiteral("memory.limit_in_bytes")));
        }
    }
    return lowest;
}

Limits current()
{
    Limits limits;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0)
        limits.physical = qint64(pages) * pageSize;
    QFile membership(QStringLiteral("/proc/self/cgroup"));
    if (membership.open(QIODevice::ReadOnly))
        limits.cgroup = cgroupLimit(QString::fromUtf8(membership.readAll()), QStringLiteral("/sys/fs/cgroup"));
    limits.addressSpace = resourceLimit(RLIMIT_AS);
    limits.dataSegment = resourceLimit(RLIMIT_DATA);
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.readAll();
        limits.addressSpaceInUse = statusBytes(text, "VmSize:");
        limits.dataInUse = statusBytes(text, "VmData:");
    }
    return limits;
}

qint64 bytes()
{
    static const qint64 usable = smallest(current());
    return usable;
}

void fitAllocatorToLimit()
{
    constexpr int kArenas = 2;
    if (resourceLimit(RLIMIT_AS) > 0)
        mallopt(M_ARENA_MAX, kArenas);
}

} // namespace usableMemory
