/*
 * A framed widget that shows an ImageDocument's picture scaled into its inside. It draws selection
 * outlines, resize or rotation handles and drag previews over the picture, and turns mouse and key
 * input into the program's signals. A document change updates the whole view, while a selection
 * change repaints only the old and new outline regions. The scaled copy is cached by fittedPicture
 * and rebuilt when the document, its size, its transparency or, on request, its pixels change.
 * Left-button drags go through m_drag (press, move, release), and their results are written into
 * the document before MouseUp is emitted.
 */
#include "platform/image/ImageView.h"

#include "platform/AppError.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"
#include "platform/controls/MouseArguments.h"
#include "platform/image/ImageDocument.h"
#include "platform/image/MouseModes.h"
#include "platform/image/SelectionGeometry.h"
#include "platform/image/ViewGeometry.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// Always throws, so a setter that calls it stops before it stores the rejected value.
[[noreturn]] void invalidValue(const char* property, int value)
{
    throw AppError(ErrorNumber::InvalidPropertyValue,
                   QStringLiteral("invalid %1 %2").arg(QLatin1String(property)).arg(value));
}

} // namespace

ImageView::ImageView(QWidget* parent, ImageDocument* document)
    : QFrame(parent), m_document(document ? document : new ImageDocument(this))
{
    setFocusPolicy(Qt::ClickFocus);
    // Tracking delivers moves with no button held, which the handle cursors and MouseMove both
    // need.
    setMouseTracking(true);
    // paintEvent fills the whole inside itself, so Qt does not need to clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_document, &ImageDocument::changed, this, &ImageView::documentChanged);
    connect(m_document, &ImageDocument::selectionChanged, this, &ImageView::selectionChanged);
}

ImageView::~ImageView() = default;

void ImageView::setViewMode(int mode)
{
    if (!viewGeometry::isValidMode(mode))
        invalidValue("view mode", mode);
    m_viewMode = mode;
    update();
}

void ImageView::setViewAlignment(int alignment)
{
    if (!viewGeometry::isValidAlignment(alignment))
        invalidValue("view alignment", alignment);
    m_viewAlignment = alignment;
    update();
}

void ImageView::setBorderStyle(int style)
{
    if (style != 0 && style != 1)
        invalidValue("border style", style);
    m_borderStyle = style;
    // Style 1 is a plain one-pixel box and style 0 has no frame. The frame shrinks contentsRect,
    // which moves the picture and every region mapped from it.
    setFrameStyle(style == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    update();
}

void ImageView::setViewOffsetX(int pixels)
{
    m_offsetX = pixels;
    update();
}

void ImageView::setViewOffsetY(int pixels)
{
    m_offsetY = pixels;
    update();
}

void ImageView::setMouseMode(int mode)
{
    // Any drag under way is cancelled before the mode changes, so a drag begun in the old mode
    // never finishes in the new one.
    m_drag.cancel();
    m_mouseMode = mode;
    // Entering resize mode selects the whole picture, so the handles have a box to sit on.
    if (mode == mouseMode::kResizeHandles && m_document && !m_document->isEmpty())
        m_document->SetSelection(0, 0, m_document->ImageWidth(), m_document->ImageHeight());
    // Handles appear or go; a turn preview under way is dropped.
    update();
}

void ImageView::documentChanged()
{
    // The resize handles stay round the picture when it takes a new size.
    if (m_mouseMode == mouseMode::kResizeHandles && m_document && !m_document->isEmpty()) {
        int left = 0, top = 0, width = 0, height = 0;
        m_document->GetSelection(left, top, width, height);
        // Only a zero-size selection is reset to the whole picture; a selection the program has
        // set is kept.
        if (width == 0 && height == 0)
            m_document->SetSelection(0, 0, m_document->ImageWidth(), m_document->ImageHeight());
    }
    update();
}

void ImageView::selectionChanged()
{
    // The old and new outline regions are both repainted, so the old line is erased and the new
    // one drawn. The new region is then remembered for the next change.
    const QRegion now = outlineRegion();
    repaintPart(m_outlineShown + now);
    m_outlineShown = now;
}

void ImageView::repaintPart(const QRegion& region)
{
    // Regions are in the inside's pixels; the widget's start at the border.
    const QRegion widgetRegion = region.translated(contentsRect().topLeft());
    // Collected until the next paintEvent clears it.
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
    // With no picture there is nothing to outline, so there is nothing to repaint.
    if (!m_document || m_document->isEmpty())
        return {};
    const ViewMapping map = mapping();
    const QRect box = selectionBox();
    const QRectF viewBox = map.toView(box);
    // The region reaches two view pixels beyond the line, enough to cover the one-pixel pen drawn
    // on either side of the edge.
    constexpr int kLineMargin = 2;
    QRegion region;
    // In resize mode the band is widened by the handle size, so the handles are repainted along
    // with the outline.
    if (m_mouseMode == mouseMode::kResizeHandles && !box.isEmpty()) {
        region += rectangleOutlineRegion(viewBox, kHandleSize + kLineMargin);
    } else if (box.width() != 0 && box.height() != 0) {
        if (m_document->SelectionShape() == ImageDocument::ShapeRectangle)
            region += rectangleOutlineRegion(viewBox, kLineMargin);
        else if (m_document->SelectionShape() == ImageDocument::ShapeEllipse)
            region += ellipseOutlineRegion(viewBox, kLineMargin);
    }
    if (m_document->HasFreehandSelection()) {
        const QRect bounds = m_document->FreehandOutline().boundingRect();
        // Only the freehand outline's bounding box is covered. The +1 is needed because
        // boundingRect's bottom-right is the last pixel inside the box, not the one after it.
        region += segmentRect(map.toView(QPointF(bounds.topLeft())),
                              map.toView(QPointF(bounds.bottomRight() + QPoint(1, 1))), kLineMargin);
    }
    return region;
}

void ImageView::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    applyCursor();
}

void ImageView::setMouseIcon(const QPixmap& icon)
{
    m_mouseIcon = icon;
    applyCursor();
}

void ImageView::applyCursor()
{
    // A custom pointer replaces any handle cursor, so the flag that showHandleCursor relies on is
    // cleared here.
    m_handleCursor = false;
    if (m_mousePointer == kCustomPointer && !m_mouseIcon.isNull())
        setCursor(QCursor(m_mouseIcon));
    else
        unsetCursor();
}

QRect ImageView::pictureRect() const
{
    // With no document the picture is null, and its empty size goes into the geometry.
    const QImage picture = m_document ? m_document->Picture() : QImage();
    return viewGeometry::pictureRect(picture.size(), contentsRect().size(), m_viewMode,
                                     m_viewAlignment, m_offsetX, m_offsetY);
}

int ImageView::ViewToImageX(int viewPixelX) const
{
    const QRect shown = pictureRect();
    return viewGeometry::viewToImage(viewPixelX, shown.left(), shown.width(),
                                     m_document ? m_document->ImageWidth() : 0);
}

int ImageView::ViewToImageY(int viewPixelY) const
{
    const QRect shown = pictureRect();
    return viewGeometry::viewToImage(viewPixelY, shown.top(), shown.height(),
                                     m_document ? m_document->ImageHeight() : 0);
}

void ImageView::Repaint()
{
    // The flag lets fittedPicture rebuild after the picture's pixels were written. Repaint paints
    // at once, while Refresh waits for the event loop.
    m_refreshAsked = true;
    repaint();
}

void ImageView::Refresh()
{
    m_refreshAsked = true;
    update();
}

const QImage& ImageView::fittedPicture(const QRect& target)
{
    const ImageDocument& document = *m_document;
    // Counted in device pixels, so on a high-density screen the cached copy is scaled to the real
    // pixel count.
    const QSize size = target.size() * devicePixelRatioF();
    const bool pixelsWritten = m_fittedRevision != document.revision();
    // A new picture (replacements), a new size or a transparency change always rebuilds the copy.
    // A pixel write only rebuilds it once Repaint or Refresh has asked; until then the old copy is
    // shown.
    const bool upToDate = m_fittedDocument == m_document.data()
        && m_fittedReplacements == document.replacements() && (!pixelsWritten || !m_refreshAsked)
        && m_fittedSize == size
        && m_fittedTransparent == (document.Transparent() != 0)
        && (!m_fittedTransparent || m_fittedTransparentColour == document.TransparentColor());
    // Cleared before the early return, so one request never causes two rebuilds.
    m_refreshAsked = false; // a request is answered by this paint either way
    if (upToDate)
        return m_fitted;

    QImage shown = document.displayPicture();
    // If smooth scaling fails and returns a null image, the unscaled picture is kept rather than
    // drawing nothing.
    if (shown.size() != size && !size.isEmpty()) {
        QImage scaled = shown.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!scaled.isNull())
            shown = std::move(scaled);
    }
    // With the ratio set, drawImage at a point covers the target's logical size, not its
    // device-pixel size.
    shown.setDevicePixelRatio(devicePixelRatioF());
    m_fitted = std::move(shown);
    m_fittedDocument = m_document.data();
    m_fittedRevision = document.revision();
    m_fittedReplacements = document.replacements();
    m_fittedSize = size;
    m_fittedTransparent = document.Transparent() != 0;
    m_fittedTransparentColour = document.TransparentColor();
    ++m_fittedBuilds;
    return m_fitted;
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event); // the border, when there is one
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    // From here on, drawing uses the inside's coordinates, the same ones pictureRect and the
    // outline regions use.
    painter.translate(inside.topLeft());
    if (!m_document) {
        painter.fillRect(QRect(QPoint(0, 0), inside.size()), Qt::white);
        return;
    }
    painter.fillRect(QRect(QPoint(0, 0), inside.size()), QColor(colourToQRgb(m_document->BackColor())));
    // Handlers draw after the background fill and before the picture; PaintOverlay handlers draw
    // last, over everything.
    emit EraseBackground(painter);
    if (!m_document->isEmpty()) {
        const QRect target = pictureRect();
        // Once a turn drag has moved, only the turned preview is drawn; the selection and handles
        // are hidden until the release.
        if (m_drag.kind() == SurfaceDrag::Kind::Turn && m_drag.moved()) {
            drawTurnPreview(painter, target);
        } else {
            painter.drawImage(target.topLeft(), fittedPicture(target));
            drawSelection(painter, target);
            drawHandles(painter);
            if (m_drag.kind() == SurfaceDrag::Kind::Lasso)
                drawLassoUnderWay(painter, event->rect().translated(-inside.topLeft()));
        }
    }
    emit PaintOverlay(painter);
    // Everything asked for has now been painted.
    m_pendingRepaint = QRegion();
}

// The fitted copy turned about the picture's centre and shrunk as the turned photo will
// be shown after the release, so the preview costs no work on the photo itself.
void ImageView::drawTurnPreview(QPainter& painter, const QRect& target)
{
    const QImage& fitted = fittedPicture(target);
    const double degrees = m_drag.degrees();
    const QSize turned = selectionGeometry::turnedSize(target.size(), degrees);
    const QSize view = contentsRect().size();
    // The scale is never above 1, so the turned box shrinks to fit the view but never grows. For
    // example, a 400x300 view and a 500x300 turned box give min(1, 0.8, 1) = 0.8.
    const double scale = std::min({1.0, static_cast<double>(view.width()) / turned.width(),
                                   static_cast<double>(view.height()) / turned.height()});
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(QRectF(target).center());
    painter.scale(scale, scale);
    // The turned box is filled with the background colour before rotating, so the parts it covers
    // outside the old picture do not show what was drawn before.
    painter.fillRect(QRectF(-turned.width() / 2.0, -turned.height() / 2.0, turned.width(), turned.height()),
                     QColor(colourToQRgb(m_document->BackColor())));
    painter.rotate(degrees);
    painter.drawImage(QRectF(-target.width() / 2.0, -target.height() / 2.0, target.width(), target.height()),
                      fitted);
    painter.restore();
}

void ImageView::drawSelection(QPainter& painter, const QRect& target) const
{
    const ImageDocument& document = *m_document;
    // The scales take image pixels to view pixels. paintEvent calls this only when the document
    // has a picture, so the width and height are not zero.
    const double scaleX = static_cast<double>(target.width()) / document.ImageWidth();
    const double scaleY = static_cast<double>(target.height()) / document.ImageHeight();
    auto toView = [&](double x, double y) {
        return QPointF(target.left() + x * scaleX, target.top() + y * scaleY);
    };
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A dashed line in black over white shows on dark and light photos alike.
    QPen under(Qt::white, 1);
    QPen over(Qt::black, 1, Qt::DashLine);
    auto drawTwice = [&](auto&& draw) {
        painter.setPen(under);
        draw();
        painter.setPen(over);
        draw();
    };

    int left = 0, top = 0, width = 0, height = 0;
    document.GetSelection(left, top, width, height);
    const int shape = document.SelectionShape();
    if (shape != ImageDocument::ShapeNone && width != 0 && height != 0) {
        // Normalized, so a selection with a negative width or height draws the same box.
        const QRectF box = QRectF(toView(left, top), toView(left + width, top + height)).normalized();
        if (shape == ImageDocument::ShapeRectangle)
            drawTwice([&] { painter.drawRect(box); });
        else
            drawTwice([&] { painter.drawEllipse(box); });
    }
    if (document.HasFreehandSelection()) {
        QPolygonF outline;
        for (const QPoint& point : document.FreehandOutline())
            outline << toView(point.x() + 0.5, point.y() + 0.5);
        drawTwice([&] { painter.drawPolygon(outline); });
    }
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
            // Shrinking by one pixel keeps the one-pixel pen's right and bottom edges on the box's
            // last pixel instead of one pixel past it.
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
    // With fewer than two points there is no segment to draw.
    if (outline.size() < 2)
        return;
    // The drag's own mapping from the press is used, the same one followDrag uses to repaint
    // segments.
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
            // The dash offset is the length already drawn, so the dash pattern runs on across the
            // joins instead of restarting on every segment.
            over.setDashOffset(travelled);
            painter.setPen(over);
            painter.drawLine(from, to);
        }
        // The length also grows for segments that are skipped, so partial repaints line the dashes
        // up with what is already on screen.
        travelled += QLineF(from, to).length();
        from = to;
    }
    painter.restore();
}

QPoint ImageView::viewPixel(QMouseEvent* event) const
{
    const QPointF at = event->position() - contentsRect().topLeft();
    // Rounded to the nearest view pixel, measured from the inside's top-left corner.
    return QPoint(static_cast<int>(std::nearbyint(at.x())), static_cast<int>(std::nearbyint(at.y())));
}

void ImageView::followDrag(QPoint viewPixel)
{
    const QPolygon before = m_drag.outline();
    // A move that the drag does not accept changes nothing on screen.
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
        // Two points mean this is the first segment of a new outline, the moment the old freehand
        // selection is dropped.
        if (outline.size() == 2 && m_document->HasFreehandSelection())
            m_document->ClearFreehandSelection(); // the new outline replaces the old one
        const selectionGeometry::ViewMapping map = m_drag.mapping();
        const QPointF from = map.toView(QPointF(outline[outline.size() - 2]) + QPointF(0.5, 0.5));
        const QPointF to = map.toView(QPointF(outline.last()) + QPointF(0.5, 0.5));
        // Only the new segment's band is repainted; drawLassoUnderWay draws just the segments that
        // reach it.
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
    // Read after the release, so it also counts a move made by the releasing point.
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
        // Repainted whether or not the turn is applied, because the preview must be removed either
        // way.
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
    // Only the ordinary pointer is changed here; a custom pointer or an empty view is left alone.
    if (m_mousePointer != kDefaultPointer || !m_document || m_document->isEmpty())
        return;
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_mouseMode == mouseMode::kResizeHandles) {
        // Indexed by the handle that was hit; opposite handles, four entries apart, share a shape.
        static constexpr Qt::CursorShape kShapes[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                      Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                      Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        const Handle handle = hitResizeHandle(mapping().toView(selectionBox()), viewPixel);
        if (handle != NoHandle)
            shape = kShapes[handle];
    } else if (m_mouseMode == mouseMode::kRotationHandles) {
        if (hitRotationHandle(QRectF(pictureRect()), viewPixel) >= 0)
            shape = Qt::CrossCursor;
    }
    // A handle cursor is unset only if this code set it, so moving off a handle restores the
    // widget's normal cursor.
    if (shape != Qt::ArrowCursor) {
        setCursor(shape);
        m_handleCursor = true;
    } else if (m_handleCursor) {
        unsetCursor();
        m_handleCursor = false;
    }
}

void ImageView::emitMouse(QMouseEvent* event, int button,
                          void (ImageView::*signal)(int, int, float, float))
{
    const QPointF at = event->position() - contentsRect().topLeft();
    // Converted to twips with separate factors for each axis, measured from the inside rather than
    // from the border.
    const float x = static_cast<float>(at.x()) * twips::perPixelX();
    const float y = static_cast<float>(at.y()) * twips::perPixelY();
    // The pointer-to-member signal lets MouseDown, MouseMove and MouseUp share this conversion.
    emit(this->*signal)(button, mouseArguments::shiftCode(event->modifiers()), x, y);
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressedInside = true;
        // The drag starts before the program hears of the press, so a handler that
        // changes the mode (or ends the tool) ends the drag with it.
        if (m_document && !m_document->isEmpty())
            m_drag.press({m_mouseMode, m_document->SelectionShape(), mapping(), selectionBox()},
                         viewPixel(event));
    }
    emitMouse(event, mouseArguments::buttonCode(event->button()), &ImageView::MouseDown);
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    // With the left button held a drag follows the pointer. Without an active drag the cursor
    // tracks the handles. An active drag without the left button held gets neither.
    if (m_drag.active() && event->buttons().testFlag(Qt::LeftButton))
        followDrag(viewPixel(event));
    else if (!m_drag.active())
        showHandleCursor(viewPixel(event));
    emitMouse(event, mouseArguments::buttonsCode(event->buttons()), &ImageView::MouseMove);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press that started in this widget and a release inside the widget's
    // full rectangle, border included.
    const bool click = event->button() == Qt::LeftButton && m_pressedInside
        && rect().contains(event->position().toPoint());
    bool done = false;
    if (event->button() == Qt::LeftButton) {
        m_pressedInside = false;
        if (m_drag.active())
            finishDrag(viewPixel(event), done);
    }
    // The program reads the finished selection on MouseUp, and hears that a selection
    // or transform ended only after that.
    emitMouse(event, mouseArguments::buttonCode(event->button()), &ImageView::MouseUp);
    // SelectionDone comes after MouseUp, and Click comes last.
    if (done)
        emit SelectionDone();
    if (click)
        emit Click();
}

void ImageView::keyPressEvent(QKeyEvent* event)
{
    // KeyDown is emitted before QFrame handles the key, so the program hears every key, including
    // ones the frame passes on.
    emit KeyDown(keyCodes::fromQtKey(event->key()), mouseArguments::shiftCode(event->modifiers()));
    QFrame::keyPressEvent(event);
}
