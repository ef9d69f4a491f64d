#include "platform/image/files/BackgroundPhotoRead.h"

#include "platform/image/files/ImageFiles.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<BackgroundPhotoRead>& early()
{
    static QPointer<BackgroundPhotoRead> read;
    return read;
}

// Thrown through the reader by its progress report once the read is no longer wanted.
struct ReadStopped {};

} // namespace

BackgroundPhotoRead::BackgroundPhotoRead(const QString& path, QObject* parent) : QObject(parent), m_path(path)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize previewBound = screen ? screen->size() * screen->devicePixelRatio() : QSize();
    m_previewRead.whenFinished(this, [this] {
        Outcome<jpegPreview::Preview> read = m_previewRead.takeOutcome();
        if (!read.failed()) // nothing to show otherwise: the photo's own read tells why
            m_preview = read.take();
        m_previewDone = true;
        emit previewReady();
    });
    m_photoRead.whenFinished(this, [this] {
        m_photo = m_photoRead.takeOutcome();
        m_photoDone = true;
        emit photoReady();
    });
    // The preview first: it is what the user sees first.
    m_previewRead.start([path, previewBound] {
        // Read straight from the file: a copy of it in fresh memory first, while the photo's
        // own read fills fresh memory too, held the preview up by tens of milliseconds.
        // Anything but a JPEG is refused at its first bytes.
        return jpegPreview::readFile(path, previewBound);
    });
    m_photoRead.start([path](std::stop_token stop) {
        // A large photo reports its progress as it is read: there the read stops early.
        return imageFiles::read(path, [&stop](int) {
            if (stop.stop_requested())
                throw ReadStopped();
        });
    });
}

BackgroundPhotoRead::~BackgroundPhotoRead() = default;

void BackgroundPhotoRead::startEarly(const QString& path)
{
    delete early().data();
    early() = new BackgroundPhotoRead(path, QCoreApplication::instance());
}

std::unique_ptr<BackgroundPhotoRead> BackgroundPhotoRead::takeEarly(const QString& path)
{
    BackgroundPhotoRead* read = early().data();
    if (!read || read->path() != path)
        return nullptr;
    early().clear();
    read->setParent(nullptr);
    return std::unique_ptr<BackgroundPhotoRead>(read);
}
