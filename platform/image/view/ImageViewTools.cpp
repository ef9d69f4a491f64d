// The mouse tools of ImageView: following a drag (SurfaceDrag does the arithmetic),
// applying it to the document, drawing the handles, the outline under way and the turn
// preview, and repainting only what an outline leaves or reaches.
#include "platform/image/view/ImageView.h"

#include "platform/controls/MouseArguments.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/geometry/SelectionGeometry.h"
#include "platform/image/view/MouseModes.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

void ImageView::setMouseMode(int mode)
{
    m_drag.cancel();
    m_mouseMode = mode;
    if (mode == mouseMode::kResizeHandles && m_document && !m_document->isEmpty())
        m_document->SetSelection(0, 0, m_document->ImageWidth(), m_document->ImageHeight());
    // Handles appear or go; a turn preview under way is dropped.
    update();
}

void ImageView::documentChanged()
{
    // The photo itself has come: its stand-in is done.
    if (m_document && !m_document->isEmpty()) {
        m_standIn = QImage();
        m_standInFitted = QImage();
    }
    // The resize handles stay round the picture when it takes a new size.
    if (m_mouseMode == mouseMode::kResizeHandles && m_document && !m_document->isEmpty()) {
        int left = 0, top = 0, width = 0, height = 0;
        m_document->GetSelection(left, top, width, height);
        if (width == 0 && height == 0)
            m_document->SetSelection(0, 0, m_document->ImageWidth(), m_document->ImageHeight());
    }
    update();
}

void ImageView::selectionChanged()
{
    const QRegion now = outlineRegion();
    repaintPart(m_outlineShown + now);
    m_outlineShown = now;
}

void ImageView::repaintPart(const QRegion& region)
{
    // Regions are in the inside's pixels; the widget's start at the border.
    const QRegion widgetRegion = region.translated(contentsRect().topLeft());
    m_pendingRepaint += widgetRegion;
    update(widgetRegion);
}

selectionGeometry::ViewMapping ImageView::mapping() const
{
    return {pictureRect(), m_document ? m_document->Picture().size() : QSize()};
}

QRect ImageView::selectionBox() const
{
    int left = 0, top = 0, width = 0, height = 0;
    m_document->GetSelection(left, top, width, height);
    return selectionGeometry::dragBox(QPoint(left, top), QPoint(left + width, top + height));
}

QRegion ImageView::outlineRegion() const
{
    using namespace selectionGeometry;
    if (!m_document || m_document->isEmpty())
        return {};
    const ViewMapping map = mapping();
    const QRect box = selectionBox();
    const QRectF viewBox = map.toView(box);
    constexpr int kLineMargin = 2;
    QRegion region;
    if (m_mouseMode == mouseMode::kResizeHandles && !box.isEmpty()) {
        region += rectangleOutlineRegion(viewBox, kHandleSize + kLineMargin);
    } else if (box.width() != 0 && box.height() != 0) {
        if (m_document->SelectionShape() == ImageDocument::ShapeRectangle)
            region += rectangleOutlineRegion(viewBox, kLineMargin);
        else if (m_document->SelectionShape() == ImageDocument::ShapeEllipse)
            region += ellipseOutlineRegion(viewBox, kLineMargin);
    }
    if (m_mouseMode == mouseMode::kFreehand && m_document->HasFreehandSelection()) {
        const QRect bounds = m_document->FreehandOutline().boundingRect();
        region += segmentRect(map.toView(QPointF(bounds.topLeft())),
                              map.toView(QPointF(bounds.bottomRight() + QPoint(1, 1))), kLineMargin);
    }
    return region;
}
// The fitted copy turned about the picture's centre and shrunk as the turned photo will
// be shown after the release, so the preview costs no work on the photo itself.
void ImageView::drawTurnPreview(QPainter& painter, const QRect& target)
{
    const QImage& fitted = fittedPicture(target);
    const double degrees = m_drag.degrees();
    const QSize turned = selectionGeometry::turnedSize(target.size(), degrees);
    const QSize view = contentsRect().size();
    const double scale = std::min(
        {1.0, static_cast<double>(view.width()) / turned.width(), static_cast<double>(view.height()) / turned.height()});
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(QRectF(target).center());
    painter.scale(scale, scale);
    painter.fillRect(QRectF(-turned.width() / 2.0, -turned.height() / 2.0, turned.width(), turned.height()),
                     QColor(colourToQRgb(m_document->BackColor())));
    painter.rotate(degrees);
    painter.drawImage(QRectF(-target.width() / 2.0, -target.height() / 2.0, target.width(), target.height()), fitted);
    painter.restore();
}
// The resize handles (white squares) round the selection, or the rotation handles
// (white rings) at the picture's corners.
void ImageView::drawHandles(QPainter& painter) const
{
    using namespace selectionGeometry;
    if (m_mouseMode != mouseMode::kResizeHandles && m_mouseMode != mouseMode::kRotationHandles)
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    if (m_mouseMode == mouseMode::kResizeHandles) {
        const QRect box = selectionBox();
        if (!box.isEmpty()) {
            const QRectF viewBox = mapping().toView(box);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::white, 1));
            painter.drawRect(viewBox.adjusted(0, 0, -1, -1));
            painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
            painter.drawRect(viewBox.adjusted(0, 0, -1, -1));
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::white);
            for (const QRectF& handle : resizeHandles(viewBox))
                painter.drawRect(handle.adjusted(0, 0, -1, -1));
        }
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        for (const QRectF& handle : rotationHandles(QRectF(pictureRect())))
            painter.drawEllipse(handle.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

// The outline drawn so far, segment by segment, only where the paint reaches: a long
// outline costs nothing where it is not repainted.
void ImageView::drawLassoUnderWay(QPainter& painter, const QRect& dirty) const
{
    const QPolygon& outline = m_drag.outline();
    if (outline.size() < 2)
        return;
    const selectionGeometry::ViewMapping map = m_drag.mapping();
    painter.save();
    QPen under(Qt::white, 1);
    QPen over(Qt::black, 1, Qt::DashLine);
    double travelled = 0;
    QPointF from = map.toView(QPointF(outline[0]) + QPointF(0.5, 0.5));
    for (int i = 1; i < outline.size(); ++i) {
        const QPointF to = map.toView(QPointF(outline[i]) + QPointF(0.5, 0.5));
        if (selectionGeometry::segmentRect(from, to, 2).intersects(dirty)) {
            painter.setPen(under);
            painter.drawLine(from, to);
            over.setDashOffset(travelled);
            painter.setPen(over);
            painter.drawLine(from, to);
        }
        travelled += QLineF(from, to).length();
        from = to;
    }
    painter.restore();
}

QPoint ImageView::viewPixel(QMouseEvent* event) const
{
    const QPointF at = event->position() - contentsRect().topLeft();
    return QPoint(static_cast<int>(std::nearbyint(at.x())), static_cast<int>(std::nearbyint(at.y())));
}

void ImageView::followDrag(QPoint viewPixel)
{
    const QPolygon before = m_drag.outline();
    if (!m_drag.move(viewPixel))
        return;
    switch (m_drag.kind()) {
    case SurfaceDrag::Kind::Box:
    case SurfaceDrag::Kind::Resize: {
        const QRect box = m_drag.box();
        m_document->SetSelection(box.x(), box.y(), box.width(), box.height());
        break;
    }
    case SurfaceDrag::Kind::Turn:
        update();
        break;
    case SurfaceDrag::Kind::Lasso: {
        const QPolygon& outline = m_drag.outline();
        if (outline.size() == 2 && m_document->HasFreehandSelection())
            m_document->ClearFreehandSelection(); // the new outline replaces the old one
        const selectionGeometry::ViewMapping map = m_drag.mapping();
        const QPointF from = map.toView(QPointF(outline[outline.size() - 2]) + QPointF(0.5, 0.5));
        const QPointF to = map.toView(QPointF(outline.last()) + QPointF(0.5, 0.5));
        repaintPart(QRegion(selectionGeometry::segmentRect(from, to, 2)));
        break;
    }
    case SurfaceDrag::Kind::None:
        break;
    }
}

void ImageView::finishDrag(QPoint viewPixel, bool& done)
{
    const SurfaceDrag::Result result = m_drag.release(viewPixel);
    const bool moved = m_drag.moved();
    done = result.done;
    switch (result.kind) {
    case SurfaceDrag::Kind::Box:
        if (result.done)
            m_document->SetSelection(result.box.x(), result.box.y(), result.box.width(), result.box.height());
        else if (moved)
            m_document->SetSelection(0, 0, 0, 0); // dragged to nothing: nothing is selected
        break;
    case SurfaceDrag::Kind::Resize:
        if (result.done)
            m_document->SetSelection(result.box.x(), result.box.y(), result.box.width(), result.box.height());
        break;
    case SurfaceDrag::Kind::Turn:
        update(); // the preview goes either way
        if (result.done)
            m_document->TurnPicture(result.degrees);
        break;
    case SurfaceDrag::Kind::Lasso:
        update(); // the outline under way goes either way
        if (result.done)
            m_document->SetFreehandSelection(result.outline);
        else if (result.outline.size() > 1)
            m_document->ClearFreehandSelection();
        break;
    case SurfaceDrag::Kind::None:
        break;
    }
}

// With the ordinary pointer, the handles show which way they pull.
void ImageView::showHandleCursor(QPoint viewPixel)
{
    using namespace selectionGeometry;
    if (m_mousePointer != kDefaultPointer || !m_document || m_document->isEmpty())
        return;
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_mouseMode == mouseMode::kResizeHandles) {
        static constexpr Qt::CursorShape kShapes[]
            = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
               Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        const Handle handle = hitResizeHandle(mapping().toView(selectionBox()), viewPixel);
        if (handle != NoHandle)
            shape = kShapes[handle];
    } else if (m_mouseMode == mouseMode::kRotationHandles) {
        if (hitRotationHandle(QRectF(pictureRect()), viewPixel) >= 0)
            shape = Qt::CrossCursor;
    }
    if (shape != Qt::ArrowCursor) {
        setCursor(shape);
        m_handleCursor = true;
    } else if (m_handleCursor) {
        unsetCursor();
        m_handleCursor = false;
    }
}
void ImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressedInside = true;
        // The drag starts before the program hears of the press, so a handler that
        // changes the mode (or ends the tool) ends the drag with it.
        if (m_document && !m_document->isEmpty())
            m_drag.press({m_mouseMode, m_document->SelectionShape(), mapping(), selectionBox()}, viewPixel(event));
    }
    emitMouse(event, mouseArguments::buttonCode(event->button()), &ImageView::MouseDown);
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag.active() && event->buttons().testFlag(Qt::LeftButton))
        followDrag(viewPixel(event));
    else if (!m_drag.active())
        showHandleCursor(viewPixel(event));
    emitMouse(event, mouseArguments::buttonsCode(event->buttons()), &ImageView::MouseMove);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = event->button() == Qt::LeftButton && m_pressedInside && rect().contains(event->position().toPoint());
    bool done = false;
    if (event->button() == Qt::LeftButton) {
        m_pressedInside = false;
        if (m_drag.active())
            finishDrag(viewPixel(event), done);
    }
    // The program reads the finished selection on MouseUp, and hears that a selection
    // or transform ended only after that.
    emitMouse(event, mouseArguments::buttonCode(event->button()), &ImageView::MouseUp);
    if (done)
        emit SelectionDone();
    if (click)
        emit Click();
}
