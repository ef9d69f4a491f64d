#include "platform/image/files/PictureGate.h"

#include "platform/AppError.h"
#include "platform/image/files/PictureGateSteps.h"
#include "platform/image/files/Resolution.h"
#include "platform/image/files/readers/FileCompleteness.h"
#include "platform/image/files/readers/JpegReader.h"
#include "platform/image/files/readers/QtReader.h"
#include "platform/image/files/readers/TgaReader.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/system/HugePages.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace pictureGate {

using imageFiles::FileType;

// The one maker of admitted pictures.
struct Admission {
    static AdmittedPicture of(QImage picture) { return AdmittedPicture(std::move(picture)); }
};

QString typeName(FileType type)
{
    switch (type) {
    case FileType::Bmp:
        return QStringLiteral("BMP");
    case FileType::Jpeg:
        return QStringLiteral("JPEG");
    case FileType::Gif:
        return QStringLiteral("GIF");
    case FileType::Png:
        return QStringLiteral("PNG");
    case FileType::Tiff:
        return QStringLiteral("TIFF");
    case FileType::Tga:
        return QStringLiteral("TGA");
    }
    return {};
}

void refuse(int number, const QString& what) { throw AppError(number, what); }

void stopIfAsked(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw ReadStopped();
}

FileType typeToRead(const QByteArray& bytes, std::optional<FileType> claimed)
{
    const std::optional<FileType> content = typeOfContent(bytes);
    if (!claimed) {
        if (!content)
            refuse(ErrorNumber::InvalidPicture,
                   QStringLiteral("is not a picture this program can read (BMP, JPEG, GIF, PNG, TIFF or TGA)"));
        return *content;
    }
    if (content != claimed)
        refuse(ErrorNumber::InvalidPicture, QStringLiteral("is not the %1 picture it claims to be").arg(typeName(*claimed)));
    return *claimed;
}

QImage readAs(FileType type, const QByteArray& bytes, const ReadHooks& hooks)
{
    switch (type) {
    case FileType::Jpeg:
        if (!fileCompleteness::jpegIsComplete(bytes))
            refuse(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete"));
        return jpegReader::read(bytes, hooks);
    case FileType::Tga:
        return tgaReader::read(bytes, hooks);
    case FileType::Bmp:
    case FileType::Gif:
    case FileType::Png:
    case FileType::Tiff:
        break;
    }
    return qtReader::read(bytes, type, hooks);
}

namespace {

// Looked at without opening it: opening some devices already does something.
bool isRegularFile(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

void refuseNonRegular()
{
    refuse(ErrorNumber::InvalidPicture, QStringLiteral("is not a picture file but a device, a pipe or a socket"));
}

// The file opened for reading, refused unless it is a regular file. The open does not wait
// for a writer: a FIFO put in the file's place after the first look would otherwise hold
// the read for good, so what was opened is looked at once more.
int openRegular(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        refuse(ErrorNumber::FileWriteFailed, QStringLiteral("cannot be read"));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        refuseNonRegular();
    }
    return fd;
}

// Closes the file however the read ends.
struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

} // namespace

QByteArray fileBytes(const QString& path, const std::stop_token& stop, qint64 byteLimit)
{
    stopIfAsked(stop);
    const QFileInfo info(path);
    if (!info.exists())
        refuse(ErrorNumber::FileNotFound, QStringLiteral("does not exist"));
    if (info.isDir())
        refuse(ErrorNumber::FileNotFound, QStringLiteral("is a folder, not a picture"));
    if (!isRegularFile(path))
        refuseNonRegular();
    if (info.size() > byteLimit)
        refuse(ErrorNumber::OutOfMemory, QStringLiteral("is too large"));
    // The whole file is read first: the checks need its bytes, and a photo file is small
    // next to its decoded picture. The size the file system gave is no promise (0 for many
    // files under /proc, more for a file still being written), so the limit is kept on the
    // bytes really read, and a read no longer wanted ends at the next block.
    const FileCloser file{openRegular(path)};
    constexpr qint64 kBlockBytes = 64 * 1024;
    // Read straight into the bytes kept, one more than the size given: the end is heard.
    QByteArray bytes(std::min(info.size(), byteLimit) + 1, Qt::Uninitialized);
    hugePages::preferForBuffer(bytes.data(), std::size_t(bytes.size()));
    qint64 have = 0;
    for (;;) {
        stopIfAsked(stop);
        if (have == bytes.size()) // the file has grown since its size was asked
            bytes.resize(std::min(2 * have, byteLimit + 1));
        const ssize_t got = ::read(file.fd, bytes.data() + have, std::size_t(std::min(kBlockBytes, bytes.size() - have)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            refuse(ErrorNumber::FileWriteFailed, QStringLiteral("cannot be read"));
        if (got == 0)
            break;
        have += got;
        if (have > byteLimit)
            refuse(ErrorNumber::OutOfMemory, QStringLiteral("is too large"));
    }
    bytes.truncate(have);
    stopIfAsked(stop);
    return bytes;
}

void refuseBeyondLimit(QSize size)
{
    if (!admitsSize(size))
        refuse(ErrorNumber::OutOfMemory,
               QStringLiteral("is too large (%1 x %2 pixels)").arg(size.width()).arg(size.height()));
}

bool admitsSize(QSize size) { return imageLimits::fits(size.width(), size.height()); }

AdmittedPicture admit(const QByteArray& bytes, std::optional<imageFiles::FileType> claimed, const ReadHooks& road)
{
    stopIfAsked(road.stop);
    const FileType type = typeToRead(bytes, claimed);
    // Large pictures report their progress; small ones are done before anyone could
    // watch a bar move.
    bool large = false;
    ReadHooks hooks;
    hooks.sizeKnown = [&](QSize size) {
        stopIfAsked(road.stop);
        refuseBeyondLimit(size);
        large = qint64(size.width()) * size.height() >= imageLimits::kProgressPixels;
        if (road.sizeKnown)
            road.sizeKnown(size);
    };
    // A read no longer wanted ends at the reader's next report, whatever the picture's size.
    if (road.progress || road.stop.stop_possible())
        hooks.progress = [&](int percent) {
            stopIfAsked(road.stop);
            if (large && road.progress)
                road.progress(percent);
        };
    QImage picture = readAs(type, bytes, hooks);
    stopIfAsked(road.stop);
    return admitMade(std::move(picture));
}

AdmittedPicture admitFile(const QString& path, const ReadHooks& hooks)
{
    const QByteArray bytes = fileBytes(path, hooks.stop);
    return admit(bytes, std::nullopt, hooks);
}

AdmittedPicture admitMade(QImage picture)
{
    if (!picture.isNull())
        refuseBeyondLimit(picture.size());
    return Admission::of(resolution::madeSane(imageFiles::toWorkingFormat(std::move(picture))));
}

std::optional<FileType> typeOfContent(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8"))
        return FileType::Jpeg;
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return FileType::Png;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return FileType::Gif;
    if (bytes.startsWith("BM"))
        return FileType::Bmp;
    if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        return FileType::Tiff;
    // TGA has no signature at the start: the TGA 2.0 footer names it, or a header that
    // makes sense as one.
    if (tgaReader::looksLikeTga(bytes))
        return FileType::Tga;
    return std::nullopt;
}

} // namespace pictureGate
