#include "platform/image/view/ImageView.h"

#include "platform/AppError.h"
#include "platform/desktop/KeyCodes.h"
#include "platform/units/Twips.h"
#include "platform/controls/MouseArguments.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/view/MouseModes.h"
#include "platform/image/pixels/PictureReduction.h"
#include "platform/image/geometry/SelectionGeometry.h"
#include "platform/image/geometry/ViewGeometry.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// Throws AppError, naming the property and the rejected value, so the calling setter never stores
// it.
[[noreturn]] void invalidValue(const char* property, int value)
{
    throw AppError(ErrorNumber::InvalidPropertyValue,
                   QStringLiteral("invalid %1 %2").arg(QLatin1String(property)).arg(value));
}

} // namespace

// With no document given, the view makes its own, parented to the view so it is deleted with it.
ImageView::ImageView(QWidget* parent, ImageDocument* document)
    : QFrame(parent), m_document(document ? document : new ImageDocument(this))
{
    // Mouse tracking sends move events with no button held. The opaque-paint attribute suits
    // paintEvent, which fills the whole contents area before drawing.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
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
    // Only 0 (no border) and 1 (a plain box) are taken. The frame changes contentsRect and so
    // where the picture lands.
    if (style != 0 && style != 1)
        invalidValue("border style", style);
    m_borderStyle = style;
    setFrameStyle(style == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    update();
}

// Offsets are stored without checks; pictureRect applies them.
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
    // The cursor is set anew here, so the handle-cursor flag is cleared.
    m_handleCursor = false;
    // A custom pointer with no icon falls back to the widget's default cursor.
    if (m_mousePointer == kCustomPointer && !m_mouseIcon.isNull())
        setCursor(QCursor(m_mouseIcon));
    else
        unsetCursor();
}

QRect ImageView::pictureRect() const
{
    // With no document the picture is null, and its empty size goes to the geometry.
    const QImage picture = m_document ? m_document->Picture() : QImage();
    return viewGeometry::pictureRect(picture.size(), contentsRect().size(), m_viewMode, m_viewAlignment, m_offsetX,
                                     m_offsetY);
}

int ImageView::ViewToImageX(int viewPixelX) const
{
    const QRect shown = pictureRect();
    return viewGeometry::viewToImage(viewPixelX, shown.left(), shown.width(), m_document ? m_document->ImageWidth() : 0);
}

int ImageView::ViewToImageY(int viewPixelY) const
{
    const QRect shown = pictureRect();
    return viewGeometry::viewToImage(viewPixelY, shown.top(), shown.height(), m_document ? m_document->ImageHeight() : 0);
}

void ImageView::Repaint()
{
    // Repaint paints at once, while Refresh only schedules a paint. Both set the flag that lets
    // fittedPicture rebuild after pixels were written.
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
    const QSize size = target.size() * devicePixelRatioF();
    // A changed revision alone does not rebuild: written pixels matter only once Repaint or
    // Refresh asks. A new document, a replacement, a new size or a transparency change always
    // rebuilds. For example, if the revision goes from 4 to 5 with no refresh asked, the old
    // fitted picture is still shown.
    const bool pixelsWritten = m_fittedRevision != document.revision();
    const bool upToDate = m_fittedDocument == m_document.data() && m_fittedReplacements == document.replacements()
        && (!pixelsWritten || !m_refreshAsked) && m_fittedSize == size
        && m_fittedTransparent == (document.Transparent() != 0)
        && (!m_fittedTransparent || m_fittedTransparentColour == document.TransparentColor());
    // The flag is cleared before either return, so one request serves one paint.
    m_refreshAsked = false; // a request is answered by this paint either way
    if (upToDate)
        return m_fitted;

    // The key holds the pixels' cacheKey, the device size and the transparency settings. A picture
    // fitted recently is therefore reused without scaling.
    const FittedKey key{document.Picture().cacheKey(), size, document.Transparent() != 0, document.TransparentColor()};
    if (const QImage* kept = m_recentlyFitted.find(key)) {
        m_fitted = *kept;
    } else {
        QImage shown = document.displayPicture();
        // If reduction fails and returns null, the picture is kept at its own size rather than
        // drawing nothing.
        if (shown.size() != size && !size.isEmpty()) {
            QImage scaled = pictureReduction::reduced(shown, size);
            if (!scaled.isNull())
                shown = std::move(scaled);
        }
        // The ratio lets drawImage cover the target in logical pixels. At ratio 2, a 400×300
        // target takes an 800×600 picture.
        shown.setDevicePixelRatio(devicePixelRatioF());
        m_fitted = std::move(shown);
        m_recentlyFitted.keep(key, m_fitted);
        // This counts only the builds that had to scale, not those served from the cache.
        ++m_fittedBuilds;
    }
    m_fittedDocument = m_document.data();
    m_fittedRevision = document.revision();
    m_fittedReplacements = document.replacements();
    m_fittedSize = size;
    m_fittedTransparent = document.Transparent() != 0;
    m_fittedTransparentColour = document.TransparentColor();
    return m_fitted;
}

void ImageView::paintEvent(QPaintEvent* event)
{
    // The border is drawn first; then the painter is clipped to the contents and moved so that (0,
    // 0) is their top-left corner.
    QFrame::paintEvent(event); // the border, when there is one
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    if (!m_document) {
        painter.fillRect(QRect(QPoint(0, 0), inside.size()), Qt::white);
        return;
    }
    painter.fillRect(QRect(QPoint(0, 0), inside.size()), QColor(colourToQRgb(m_document->BackColor())));
    // Listeners may draw over the back colour before the picture goes on.
    emit EraseBackground(painter);
    if (m_document->isEmpty() && hasStandIn())
        drawStandIn(painter);
    if (!m_document->isEmpty()) {
        const QRect target = pictureRect();
        // Once a turn drag has moved, its preview replaces the picture, the selection and the
        // handles.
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
    // The region waiting to be repainted is now painted, so it is emptied.
    m_pendingRepaint = QRegion();
}

void ImageView::showStandIn(const QImage& preview, QSize photoSize)
{
    m_standIn = preview;
    // Dropping the fitted copy makes drawStandIn scale the new preview.
    m_standInFitted = QImage();
    m_standInPhotoSize = photoSize;
    update();
}

void ImageView::dropStandIn()
{
    if (!hasStandIn())
        return;
    m_standIn = QImage();
    m_standInFitted = QImage();
    update();
}

void ImageView::drawStandIn(QPainter& painter)
{
    const QRect target = viewGeometry::pictureRect(m_standInPhotoSize, contentsRect().size(), m_viewMode, m_viewAlignment,
                                                   m_offsetX, m_offsetY);
    const QSize size = target.size() * devicePixelRatioF();
    // The preview is scaled again only when the target's device size changes.
    if (m_standInFitted.size() != size && !size.isEmpty()) {
        m_standInFitted = m_standIn.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_standInFitted.setDevicePixelRatio(devicePixelRatioF());
    }
    painter.drawImage(target.topLeft(), m_standInFitted);
}

void ImageView::drawSelection(QPainter& painter, const QRect& target) const
{
    const ImageDocument& document = *m_document;
    // This is the scale from image pixels to view pixels. A picture 4000 wide in an 800-wide
    // target gives 0.2.
    const double scaleX = static_cast<double>(target.width()) / document.ImageWidth();
    const double scaleY = static_cast<double>(target.height()) / document.ImageHeight();
    auto toView = [&](double x, double y) { return QPointF(target.left() + x * scaleX, target.top() + y * scaleY); };
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A dashed line in black over white shows on dark and light photos alike.
    QPen under(Qt::white, 1);
    QPen over(Qt::black, 1, Qt::DashLine);
    // Each shape is drawn as solid white and then as dashed black, so the gaps in the dashes show
    // white.
    auto drawTwice = [&](auto&& draw) {
        painter.setPen(under);
        draw();
        painter.setPen(over);
        draw();
    };

    int left = 0, top = 0, width = 0, height = 0;
    document.GetSelection(left, top, width, height);
    const int shape = document.SelectionShape();
    // A zero width or height draws nothing. normalized() makes a selection dragged up or left,
    // with negative width or height, into a positive box.
    if (shape != ImageDocument::ShapeNone && width != 0 && height != 0) {
        const QRectF box = QRectF(toView(left, top), toView(left + width, top + height)).normalized();
        if (shape == ImageDocument::ShapeRectangle)
            drawTwice([&] { painter.drawRect(box); });
        else
            drawTwice([&] { painter.drawEllipse(box); });
    }
    // The freehand outline shows while the lasso is the tool; the mask stays with the
    // document when another tool takes over.
    if (m_mouseMode == mouseMode::kFreehand && document.HasFreehandSelection()) {
        QPolygonF outline;
        for (const QPoint& point : document.FreehandOutline())
            outline << toView(point.x() + 0.5, point.y() + 0.5);
        drawTwice([&] { painter.drawPolygon(outline); });
    }
    painter.restore();
}

void ImageView::emitMouse(QMouseEvent* event, int button, void (ImageView::*signal)(int, int, float, float))
{
    // The position is taken relative to the contents and turned into twips on each axis. The
    // modifiers become the shift code.
    const QPointF at = event->position() - contentsRect().topLeft();
    const float x = static_cast<float>(at.x()) * twips::perPixelX();
    const float y = static_cast<float>(at.y()) * twips::perPixelY();
    emit(this->*signal)(button, mouseArguments::shiftCode(event->modifiers()), x, y);
}

void ImageView::keyPressEvent(QKeyEvent* event)
{
    // KeyDown goes out before QFrame handles the key as usual.
    emit KeyDown(keyCodes::fromQtKey(event->key()), mouseArguments::shiftCode(event->modifiers()));
    QFrame::keyPressEvent(event);
}
