/*
 * Paints the title strip: the title image tiled at the strip's height, then stars and round
 * sparkles from a fixed pattern repeated at every scaled tile width. The pattern is in the image's
 * own 320 x 35 units. placedSparkles scales it by height / 35 and drops any sparkle that would
 * cross the right edge or touch a visible child (for a label, only its text, widened by
 * kClearance). Painting and sparkleAreas both use that one list. The strip follows its window's
 * resizes through an event filter on the window.
 */
#include "shell/TitleStrip.h"

#include "platform/controls/Artwork.h"
#include "platform/units/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {
const QString kTitleImage = QStringLiteral("art/title-strip.svg");

// The sparkles of one repeat of the title image, which is 320 x 35.
constexpr double kTileWidth = 320;
constexpr double kTileHeight = 35;
enum class Sparkle { Star, Pink, Teal, White };
struct SparklePlace {
    double x, y, radius;
    Sparkle kind;
};
// Each entry is centre x, centre y and radius in tile units; e.g. the first star spans 112 to 124
// across and 13.5 to 25.5 down.
constexpr SparklePlace kSparkles[] = {
    {118, 19.5, 6.0, Sparkle::Star}, {258, 8.7, 4.0, Sparkle::Star}, {62, 8, 2.0, Sparkle::Pink},
    {205, 9, 2.4, Sparkle::Pink},    {168, 28, 2.0, Sparkle::Teal},  {312, 26, 1.8, Sparkle::Teal},
    {92, 10, 2.2, Sparkle::White},   {188, 24, 1.8, Sparkle::White}, {270, 15, 1.5, Sparkle::White},
    {16, 9, 1.4, Sparkle::White},
};
// Star and White both reach the default here, but stars are drawn on their own in paintEvent.
QColor sparkleColour(Sparkle kind)
{
    switch (kind) {
    case Sparkle::Pink:
        return QColor(0xFF, 0x7B, 0xC0, 178);
    case Sparkle::Teal:
        return QColor(0x5B, 0xE0, 0xD0, 153);
    default:
        return QColor(255, 255, 255, 56);
    }
}

// Room kept between a sparkle and any text, in pixels.
constexpr int kClearance = 2;

// A closed ten-point path alternating between the outer radius (half the area's width) and 0.45 of
// it; point 0 is straight up at -pi/2 and each next point turns pi/5, giving five tips.
QPainterPath starPath(const QRectF& area)
{
    const QPointF c = area.center();
    const double outer = area.width() / 2;
    const double inner = outer * 0.45;
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Where a label's text lies, in pixels of the label; the whole label for a picture.
QRect textArea(const QLabel& label)
{
    // With no text, a label counts whole when it shows a pixmap, else as an empty rectangle.
    if (label.text().isEmpty())
        return label.pixmap().isNull() ? QRect() : label.rect();
    const int wrap = label.wordWrap() ? Qt::TextWordWrap : 0;
    // Measures the text as laid out in the contents rectangle with the label's alignment and
    // wrapping, so only the text's box counts, not the label's full width.
    return label.fontMetrics().boundingRect(label.contentsRect(), int(label.alignment()) | wrap, label.text());
}

} // namespace

TitleStrip::TitleStrip(QWidget* window) : Control(window)
{
    // paintEvent covers every pixel, with the tile or a flat fill, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (window)
        window->installEventFilter(this);
    fitToWindow();
}

bool TitleStrip::eventFilter(QObject* watched, QEvent* event)
{
    // Only the window's resizes refit the strip; the event still goes on to Control.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToWindow();
    return Control::eventFilter(watched, event);
}

void TitleStrip::fitToWindow()
{
    const QWidget* window = parentWidget();
    // Without a window the strip keeps its own width, and only its position and height are set.
    const float width = window ? twips::fromPixelsX(window->width()) : Width();
    Move(0, 0, width, kHeightTwips);
}

QRegion TitleStrip::occupiedArea() const
{
    QRegion occupied;
    // Only direct, visible children count: a label adds its text box moved into strip coordinates,
    // any other control its whole geometry, each grown by kClearance on every side.
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden())
            continue;
        const auto* label = qobject_cast<const QLabel*>(child);
        const QRect area = label ? textArea(*label).translated(label->pos()) : child->geometry();
        occupied += area.adjusted(-kClearance, -kClearance, kClearance, kClearance);
    }
    return occupied;
}

QList<QRectF> TitleStrip::sparkleAreas() const
{
    QList<QRectF> areas;
    for (const auto& [area, place] : placedSparkles())
        areas.append(area);
    return areas;
}

QList<std::pair<QRectF, int>> TitleStrip::placedSparkles() const
{
    QList<std::pair<QRectF, int>> placed;
    // A zero height would make the tile step zero and the loop below endless.
    if (height() <= 0)
        return placed;
    const double scale = height() / kTileHeight;
    const QRegion occupied = occupiedArea();
    // At a height of 70 px the scale is 2, so repeats start at 0, 640 and 1280 px, and each repeat
    // places every pattern entry that fits.
    for (double left = 0; left < width(); left += kTileWidth * scale) {
        for (int i = 0; i < int(std::size(kSparkles)); ++i) {
            const SparklePlace& s = kSparkles[i];
            const QRectF area(left + (s.x - s.radius) * scale, (s.y - s.radius) * scale, 2 * s.radius * scale,
                              2 * s.radius * scale);
            // A sparkle past the right edge is dropped rather than cut off, and the aligned
            // rectangle rounds outward, so touching a pixel counts as overlap.
            if (area.right() > width() || occupied.intersects(area.toAlignedRect()))
                continue;
            placed.append({area, i});
        }
    }
    return placed;
}

void TitleStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal scale = devicePixelRatioF();
    // The tile is rebuilt only when the height changes; m_tileHeight starting at -1 forces the
    // first build.
    if (m_tileHeight != height()) {
        m_tileHeight = height();
        // The image is one repeat of the pattern; it is drawn at the strip's height and
        // laid side by side to any width.
        const QIcon image = artwork::icon(kTitleImage);
        // The width bound of 100 times the height leaves the height as the limit the image is
        // fitted to.
        const QSize tileSize = image.actualSize(QSize(height() * 100, height()));
        m_tile = image.pixmap(tileSize, scale);
    }
    // With no tile, the strip is filled with one flat colour instead.
    if (m_tile.isNull())
        painter.fillRect(rect(), QColor(0x6A, 0x3F, 0xD6));
    else
        painter.drawTiledPixmap(rect(), m_tile);

    painter.setRenderHint(QPainter::Antialiasing);
    // The star's outline scales with the pattern: 0.6 tile units wide.
    const double unit = height() / kTileHeight;
    for (const auto& [area, place] : placedSparkles()) {
        // Stars get an outlined, filled path; every other kind gets a borderless ellipse in its
        // own colour.
        if (kSparkles[place].kind == Sparkle::Star) {
            painter.setPen(QPen(QColor(0x33, 0x26, 0x4D), 0.6 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(QColor(0xFF, 0xCE, 0x3A, 217));
            painter.drawPath(starPath(area));
            continue;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(sparkleColour(kSparkles[place].kind));
        painter.drawEllipse(area);
    }
}
