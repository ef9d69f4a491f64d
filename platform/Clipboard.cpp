#include "platform/Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

#include <algorithm>
#include <memory>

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

QImage pictureFrom(const QMimeData& data)
{
    if (data.hasImage()) {
        const QImage picture = qvariant_cast<QImage>(data.imageData());
        if (!picture.isNull())
            return picture;
    }
    // Offered only as encoded bytes (image/png, image/bmp, ...): decode the first type
    // that reads.
    for (const QString& format : data.formats()) {
        if (!format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive))
            continue;
        QByteArray bytes = data.data(format);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QImage picture = reader.read();
        if (!picture.isNull())
            return picture;
    }
    return {};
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

int formatSum() { return formatSumOf(mimeData()); }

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
}

void clear()
{
    if (store().on) {
        store().data.reset();
        return;
    }
    if (QClipboard* system = QGuiApplication::clipboard())
        system->clear();
}

void setImage(const QImage& picture)
{
    auto* data = new QMimeData;
    data->setImageData(picture);
    setMimeData(data);
}

QImage image()
{
    const QMimeData* data = mimeData();
    return data ? pictureFrom(*data) : QImage();
}

void useStoreForTests(bool on)
{
    store().on = on;
    store().data.reset();
}

} // namespace clipboard
