/*
 * Gives a small window its shared look: the face colour, an outline painted from an event filter,
 * a size in twips and centring on its screen, plus factories for plain-text labels, the strip's
 * bold title and divider lines.
 */
#include "shell/FormStyle.h"

#include "platform/controls/TwipsPlacement.h"
#include "platform/units/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace formStyle {

namespace {
// Draws the outline before the window's own painting; the window itself draws nothing
// over its edge, and its children keep clear of it.
class Outline : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* window = static_cast<QWidget*>(watched);
            QPainter painter(window);
            painter.setPen(QPen(QColor(0x33, 0x26, 0x4D), 2));
            // The 2-pixel pen is centred on the path: a 200 by 100 window gives the rectangle
            // (1,1) to (199,99), so the line fills the two outermost pixels on every side.
            painter.drawRect(QRectF(window->rect()).adjusted(1, 1, -1, -1));
        }
        return false;
    }
};
} // namespace

// The filter is a child of the window, so it is deleted with the window.
void outline(QWidget* window) { window->installEventFilter(new Outline(window)); }

void paintFace(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(colourToQRgb(kFaceColour)));
    window->setPalette(palette);
    // Without auto-fill Qt does not paint this widget's background with the palette's Window
    // colour.
    window->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const QString& text, bool wrap)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setText(text);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.1);
    label->setFont(font);
    return label;
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // QRect::center rounds down: an area 1920 by 1040 at 0,0 has centre (959,519), so a 400 by 300
    // window goes to (759,369).
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

QLabel* makeTitleLabel(QWidget* strip, const QString& text)
{
    QLabel* label = makeLabel(strip, text);
    QFont font = label->font();
    font.setBold(true);
    // This scales on top of makeLabel's 1.1: a 9 point font becomes 9.9, then about 11.4.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

void prepareSmallWindow(QWidget* window, float widthTwips, float heightTwips)
{
    window->setWindowFlag(Qt::Window);
    paintFace(window);
    outline(window);
    window->resize(twips::toPixelsX(widthTwips), twips::toPixelsY(heightTwips));
}

QLabel* makeStripTitle(QWidget* strip, const QString& text, float windowWidthTwips)
{
    QLabel* label = makeTitleLabel(strip, text);
    // The width is the window's width less 360: a 4800-twip window gives a 4440-twip label.
    placeInTwips(label, 180, 60, windowWidthTwips - 360, 405);
    return label;
}

QFrame* makeLine(QWidget* parent, Qt::Orientation orientation)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace formStyle
