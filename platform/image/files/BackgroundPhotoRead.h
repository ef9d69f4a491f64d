#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <exception>
#include <memory>

// Reads a photo file on worker threads while the program goes on: the photo itself, and
// alongside it, for a JPEG, a quick reduced picture to show until the photo is there.
// Each result arrives by signal on the thread that made the object; one that is deleted
// first hears nothing.
class BackgroundPhotoRead : public QObject {
    Q_OBJECT
public:
    // The preview is made for the screen's size: the canvas is never larger.
    explicit BackgroundPhotoRead(const QString& path);
    ~BackgroundPhotoRead() override;

    QString path() const { return m_path; }

    // Starts the read of the photo named on the command line the moment the program starts,
    // before any window is built; the start-up road takes it with takeEarly().
    static void startEarly(const QString& path);
    // The read started early for `path`, or nullptr (none, or for another file).
    static std::unique_ptr<BackgroundPhotoRead> takeEarly(const QString& path);

    bool previewDone() const { return m_previewDone; }
    QImage preview() const { return m_preview; }
    QSize photoSize() const { return m_photoSize; }
    bool photoDone() const { return m_photoDone; }
    // The photo, or null with error() holding why it could not be read.
    QImage photo() const { return m_photo; }
    std::exception_ptr error() const { return m_error; }

signals:
    void previewReady();
    void photoReady();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    QString m_path;
    bool m_previewDone = false;
    QImage m_preview;
    QSize m_photoSize;
    bool m_photoDone = false;
    QImage m_photo;
    std::exception_ptr m_error;
};
