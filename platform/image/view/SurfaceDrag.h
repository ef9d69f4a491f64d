#pragma once

#include "platform/image/geometry/SelectionGeometry.h"

#include <QPolygon>
#include <QRect>

// One drag of the left button on the image surface, in view pixels in and picture pixels
// out. Pure: the view feeds it the press, the moves and the release, applies what it
// reports to its document and repaints.
class SurfaceDrag {
public:
    enum class Kind { None, Box, Resize, Turn, Lasso };

    // What the surface is set to when the button goes down.
    struct Setting {
        int mouseMode = 0;
        int selectionShape = 0;
        selectionGeometry::ViewMapping mapping;
        // The selection as one normalised box (picture pixels).
        QRect selection;
    };

    // What a release leaves behind.
    struct Result {
        Kind kind = Kind::None;
        // The drag did something to keep: a box of some size, a handle moved, a turn, an
        // outline of three points or more. SelectionDone follows.
        bool done = false;
        QRect box;          // Box, Resize
        double degrees = 0; // Turn
        QPolygon outline;   // Lasso
    };

    // Starts a drag for a left press; false when the press starts nothing (no picture,
    // a mode without drags, a press beside the handles).
    bool press(const Setting& setting, QPoint viewPixel);
    // Follows the pointer; true when what the drag shows changed.
    bool move(QPoint viewPixel);
    Result release(QPoint viewPixel);
    void cancel() { m_kind = Kind::None; }

    Kind kind() const { return m_kind; }
    bool active() const { return m_kind != Kind::None; }
    // The pointer has left the pressed view pixel.
    bool moved() const { return m_moved; }
    const selectionGeometry::ViewMapping& mapping() const { return m_setting.mapping; }
    // Box and Resize: the box as it stands (picture pixels).
    QRect box() const { return m_box; }
    // Turn: the angle so far, clockwise in degrees.
    double degrees() const { return m_degrees; }
    // Lasso: the points so far (picture pixels, on the picture).
    const QPolygon& outline() const { return m_outline; }

private:
    QPoint onPicture(QPoint imagePixel) const;

    Kind m_kind = Kind::None;
    Setting m_setting;
    QPoint m_pressView;
    QPoint m_pressImage;
    bool m_moved = false;
    selectionGeometry::Handle m_handle = selectionGeometry::NoHandle;
    QRect m_box;
    double m_degrees = 0;
    QPolygon m_outline;
};
