#include "shell/TitleStrip.h"

#include "platform/controls/Artwork.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QPainter>

namespace {
const QString kTitleImage = QStringLiteral("art/title-strip.svg");
}

TitleStrip::TitleStrip(QWidget* window) : Control(window)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (window)
        window->installEventFilter(this);
    fitToWindow();
}

bool TitleStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToWindow();
    return Control::eventFilter(watched, event);
}

void TitleStrip::fitToWindow()
{
    const QWidget* window = parentWidget();
    const float width = window ? twips::fromPixelsX(window->width()) : Width();
    Move(0, 0, width, kHeightTwips);
}

void TitleStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal scale = devicePixelRatioF();
    if (m_tileHeight != height()) {
        m_tileHeight = height();
        // The image is one repeat of the pattern; it is drawn at the strip's height and
        // laid side by side to any width.
        const QIcon image = artwork::icon(kTitleImage);
        const QSize tileSize = image.actualSize(QSize(height() * 100, height()));
        m_tile = image.pixmap(tileSize, scale);
    }
    if (m_tile.isNull()) {
        painter.fillRect(rect(), QColor(0x6A, 0x3F, 0xD6));
        return;
    }
    painter.drawTiledPixmap(rect(), m_tile);
}
