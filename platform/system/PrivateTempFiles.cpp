/*
 * Makes a per-user temporary folder and writes files into it through a folder descriptor. folder()
 * tries the fixed name, then a mkdtemp name kept in fallbackFolder(); writeFile() rechecks the
 * folder, creates a hidden randomly named part with O_EXCL, writes it whole and renames it over
 * the target. Every failure throws through fail().
 */
#include "platform/system/PrivateTempFiles.h"

#include "platform/AppError.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace privateTempFiles {
namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

[[noreturn]] void fail(const QString& what, int error)
{
    throw AppError(ErrorNumber::FileWriteFailed, QStringLiteral("%1: %2").arg(what, systemError(error)));
}

// Owns one descriptor, -1 for none; a moved-from one holds -1, so only the new owner closes it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { release(); }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and reports whether the last writes reached the file.
    bool release()
    {
        // The field is cleared before close, so a second release or the destructor never closes
        // the number again; holding none counts as success.
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Opens the folder without following a link and makes sure it is this user's and shut to
// everyone else. A folder of ours that others could enter is shut first.
FileDescriptor openPrivateFolder(const QString& path)
{
    FileDescriptor folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid())
        return FileDescriptor(-1);
    struct stat status {};
    // The checks run on the opened descriptor, so the folder checked is the folder used.
    if (::fstat(folder.get(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return FileDescriptor(-1);
    // 07777 takes in the setuid, setgid and sticky bits too, so anything but exactly 0700 is
    // reset.
    if ((status.st_mode & 07777) != S_IRWXU && ::fchmod(folder.get(), S_IRWXU) != 0)
        return FileDescriptor(-1);
    return folder;
}

QString& fallbackFolder()
{
    static QString path;
    return path;
}

QString withSeparator(const QString& path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

} // namespace

QString folder()
{
    const QString base = QDir::tempPath();
    // With temp path /tmp and user id 1000 this is /tmp/lumeno-1000.
    const QString own = QStringLiteral("%1/lumeno-%2").arg(base).arg(::geteuid());
    const QByteArray ownName = QFile::encodeName(own);
    // EEXIST leaves it to openPrivateFolder to tell a folder of ours from anything else under that
    // name.
    if (::mkdir(ownName.constData(), S_IRWXU) == 0 || errno == EEXIST) {
        if (openPrivateFolder(own).valid())
            return withSeparator(own);
    }

    // The usual name is taken by someone or something else: a folder of our own with a
    // name no one can guess, made afresh only when the last one has gone.
    QString& fallback = fallbackFolder();
    if (!fallback.isEmpty() && fallback.startsWith(base + QLatin1Char('/')) && openPrivateFolder(fallback).valid())
        return withSeparator(fallback);
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("/lumeno-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        fail(QStringLiteral("cannot make a temporary folder in %1").arg(base), errno);
    fallback = QFile::decodeName(pattern);
    if (!openPrivateFolder(fallback).valid())
        fail(QStringLiteral("cannot use the temporary folder %1").arg(fallback), EACCES);
    return withSeparator(fallback);
}

void writeFile(const QString& folderPath, const QString& name, const QByteArray& bytes)
{
    const QString target = withSeparator(folderPath) + name;
    const QString cannotWrite = QStringLiteral("cannot write %1").arg(target);
    // Cleared so that a refusal by a check rather than by a failing call reports EACCES.
    errno = 0;
    FileDescriptor folder = openPrivateFolder(folderPath);
    if (!folder.valid())
        fail(cannotWrite, errno ? errno : EACCES);

    const QByteArray targetName = QFile::encodeName(name);
    QByteArray partName;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // For name a.txt the part is ".a.txt." followed by a random number in base 36.
        partName = QByteArray(".") + targetName + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // O_EXCL with O_NOFOLLOW never opens an existing file or link; EEXIST just tries another
        // name, up to 100 times.
        fd = ::openat(folder.get(), partName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      S_IRUSR | S_IWUSR);
        if (fd < 0 && errno != EEXIST)
            fail(cannotWrite, errno);
    }
    if (fd < 0)
        fail(cannotWrite, EEXIST);
    FileDescriptor part(fd);
    auto dropPart = [&](int error) {
        part.release();
        ::unlinkat(folder.get(), partName.constData(), 0);
        fail(cannotWrite, error);
    };
    // A creation mask may have taken the owner's bits; the file is exactly 0600.
    if (::fchmod(part.get(), S_IRUSR | S_IWUSR) != 0)
        dropPart(errno);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(part.get(), bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        // A write of zero bytes would loop for ever, so it is taken as a full disk.
        if (count <= 0)
            dropPart(count < 0 ? errno : ENOSPC);
        written += count;
    }
    // A failing close can report an earlier write's error, so it stops the rename too.
    if (!part.release())
        dropPart(errno);
    // The rename within the one folder descriptor replaces whatever the target name held without
    // following it.
    if (::renameat(folder.get(), partName.constData(), folder.get(), targetName.constData()) != 0) {
        const int error = errno;
        ::unlinkat(folder.get(), partName.constData(), 0);
        fail(cannotWrite, error);
    }
}

} // namespace privateTempFiles
