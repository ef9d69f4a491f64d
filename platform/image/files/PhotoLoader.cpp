#include "platform/image/files/PhotoLoader.h"

#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/ReadHooks.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/PictureReduction.h"
#include "platform/system/StartTrace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace {

QPointer<PhotoLoader>& early()
{
    static QPointer<PhotoLoader> loader;
    return loader;
}

} // namespace

PhotoLoader::PhotoLoader(QObject* parent) : QObject(parent)
{
    m_news->listen(this, [this] { emit progressed(); });
    m_previewRead.whenFinished(this, [this] {
        Outcome<pictureGate::QuickLook> read = m_previewRead.takeOutcome();
        if (!read.failed()) // nothing to show otherwise: the photo's own read tells why
            m_preview = read.take();
        m_previewDone = true;
        emit previewReady();
    });
}

PhotoLoader::~PhotoLoader() { m_news->stopListening(); }

PhotoLoader::Request PhotoLoader::withScreenPreview(const QString& path)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return Request{path, QSize(), screen ? screen->size() * screen->devicePixelRatio() : QSize()};
}

void PhotoLoader::load(const Request& request)
{
    if (request == m_request && (m_photoRead || m_photoDone) && !fileChanged())
        return;
    dropRead();
    forgetEndedReads();
    m_request = request;
    m_stamp = FileStamp::of(request.path);
    if (!request.previewBound.isEmpty()) {
        // The preview first: it is what the user sees first. Through the gate's checks, so
        // a photo the full read refuses shows nothing first; anything but a JPEG gives none.
        m_previewRead.start([path = request.path, bound = request.previewBound] {
            startTrace::mark("preview read begins");
            auto preview = pictureGate::quickLook(path, bound);
            startTrace::mark("preview read ends");
            return preview;
        });
    }
    m_percent = std::make_shared<std::atomic<int>>(-1);
    auto read = std::make_unique<Read>();
    Read* const started = read.get();
    read->whenFinished(this, [this, started] { photoEnded(started); });
    read->start([request, percent = m_percent, news = m_news, small = m_smallPictures](std::stop_token stop) {
        // The spare for the next edit is cleared once the read is done, not beside it.
        const pictureMemory::SparesWait sparesWait;
        ReadHooks hooks;
        hooks.stop = stop;
        hooks.progress = [&](int reached) {
            *percent = reached;
            news->ring();
        };
        startTrace::mark("photo read begins");
        AdmittedPicture photo = imageFiles::readScaled(request.path, request.fitInto, hooks);
        startTrace::mark("photo read ends");
        if (small)
            for (const QSize size : small(photo.size()))
                if (!stop.stop_requested())
                    pictureReduction::reduced(photo.picture(), size); // kept where the window looks
        startTrace::mark("small pictures made");
        return photo;
    });
    m_photoRead = std::move(read);
}

// A file replaced, changed or gone since its read began is read again: what comes is the
// file as it is when the photo is asked for. (A change within the same step of a coarse
// file-system clock that keeps the size may pass unseen: the photo is then the one chosen,
// as it was a moment before.)
bool PhotoLoader::fileChanged() const
{
    const std::optional<FileStamp> now = FileStamp::of(m_request.path);
    if (!now || !m_stamp)
        return now.has_value() != m_stamp.has_value();
    return !(*now == *m_stamp);
}

void PhotoLoader::drop()
{
    dropRead();
    forgetEndedReads();
}

void PhotoLoader::dropRead()
{
    if (m_photoRead) {
        // Asked to stop and left to end without the window waiting; its end is heard below.
        m_photoRead->requestStop();
        m_ending.push_back(std::move(m_photoRead));
    }
    m_request = {};
    m_stamp.reset();
    m_photoDone = false;
    m_photo = {};
    m_percent.reset();
    if (m_waiting)
        m_waiting->wake(); // its photo is no longer asked for
    // A preview is a quick reduced decode, not worth keeping apart: waited for, dropped.
    m_previewRead.takeOutcome();
    m_previewDone = false;
    m_preview = {};
}

void PhotoLoader::forgetEndedReads()
{
    std::erase_if(m_ending, [](const std::unique_ptr<Read>& read) { return read->isFinished(); });
}

void PhotoLoader::photoEnded(Read* read)
{
    if (read == m_photoRead.get())
        settle();
    else
        forgetEndedReads();
}

void PhotoLoader::settle()
{
    if (!m_photoRead)
        return;
    m_photo = m_photoRead->takeOutcome();
    m_photoRead.reset();
    m_photoDone = true;
    emit photoReady();
}

int PhotoLoader::progress() const { return m_percent ? m_percent->load() : -1; }

AdmittedPicture PhotoLoader::takePhoto()
{
    Outcome<AdmittedPicture> photo = std::exchange(m_photo, {});
    m_request = {};
    m_stamp.reset();
    m_photoDone = false;
    m_percent.reset();
    return photo.take();
}

AdmittedPicture PhotoLoader::waitForPhoto()
{
    if (m_photoRead)
        m_photoRead->wait();
    settle();
    return takePhoto();
}

bool PhotoLoader::waitWithEvents()
{
    // Woken by the photo's coming: the task itself is taken (and goes) in the wait.
    const Request asked = m_request;
    EventWait wait;
    const QMetaObject::Connection came = connect(this, &PhotoLoader::photoReady, &wait, &EventWait::wake);
    EventWait* const outer = std::exchange(m_waiting, &wait);
    wait.until([&] { return m_photoDone || !m_photoRead || m_request != asked; });
    m_waiting = outer;
    disconnect(came);
    return m_photoDone && m_request == asked;
}

void PhotoLoader::startEarly(const QString& path)
{
    delete early().data();
    early() = new PhotoLoader(QCoreApplication::instance());
    early()->load(withScreenPreview(path));
}

std::unique_ptr<PhotoLoader> PhotoLoader::takeEarly(const QString& path)
{
    PhotoLoader* loader = early().data();
    if (!loader || loader->request().path != path)
        return nullptr;
    early().clear();
    loader->setParent(nullptr);
    return std::unique_ptr<PhotoLoader>(loader);
}

int PhotoLoader::readsEnding() const
{
    return int(std::count_if(m_ending.begin(), m_ending.end(),
                             [](const std::unique_ptr<Read>& read) { return !read->isFinished(); }));
}
