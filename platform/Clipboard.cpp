#include "platform/Clipboard.h"

#include "platform/image/files/BmpWriter.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/WorkOffUiThread.h"
#include "platform/X11Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <optional>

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

bool anyPicture(const QMimeData& data)
{
    if (data.hasImage())
        return true;
    const QStringList formats = data.formats();
    return std::any_of(formats.cbegin(), formats.cend(), [](const QString& format) {
        return format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
    });
}

// How long a reader waits for the owner of the clipboard to send the next part before it
// gives the type up. Generous: an owner may encode a large picture first, a busy machine
// may be slow to answer, and the window paints all the while.
constexpr int kSilenceMs = 30000;

// The picture types that carry the whole picture, quickest to read first. Icon types
// (Qt offers a 256-pixel ICO and a squashed ICNS beside every picture) are never taken:
// a paste brings the picture that was copied or nothing.
constexpr const char* kFullSizeTypes[] = {"image/bmp", "image/x-bmp", "image/x-ms-bmp", "image/png",
                                          "image/jpeg", "image/tiff", "image/gif"};

// The offered types worth reading, in the order above, spelt as the owner offers them.
QStringList fullSizeTypesIn(const QStringList& offered)
{
    QStringList types;
    for (const char* wanted : kFullSizeTypes) {
        for (const QString& format : offered)
            if (format.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0)
                types.append(format);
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

QImage decode(QByteArray bytes)
{
    QImage picture;
    // A whole photo takes a moment to decode: the window paints meanwhile.
    runOffUiThread([&] {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        picture = reader.read();
    });
    return picture;
}

// The sum of the window system's clipboard as last asked, kept until Qt reports a change.
struct KeptSum {
    QPointer<QClipboard> heard; // the clipboard whose change notices reach noteChanged()
    std::optional<int> sum;
};

KeptSum& kept()
{
    static KeptSum instance;
    return instance;
}

} // namespace

int formatSumOf(const QMimeData* data)
{
    if (!data)
        return 0;
    const QStringList formats = data->formats();
    int sum = 0;
    if (anyFormat(formats, {QLatin1String("text/plain")}))
        sum += kText;
    if (anyPicture(*data))
        sum += kBitmap;
    if (anyFormat(formats, {QLatin1String("image/bmp"), QLatin1String("image/x-bmp"),
                            QLatin1String("image/x-MS-bmp")}))
        sum += kDeviceIndependentBitmap;
    if (anyFormat(formats, {QLatin1String("text/rtf"), QLatin1String("text/richtext")}))
        sum += kRichText;
    return sum;
}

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
    if (QClipboard* system = QGuiApplication::clipboard())
        system->clear();
    noteChanged();
}

void setImage(const QImage& picture)
{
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

QImage image()
{
    const QMimeData* offered = mimeData();
    if (!offered)
        return {};
    if (!heldByAnotherProgram()) {
        // Inside this process Qt's own picture is the whole picture.
        if (offered->hasImage()) {
            const QImage picture = qvariant_cast<QImage>(offered->imageData());
            if (!picture.isNull())
                return picture;
        }
        for (const QString& type : fullSizeTypesIn(offered->formats())) {
            // Looked up again each time: the clipboard may change while a picture decodes.
            const QMimeData* data = mimeData();
            if (!data)
                return {};
            const QImage picture = decode(data->data(type));
            if (!picture.isNull())
                return picture;
        }
        return {};
    }
    // Read on a connection of its own, off the window's thread: Qt's own reading would
    // hold the window until the last byte, and give a type up after a few seconds.
    for (const QString& type : fullSizeTypesIn(offered->formats())) {
        std::optional<QByteArray> bytes;
        runOffUiThread([&] { bytes = x11Clipboard::read(type.toLatin1(), kSilenceMs); });
        if (!bytes)
            continue;
        const QImage picture = decode(*std::move(bytes));
        if (!picture.isNull())
            return picture;
    }
    return {};
}

void useStoreForTests(bool on)
{
    store().on = on;
    store().data.reset();
}

} // namespace clipboard
