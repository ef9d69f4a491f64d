#pragma once

#include "platform/WorkOffUiThread.h"
#include "platform/image/files/JpegPreview.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

// Reads a photo file on worker threads while the program goes on: the photo itself, and
// alongside it, for a JPEG, a quick reduced picture to show until the photo is there.
// Each result arrives by signal on the thread that made the object. The reads are the
// object's own: when it goes, they are stopped and waited for.
class BackgroundPhotoRead : public QObject {
    Q_OBJECT
public:
    // The preview is made for the screen's size: the canvas is never larger.
    explicit BackgroundPhotoRead(const QString& path, QObject* parent = nullptr);
    ~BackgroundPhotoRead() override;

    QString path() const { return m_path; }

    // Starts the read of the photo named on the command line the moment the program starts,
    // before any window is built; the start-up road takes it with takeEarly(). Until then
    // it belongs to the application object and goes with it.
    static void startEarly(const QString& path);
    // The read started early for `path`, or nullptr (none, or for another file).
    static std::unique_ptr<BackgroundPhotoRead> takeEarly(const QString& path);

    bool previewDone() const { return m_previewDone; }
    QImage preview() const { return m_preview.picture; }
    QSize photoSize() const { return m_preview.photoSize; }
    bool photoDone() const { return m_photoDone; }
    bool photoFailed() const { return m_photo.failed(); }
    // Once done: the photo, handed over; or why it could not be read, thrown.
    QImage takePhoto() { return m_photo.take(); }

signals:
    void previewReady();
    void photoReady();

private:
    QString m_path;
    bool m_previewDone = false;
    jpegPreview::Preview m_preview;
    bool m_photoDone = false;
    Outcome<QImage> m_photo;
    // Last: they go first, stopped and waited for while what they report to still stands.
    BackgroundTask<jpegPreview::Preview> m_previewRead;
    BackgroundTask<QImage> m_photoRead;
};
