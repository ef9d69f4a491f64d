#include "platform/image/files/BackgroundPhotoRead.h"

#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/JpegPreview.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

// What the workers reach: the object to hand results to, for as long as it lives.
struct BackgroundPhotoRead::Shared {
    QPointer<BackgroundPhotoRead> owner;
};

namespace {

std::unique_ptr<BackgroundPhotoRead>& early()
{
    static std::unique_ptr<BackgroundPhotoRead> read;
    return read;
}

} // namespace

BackgroundPhotoRead::BackgroundPhotoRead(const QString& path)
    : m_shared(std::make_shared<Shared>()), m_path(path)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize previewBound = screen ? screen->size() * screen->devicePixelRatio() : QSize();
    m_shared->owner = this;
    const std::shared_ptr<Shared> shared = m_shared;
    // The preview first: it is what the user sees first.
    QThreadPool::globalInstance()->start([shared, path, previewBound] {
        // Read straight from the file: a copy of it in fresh memory first, while the photo's
        // own read fills fresh memory too, held the preview up by tens of milliseconds.
        // Anything but a JPEG is refused at its first bytes.
        const jpegPreview::Preview preview = jpegPreview::readFile(path, previewBound);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [shared, preview] {
            if (BackgroundPhotoRead* owner = shared->owner) {
                owner->m_preview = preview.picture;
                owner->m_photoSize = preview.photoSize;
                owner->m_previewDone = true;
                emit owner->previewReady();
            }
        }, Qt::QueuedConnection);
    });
    QThreadPool::globalInstance()->start([shared, path] {
        QImage photo;
        std::exception_ptr error;
        try {
            photo = imageFiles::read(path);
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), [shared, photo, error] {
            if (BackgroundPhotoRead* owner = shared->owner) {
                owner->m_photo = photo;
                owner->m_error = error;
                owner->m_photoDone = true;
                emit owner->photoReady();
            }
        }, Qt::QueuedConnection);
    });
}

BackgroundPhotoRead::~BackgroundPhotoRead() = default;

void BackgroundPhotoRead::startEarly(const QString& path)
{
    early() = std::make_unique<BackgroundPhotoRead>(path);
}

std::unique_ptr<BackgroundPhotoRead> BackgroundPhotoRead::takeEarly(const QString& path)
{
    if (!early() || early()->path() != path)
        return nullptr;
    return std::move(early());
}
