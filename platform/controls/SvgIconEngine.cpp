/*
 * Draws one SVG file as an icon at any size. paint and pixmap go through scaledPixmap, which fits
 * the picture's natural proportions with actualSize and renders at device pixels through render.
 * render caches each pixmap by size and mode and greys the Disabled ones. The parsed renderer
 * lives behind a shared pointer to a unique pointer. Copies made by clone therefore share one
 * slot, and whichever copy parses first fills that slot for all of them.
 */
#include "platform/controls/SvgIconEngine.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace {

// Disabled pictures are shown grey and faded: the usual look of a button that does not
// answer. Works on the premultiplied scanlines directly.
void fadeToGrey(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // The grey mixes red, green and blue with weights 11, 16 and 5 out of 32. For an
            // opaque pure red pixel, grey is 87, light is (87+255)/2 = 171, and the result is 85
            // in each channel at alpha 127.
            const int grey = (qRed(p) * 11 + qGreen(p) * 16 + qBlue(p) * 5) / 32;
            const int alpha = qAlpha(p);
            // Lighten towards white (premultiplied: white is alpha), then halve opacity.
            const int light = (grey + alpha) / 2;
            line[x] = qRgba(light / 2, light / 2, light / 2, alpha / 2);
        }
    }
}

quint64 cacheKey(const QSize& size, QIcon::Mode mode)
{
    // The width fills the upper 32 bits, the low 16 bits of the height sit from bit 8 up, and the
    // mode takes the lowest bits: 32x32 Normal becomes (32<<32)|(32<<8).
    return (quint64(quint32(size.width())) << 32) | (quint64(quint16(size.height())) << 8) | quint64(mode);
}

} // namespace

SvgIconEngine::SvgIconEngine(const QString& fileName)
    : m_fileName(fileName), m_renderer(std::make_shared<std::unique_ptr<QSvgRenderer>>())
{
}

QSvgRenderer& SvgIconEngine::renderer() const
{
    // Parsing happens on first use, not in the constructor. A file that fails to parse still
    // leaves a renderer in the slot, so the warning is given once and the file is not read again.
    std::unique_ptr<QSvgRenderer>& parsed = *m_renderer;
    if (!parsed) {
        parsed = std::make_unique<QSvgRenderer>(m_fileName);
        parsed->setAspectRatioMode(Qt::KeepAspectRatio);
        if (!parsed->isValid())
            qWarning("Picture unreadable: %s", qPrintable(m_fileName));
    }
    return *parsed;
}

QSize SvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    if (!isValid())
        return {};
    // The natural size is fitted inside the requested size: a 100x50 picture asked for at 32x32
    // gives 32x16. A picture without a natural size takes the requested size as it is.
    QSize natural = renderer().defaultSize();
    if (natural.isEmpty())
        return size;
    return natural.scaled(size, Qt::KeepAspectRatio);
}

QPixmap SvgIconEngine::render(const QSize& deviceSize, QIcon::Mode mode)
{
    if (!isValid() || deviceSize.isEmpty())
        return {};
    // The key ignores the icon state, so each size and mode is rendered once and then served from
    // the cache.
    const quint64 key = cacheKey(deviceSize, mode);
    if (const auto found = m_cache.constFind(key); found != m_cache.constEnd())
        return *found;

    // fadeToGrey works on premultiplied pixels, so the image is made in that format and starts
    // transparent.
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer().render(&painter, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
    }
    if (mode == QIcon::Disabled)
        fadeToGrey(image);
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    m_cache.insert(key, pixmap);
    return pixmap;
}

QPixmap SvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap SvgIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // The size is fitted in logical pixels and then multiplied by the scale: at 2.0, a 32x16 fit
    // renders 64x32 pixels and is marked with ratio 2 so it paints at 32x16.
    const QSize logical = actualSize(size, mode, state);
    QPixmap result = render((QSizeF(logical) * scale).toSize(), mode);
    result.setDevicePixelRatio(scale);
    return result;
}

void SvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The painter's device ratio is used, or 1 when the painter has no device.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize logical = actualSize(rect.size(), mode, state);
    const QPixmap picture = scaledPixmap(logical, mode, state, scale);
    if (picture.isNull())
        return;
    // The picture is centred in rect: a 32x16 picture in a 40x40 rect starts 4 pixels across and
    // 12 down.
    const QRect target(
        QPoint(rect.x() + (rect.width() - logical.width()) / 2, rect.y() + (rect.height() - logical.height()) / 2), logical);
    painter->drawPixmap(target, picture);
}

QIconEngine* SvgIconEngine::clone() const { return new SvgIconEngine(*this); }

QString SvgIconEngine::key() const { return QStringLiteral("LumenoSvgIconEngine"); }

// A missing file is known without parsing; one that cannot be parsed shows nothing when drawn.
// Asked whenever a bar is measured or painted, so the file is looked for once.
bool SvgIconEngine::isNull()
{
    if (!m_fileFound)
        m_fileFound = QFileInfo::exists(m_fileName);
    return !*m_fileFound;
}
