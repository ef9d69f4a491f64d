/*
 * Reads one photo file on two thread-pool workers at once. One worker decodes the full photo with
 * imageFiles::read. The other, for files that start like a JPEG, reads a quick preview bounded by
 * the primary screen's size in device pixels. Each worker posts its result to the application
 * object's thread, where it is stored on the owner and a signal is emitted, but only if the owner
 * still exists. That is checked through the shared QPointer, so the read may be destroyed while
 * the workers run. startEarly parks one read in a static slot, which takeEarly hands out for a
 * matching path.
 */
#include "platform/image/BackgroundPhotoRead.h"

#include "platform/image/ImageFiles.h"
#include "platform/image/JpegPreview.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

// What the workers reach: the object to hand results to, for as long as it lives.
struct BackgroundPhotoRead::Shared {
    // QPointer becomes null when the BackgroundPhotoRead is destroyed, so results that arrive
    // later are dropped rather than written into a destroyed object.
    QPointer<BackgroundPhotoRead> owner;
};

namespace {

std::unique_ptr<BackgroundPhotoRead>& early()
{
    static std::unique_ptr<BackgroundPhotoRead> read;
    return read;
}

// The file's first bytes say whether a quick preview is worth a try; reading the whole
// file twice costs little next to decoding it.
QByteArray jpegBytes(const QString& path)
{
    QFile file(path);
    // peek does not move the read position, so readAll still returns the whole file. An unreadable
    // file or one without the JPEG start gives an empty array, and then no preview is tried.
    if (!file.open(QIODevice::ReadOnly) || file.peek(2) != QByteArray("\xFF\xD8", 2))
        return {};
    return file.readAll();
}

} // namespace

BackgroundPhotoRead::BackgroundPhotoRead(const QString& path)
    : m_shared(std::make_shared<Shared>()), m_path(path)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the bound is an empty size.
    const QSize previewBound = screen ? screen->size() * screen->devicePixelRatio() : QSize();
    m_shared->owner = this;
    // The workers hold their own shared_ptr copy, so Shared outlives the owner for as long as any
    // worker still needs it.
    const std::shared_ptr<Shared> shared = m_shared;
    QThreadPool::globalInstance()->start([shared, path] {
        QImage photo;
        std::exception_ptr error;
        try {
            photo = imageFiles::read(path);
        } catch (...) {
            // An exception cannot be thrown across threads, so it is stored as an exception_ptr
            // and handed to the owner with the null photo.
            error = std::current_exception();
        }
        // Queued to the application object, so the owner's fields are written and the signal is
        // emitted on that object's thread, never on the worker.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [shared, photo, error] {
            if (BackgroundPhotoRead* owner = shared->owner) {
                owner->m_photo = photo;
                owner->m_error = error;
                owner->m_photoDone = true;
                emit owner->photoReady();
            }
        }, Qt::QueuedConnection);
    });
    QThreadPool::globalInstance()->start([shared, path, previewBound] {
        const QByteArray bytes = jpegBytes(path);
        const jpegPreview::Preview preview = bytes.isEmpty() ? jpegPreview::Preview{} : jpegPreview::read(bytes, previewBound);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [shared, preview] {
            if (BackgroundPhotoRead* owner = shared->owner) {
                owner->m_preview = preview.picture;
                owner->m_photoSize = preview.photoSize;
                owner->m_previewDone = true;
                emit owner->previewReady();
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
    // Moving the read out empties the slot, so a second take for the same path returns null.
    return std::move(early());
}
