/*
 * Dresses a QMessageBox as a frameless window with a coloured title strip along its top and an
 * outline round its edge. frameMessageBox builds the strip label and sets the box's margins. It
 * then creates a Frame that filters the events of both box and strip. On those events, resizes
 * keep the strip as wide as the box, paints draw the outline, and left-button drags on the strip
 * move the box.
 */
#include "platform/dialogs/MessageBoxFrame.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace {

const QColor kStripColour(0x33, 0x26, 0x4D);
constexpr int kOutlineWidth = 2;
constexpr int kStripPadding = 6;

// Keeps the strip as wide as the box, draws the outline round it, and moves the box while
// the strip is dragged with the left button.
class Frame : public QObject {
public:
    // Parented to the box, so it is deleted with the box and needs no other owner.
    Frame(QMessageBox& box, QLabel& strip) : QObject(&box), m_box(box), m_strip(strip)
    {
        box.installEventFilter(this);
        strip.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_box) {
            // A resize keeps the strip's height and only stretches its width to the box's new
            // width.
            if (event->type() == QEvent::Resize)
                m_strip.setGeometry(0, 0, m_box.width(), m_strip.height());
            else if (event->type() == QEvent::Paint)
                drawOutline();
            // Every branch returns false, so the box and strip still handle each event themselves.
            return false;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                m_grip = mouse->globalPosition().toPoint() - m_box.pos();
            return false;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            // Moves only after a left press on the strip was recorded and while the left button is
            // still held.
            if (m_grip && (mouse->buttons() & Qt::LeftButton))
                m_box.move(mouse->globalPosition().toPoint() - *m_grip);
            return false;
        }
        case QEvent::MouseButtonRelease:
            m_grip.reset();
            return false;
        default:
            return false;
        }
    }

private:
    void drawOutline()
    {
        QPainter painter(&m_box);
        painter.setPen(QPen(kStripColour, kOutlineWidth));
        // Inset by 1 so the 2-pixel pen, centred on the rectangle's edge, lies within the box.
        painter.drawRect(QRectF(m_box.rect()).adjusted(1, 1, -1, -1));
    }

    QMessageBox& m_box;
    QLabel& m_strip;
    std::optional<QPoint> m_grip; // where the strip was taken, from the box's corner
};

} // namespace

void frameMessageBox(QMessageBox& box)
{
    box.setWindowFlag(Qt::FramelessWindowHint, true);
    auto* strip = new QLabel(&box);
    strip->setTextFormat(Qt::PlainText);
    strip->setText(box.windowTitle());
    QFont bold = strip->font();
    bold.setBold(true);
    strip->setFont(bold);
    QPalette colours = strip->palette();
    colours.setColor(QPalette::Window, kStripColour);
    colours.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(colours);
    strip->setAutoFillBackground(true);
    strip->setIndent(2 * kStripPadding);
    // The label's own height plus padding above and below: a hint of 16 gives a strip 28 high.
    const int height = strip->sizeHint().height() + 2 * kStripPadding;
    strip->setGeometry(0, 0, box.width(), height);
    // The box lays its icon, words and buttons out below the strip and inside the outline.
    box.setContentsMargins(kOutlineWidth, height, kOutlineWidth, kOutlineWidth);
    // Created last, once the strip exists; the box owns it through the parent link.
    new Frame(box, *strip);
}
