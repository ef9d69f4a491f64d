/*
 * Turns one left-button drag into a result in picture pixels. press chooses the kind from the
 * mouse mode and copies the setting, so the mapping and selection stay as they were at the press.
 * Each move recomputes the box, angle or outline from the press point and reports whether it
 * changed. release makes a last move, judges whether the result is worth keeping and ends the
 * drag, as cancel does.
 */
#include "platform/image/view/SurfaceDrag.h"

#include "platform/image/document/ImageDocument.h"
#include "platform/image/view/MouseModes.h"
#include "platform/units/Rounding.h"

#include <algorithm>
#include <cmath>

using namespace selectionGeometry;

namespace {

// Below this the photo is not worth turning: a press and release on a handle with a
// shaking hand.
constexpr double kSmallestTurn = 0.05;

// A handle stops here: a photo dragged down to a speck is a photo lost at a slip of the hand.
constexpr int kSmallestResizedSide = 16;

} // namespace

bool SurfaceDrag::press(const Setting& setting, QPoint viewPixel)
{
    // Cleared first, so a press that starts nothing leaves no earlier drag running.
    m_kind = Kind::None;
    if (!setting.mapping.isValid())
        return false;
    m_setting = setting;
    m_pressView = viewPixel;
    m_pressImage = setting.mapping.toImage(viewPixel);
    m_moved = false;
    m_degrees = 0;
    m_outline.clear();
    switch (setting.mouseMode) {
    case mouseMode::kNone:
        // Mode 0 draws a box only for a rectangle or ellipse shape; otherwise the press does
        // nothing.
        if (setting.selectionShape != ImageDocument::ShapeRectangle && setting.selectionShape != ImageDocument::ShapeEllipse)
            return false;
        [[fallthrough]];
    case mouseMode::kRectangle:
        m_kind = Kind::Box;
        m_box = dragBoxOnPicture(m_pressImage, m_pressImage, setting.mapping.picture);
        return true;
    case mouseMode::kResizeHandles:
        // The hit test is in view pixels, against the selection mapped into the view.
        m_handle = hitResizeHandle(setting.mapping.toView(setting.selection), viewPixel);
        if (m_handle == NoHandle)
            return false;
        m_kind = Kind::Resize;
        m_box = setting.selection;
        return true;
    case mouseMode::kRotationHandles:
        if (hitRotationHandle(QRectF(setting.mapping.shown), viewPixel) < 0)
            return false;
        m_kind = Kind::Turn;
        return true;
    case mouseMode::kFreehand:
        m_kind = Kind::Lasso;
        // Points are clamped onto the picture, e.g. (-5, 500) on a 640x480 picture becomes (0,
        // 479).
        m_outline.append(onPicture(m_pressImage));
        return true;
    default:
        return false;
    }
}

QPoint SurfaceDrag::onPicture(QPoint imagePixel) const
{
    const QSize picture = m_setting.mapping.picture;
    return QPoint(std::clamp(imagePixel.x(), 0, picture.width() - 1), std::clamp(imagePixel.y(), 0, picture.height() - 1));
}

bool SurfaceDrag::move(QPoint viewPixel)
{
    if (m_kind == Kind::None)
        return false;
    // Once set, m_moved stays set even if the pointer comes back to the press pixel.
    if (viewPixel != m_pressView)
        m_moved = true;
    const ViewMapping& mapping = m_setting.mapping;
    switch (m_kind) {
    case Kind::Box: {
        const QRect box = dragBoxOnPicture(m_pressImage, mapping.toImage(viewPixel), mapping.picture);
        return std::exchange(m_box, box) != box;
    }
    case Kind::Resize: {
        // Whole picture pixels from the view distance, so the press point itself moves
        // nothing however the view is scaled.
        const QPoint delta(static_cast<int>(roundHalfEven((viewPixel.x() - m_pressView.x()) * mapping.imagePerViewX())),
                           static_cast<int>(roundHalfEven((viewPixel.y() - m_pressView.y()) * mapping.imagePerViewY())));
        // The delta always applies to the selection as pressed, not to the last box, so moves
        // never add up.
        const QRect box = dragResizeHandle(m_setting.selection, m_handle, delta, kSmallestResizedSide);
        return std::exchange(m_box, box) != box;
    }
    case Kind::Turn: {
        const QPointF centre = QRectF(mapping.shown).center();
        // Half a pixel puts both points at pixel centres before the angle is measured.
        const double degrees
            = turnAngle(centre, QPointF(m_pressView) + QPointF(0.5, 0.5), QPointF(viewPixel) + QPointF(0.5, 0.5));
        return std::exchange(m_degrees, degrees) != degrees;
    }
    case Kind::Lasso: {
        const QPoint point = onPicture(mapping.toImage(viewPixel));
        // A move within the same picture pixel adds no duplicate point.
        if (point == m_outline.last())
            return false;
        m_outline.append(point);
        return true;
    }
    case Kind::None:
        break;
    }
    return false;
}

SurfaceDrag::Result SurfaceDrag::release(QPoint viewPixel)
{
    // The release position counts as a last move.
    move(viewPixel);
    Result result;
    result.kind = m_kind;
    switch (m_kind) {
    case Kind::Box:
        result.box = m_box;
        result.done = m_moved && m_box.width() > 0 && m_box.height() > 0;
        break;
    case Kind::Resize:
        result.box = m_box;
        result.done = m_box != m_setting.selection;
        break;
    case Kind::Turn:
        result.degrees = m_degrees;
        result.done = m_moved && std::abs(m_degrees) >= kSmallestTurn;
        break;
    case Kind::Lasso:
        result.outline = m_outline;
        // Fewer than three points enclose nothing.
        result.done = m_outline.size() >= 3;
        break;
    case Kind::None:
        break;
    }
    m_kind = Kind::None;
    return result;
}
