#pragma once

#include "platform/image/files/AdmittedPicture.h"
#include "platform/image/files/PictureGate.h"
#include "platform/system/FileStamp.h"
#include "platform/threads/WorkOffUiThread.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Reads photo files through the picture gate on threads of its own while the window goes
// on: the one loader of every road that reads a photo file (the photo named at start-up,
// the photo opened by a dialog and read as soon as it is chosen, the slide show's next
// photo).
//
// It holds one photo at a time. Asking for another drops the one before: its read is
// stopped (the gate's one stop, ReadStopped, at the read's next step) without the window
// waiting for it, and kept until it has ended. Every read still running when the loader
// goes is stopped and waited for. What comes arrives on the thread that made the loader:
// for a request with a preview bound, a JPEG's quick reduced picture first (the gate's
// quick look, which shows nothing of a photo the gate would refuse); the progress
// of a large photo; then the photo, or why it could not be read (an AppError, thrown when
// it is taken).
class PhotoLoader : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString path;
        // The photo made just small enough to fit this (never enlarged); empty: as it is.
        QSize fitInto;
        // A JPEG's quick reduced picture made first for this bound; empty: none.
        QSize previewBound;

        bool operator==(const Request&) const = default;
    };

    explicit PhotoLoader(QObject* parent = nullptr);
    ~PhotoLoader() override;

    // The start-up photo: the photo with a preview the size of the screen (the canvas is
    // never larger).
    static Request withScreenPreview(const QString& path);

    // Starts reading, unless this very request is under way or read and not taken yet and
    // its file is still as it was when its read began.
    void load(const Request& request);
    // The photo as it is, without a preview.
    void load(const QString& path) { load(Request{path, QSize(), QSize()}); }
    // Drops the photo asked for: nothing of it is kept or reported any more.
    void drop();

    // The small pictures the window makes of each new photo (its fitted view, its working
    // copies), by the photo's size: made on the read's thread once the photo is read, for
    // reads started from now on. pictureReduction keeps them, and the window finds them
    // there instead of scaling the photo itself when it shows it.
    void makeSmallPictures(std::function<std::vector<QSize>(QSize photo)> sizes) { m_smallPictures = std::move(sizes); }

    // The photo asked for (under way, or read and not taken); an empty path when none.
    const Request& request() const { return m_request; }
    // Whether `path` is the photo asked for.
    bool holds(const QString& path) const { return !m_request.path.isEmpty() && m_request.path == path; }

    bool previewDone() const { return m_previewDone; }
    QImage preview() const { return m_preview.picture; }
    QSize photoSize() const { return m_preview.photoSize; }

    bool photoDone() const { return m_photoDone; }
    bool photoFailed() const { return m_photo.failed(); }
    // 0 to 99 for a large photo under way, -1 before its first report (a small photo
    // reports none).
    int progress() const;

    // Once done: the photo, handed over, or why it could not be read, thrown; the loader
    // holds nothing afterwards.
    AdmittedPicture takePhoto();
    // The same once the read has ended, this thread blocked meanwhile.
    AdmittedPicture waitForPhoto();
    // Waits with this thread's events running (EventWait) until the photo asked for is done
    // (true), or the program leaves, or another photo is asked for or the photo dropped
    // meanwhile (false).
    bool waitWithEvents();

    // Reads the photo named on the command line from the moment the program starts, before
    // any window is built; the start-up road takes it with takeEarly(). Until then it
    // belongs to the application object and goes with it.
    static void startEarly(const QString& path);
    // The loader started early for `path`, or nullptr (none, or for another file).
    static std::unique_ptr<PhotoLoader> takeEarly(const QString& path);

    // Reads no longer wanted that have not ended yet (for tests).
    int readsEnding() const;

signals:
    void previewReady();
    // A large photo's read has come further (progress()).
    void progressed();
    void photoReady();

private:
    using Read = BackgroundTask<AdmittedPicture>;

    bool fileChanged() const;
    void photoEnded(Read* read);
    void settle();
    void dropRead();
    void forgetEndedReads();

    Request m_request;
    std::optional<FileStamp> m_stamp; // the file as its read began
    std::function<std::vector<QSize>(QSize)> m_smallPictures;
    bool m_previewDone = false;
    pictureGate::QuickLook m_preview;
    bool m_photoDone = false;
    Outcome<AdmittedPicture> m_photo;
    std::shared_ptr<std::atomic<int>> m_percent;
    EventWait* m_waiting = nullptr; // the wait for the photo asked for, while one runs
    const std::shared_ptr<Doorbell> m_news = std::make_shared<Doorbell>();
    // Last: they go first, stopped and waited for while what they report to still stands.
    std::vector<std::unique_ptr<Read>> m_ending;
    BackgroundTask<pictureGate::QuickLook> m_previewRead;
    std::unique_ptr<Read> m_photoRead;
};
