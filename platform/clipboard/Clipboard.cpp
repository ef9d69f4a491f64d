#include "platform/clipboard/Clipboard.h"

#include "platform/AppError.h"
#include "platform/clipboard/X11Clipboard.h"
#include "platform/image/files/BmpWriter.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PictureGate.h"
#include "platform/threads/WorkOffUiThread.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace clipboard {
namespace {

struct TestStore {
    bool on = false;
    std::unique_ptr<QMimeData> data;
};

TestStore& store()
{
    static TestStore instance;
    return instance;
}

bool anyFormat(const QStringList& formats, std::initializer_list<QLatin1String> wanted)
{
    for (const QString& format : formats) {
        for (QLatin1String name : wanted) {
            // "text/plain;charset=utf-8" is still plain text.
            if (format.compare(name, Qt::CaseInsensitive) == 0
                || format.startsWith(name + QLatin1Char(';'), Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

bool anyPicture(const QStringList& formats)
{
    return std::any_of(formats.cbegin(), formats.cend(), [](const QString& format) {
        return format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
    });
}

int sumOf(const QStringList& formats, bool hasImage)
{
    int sum = 0;
    if (anyFormat(formats, {QLatin1String("text/plain")}))
        sum += kText;
    if (hasImage || anyPicture(formats))
        sum += kBitmap;
    if (anyFormat(formats, {QLatin1String("image/bmp"), QLatin1String("image/x-bmp"), QLatin1String("image/x-MS-bmp")}))
        sum += kDeviceIndependentBitmap;
    if (anyFormat(formats, {QLatin1String("text/rtf"), QLatin1String("text/richtext")}))
        sum += kRichText;
    return sum;
}

// The program serves its own copy on X itself (x11Clipboard), beside Qt's clipboard; the
// tests' store stands in for both.
bool servedByUs() { return !store().on && x11Clipboard::inUse(); }

// The picture types that carry the whole picture, quickest to read first, and the type
// each claims its bytes hold. Icon types (Qt offers a 256-pixel ICO and a squashed ICNS
// beside every picture) are never taken: a paste brings the picture that was copied or
// nothing.
struct FullSizeType {
    const char* mimeType;
    imageFiles::FileType claimed;
};
constexpr FullSizeType kFullSizeTypes[] = {
    {"image/bmp", imageFiles::FileType::Bmp},      {"image/x-bmp", imageFiles::FileType::Bmp},
    {"image/x-ms-bmp", imageFiles::FileType::Bmp}, {"image/png", imageFiles::FileType::Png},
    {"image/jpeg", imageFiles::FileType::Jpeg},    {"image/tiff", imageFiles::FileType::Tiff},
    {"image/gif", imageFiles::FileType::Gif},
};

struct Offered {
    QString mimeType; // spelt as the owner offers it
    imageFiles::FileType claimed;
};

// The offered types worth reading, in the order above.
std::vector<Offered> fullSizeTypesIn(const QStringList& offered)
{
    std::vector<Offered> types;
    for (const FullSizeType& wanted : kFullSizeTypes) {
        for (const QString& format : offered)
            if (format.compare(QLatin1String(wanted.mimeType), Qt::CaseInsensitive) == 0)
                types.push_back({format, wanted.claimed});
    }
    return types;
}

// Another program's data over the X server, as opposed to data inside this process.
bool heldByAnotherProgram()
{
    if (store().on || !x11Clipboard::inUse())
        return false;
    QClipboard* system = QGuiApplication::clipboard();
    return system && !system->ownsClipboard();
}

// The sum of the window system's clipboard as last asked, kept until Qt reports a change.
struct KeptSum {
    QPointer<QClipboard> heard; // the clipboard whose change notices reach noteChanged()
    std::optional<int> sum;
    quint64 ownerChanges = 0; // x11Clipboard::ownerChanges() when the sum was asked
};

KeptSum& kept()
{
    static KeptSum instance;
    return instance;
}

// The gate's reading, off this thread when the reader listens for progress: it is then
// told how far the decoding has come while this thread runs its events.
AdmittedPicture admitShowingProgress(const QByteArray& bytes, std::optional<imageFiles::FileType> claimed,
                                     const ReadHooks& hooks)
{
    if (!hooks.progress)
        return pictureGate::admit(bytes, claimed, hooks);
    return runShowingProgress<AdmittedPicture>(
        [&](std::stop_token, const std::function<void(int)>& report) {
            ReadHooks offThread = hooks;
            offThread.progress = report;
            return pictureGate::admit(bytes, claimed, offThread);
        },
        hooks.progress);
}

// Another program's data as `mimeType`, read off this thread within the transfer's bounds
// while this thread runs its events. The road's stop ends it, and so does the program
// leaving meanwhile: nothing waits for the rest of a transfer nobody wants.
std::optional<QByteArray> transferred(const QByteArray& mimeType, const std::stop_token& roadStop)
{
    BackgroundTask<std::optional<QByteArray>> transfer;
    transfer.start([&mimeType](std::stop_token stop) {
        x11Clipboard::ReadBounds bounds;
        bounds.stop = std::move(stop);
        return x11Clipboard::read(mimeType, bounds);
    });
    const std::stop_callback stopTransfer(roadStop, [&transfer] { transfer.requestStop(); });
    if (!transfer.waitWithEvents())
        transfer.requestStop();
    return transfer.take();
}

} // namespace

int formatSumOf(const QMimeData* data) { return data ? sumOf(data->formats(), data->hasImage()) : 0; }

const QMimeData* mimeData()
{
    if (store().on)
        return store().data.get();
    QClipboard* system = QGuiApplication::clipboard();
    return system ? system->mimeData() : nullptr;
}

int formatSum()
{
    if (store().on)
        return formatSumOf(store().data.get());
    if (servedByUs()) {
        // The program's own offer: its types are known here, without asking the X server.
        const QStringList own = x11Clipboard::offeredTypes();
        if (!own.isEmpty())
            return sumOf(own, true);
    }
    QClipboard* system = QGuiApplication::clipboard();
    if (!system)
        return 0;
    KeptSum& k = kept();
    if (k.heard != system) {
        // Listening before the first asking, so no change can fall between the two.
        k.heard = system;
        k.sum.reset();
        QObject::connect(system, &QClipboard::changed, system, [](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                noteChanged();
        });
    }
    // The program's own offer goes around Qt, whose notices may come after the offer
    // ends; its changes are counted where it is served.
    const quint64 ownerChanges = x11Clipboard::ownerChanges();
    if (k.ownerChanges != ownerChanges) {
        k.ownerChanges = ownerChanges;
        k.sum.reset();
    }
    if (!k.sum)
        k.sum = formatSumOf(system->mimeData());
    return *k.sum;
}

void noteChanged() { kept().sum.reset(); }

void setMimeData(QMimeData* data)
{
    if (store().on) {
        store().data.reset(data);
        return;
    }
    if (QClipboard* system = QGuiApplication::clipboard())
        system->setMimeData(data);
    else
        delete data;
    noteChanged();
}

void clear()
{
    if (store().on) {
        store().data.reset();
        return;
    }
    QClipboard* system = QGuiApplication::clipboard();
    if (servedByUs()) {
        // Qt's clearing would first ask another program what it holds, and wait for it.
        if (system && system->ownsClipboard())
            system->clear();
        x11Clipboard::empty();
        noteChanged();
        return;
    }
    if (system)
        system->clear();
    noteChanged();
}

bool setsImageAtOnce() { return servedByUs(); }

void setImage(const QImage& picture)
{
    if (servedByUs() && x11Clipboard::offer(picture))
        return;
    // Encoded now, off the window's thread, in a type that is quick to make and to read: a
    // program asking for the picture gets all of it at once. Offered as Qt's own picture,
    // it would be encoded on request on the window's thread, in every type Qt knows, while
    // both programs froze and the reader gave up and took a thumbnail.
    QByteArray bytes;
    runOffUiThread([&] { bytes = bmpWriter::encode(imageFiles::toWorkingFormat(picture)); });
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/bmp"), bytes);
    setMimeData(data);
}

AdmittedPicture image(const ReadHooks& hooks)
{
    if (servedByUs()) {
        // The program's own copy: the picture itself, no round trip through the X server;
        // the gate's rules for a picture the program made.
        QImage own = x11Clipboard::offeredPicture();
        if (!own.isNull())
            return pictureGate::admitMade(std::move(own));
    }
    const QMimeData* offered = mimeData();
    if (!offered)
        return {};
    const bool another = heldByAnotherProgram();
    std::optional<AppError> firstRefusal;
    for (const Offered& type : fullSizeTypesIn(offered->formats())) {
        std::optional<QByteArray> bytes;
        if (another) {
            // Read on a connection of its own, off the window's thread: Qt's own reading
            // would hold the window until the last byte, and give a type up after a few
            // seconds. A transfer too large or too slow ends the paste with its refusal.
            bytes = transferred(type.mimeType.toLatin1(), hooks.stop);
        } else if (const QMimeData* data = mimeData()) {
            // Looked up again each time: the clipboard may change while a picture is read.
            bytes = data->data(type.mimeType);
        }
        if (!bytes)
            continue;
        // Every picture that comes in passes the gate, read as the type it is offered as
        // and as nothing else; a large one reports its progress as a file's does. A reader
        // that listens for the progress has the picture decoded off this thread, which
        // shows the progress meanwhile.
        try {
            return admitShowingProgress(*bytes, type.claimed, hooks);
        } catch (const AppError& refusal) {
            if (!firstRefusal)
                firstRefusal = refusal;
        }
    }
    if (firstRefusal)
        throw *firstRefusal;
    return {};
}

void useStoreForTests(bool on)
{
    store().on = on;
    store().data.reset();
}

} // namespace clipboard
