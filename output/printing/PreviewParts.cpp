/*
 * Supplies the small widgets that the advanced print dialog's previews are built from. PreviewPage
 * is a white, boxed page that turns a complete left click into a Click signal. RingShape is an
 * outline drawn round the chosen preview that lets mouse input pass through. makeFoldLine makes
 * grey lines laid over half-page previews. Only PreviewPage keeps state: a pressed flag that lives
 * from press to release.
 */
#include "output/printing/PreviewParts.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Shared by the pen and by the half-width inset in paintEvent.
const QColor kRingColour(0, 64, 160);
constexpr int kRingWidth = 3;
} // namespace

PreviewPage::PreviewPage(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    // Without auto-fill the white Window colour set below would not be painted behind the page.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::darkGray);
    setPalette(palette);
    setCursor(Qt::PointingHandCursor);
}

void PreviewPage::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms the click. Any other button's press disarms it, so a right press
    // followed by a left release does not count.
    m_pressed = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void PreviewPage::mouseReleaseEvent(QMouseEvent* event)
{
    // The left button must go down and come up here, with the release still inside the page.
    // Dragging off before letting go cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    // The flag is already cleared here, so the next click starts fresh whatever the slot does.
    if (click)
        emit Click();
}

// Clicks on the ring fall through to the preview it surrounds.
RingShape::RingShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void RingShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(kRingColour, kRingWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The pen is centred on the path, so the rectangle is inset by half the width (1.5 pixels).
    // That keeps the whole 3-pixel line inside the widget instead of clipping its outer half. The
    // miter join keeps the corners square.
    painter.drawRect(QRectF(rect()).adjusted(kRingWidth / 2.0, kRingWidth / 2.0, -kRingWidth / 2.0, -kRingWidth / 2.0));
}

// The line passes mouse input through, so a click on the fold still reaches the page underneath.
// The caller sets its size and position.
QFrame* makeFoldLine(QWidget* page, Qt::Orientation orientation)
{
    auto* line = new QFrame(page);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: #a0a0a0"));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}
