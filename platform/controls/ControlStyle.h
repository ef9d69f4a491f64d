#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

class QIcon;
class QPainter;
class QString;
class QWidget;

// The look shared by the controls: big rounded faces, a dark plum outline, soft light from
// above and one set of bright colours, matching the pictures in assets/.
namespace controlStyle {

inline const QColor kOutline{0x33, 0x26, 0x4D};
inline const QColor kFocusRing{0x3D, 0xA5, 0xFF};
inline const QColor kAccent{0x9D, 0x6B, 0xFF};
inline const QColor kSunny{0xFF, 0xCE, 0x3A};
inline const QColor kText{0x33, 0x26, 0x4D};
inline const QColor kDisabledText{0x9A, 0x94, 0xA8};

// Corner radius for a face of the given size.
qreal cornerRadius(const QRectF& face);

// A rounded face: filled with `colour`, lit from above, outlined; `sunken` shows it
// pressed in (latched or held down).
void drawFace(QPainter& painter, const QRectF& face, const QColor& colour, bool sunken, bool outlined = true);

// The focus ring drawn around a face when the control has the keyboard focus.
void drawFocusRing(QPainter& painter, const QRectF& face);

// The font for captions: the widget's font, bold.
QFont captionFont(const QWidget& widget);

// A picture with an optional caption inside `area`: the picture above the caption, or to
// its left when the area is much wider than high. The caption is plain text, wrapped.
void drawPictureAndCaption(QPainter& painter, const QRectF& area, const QIcon& picture, const QString& caption, bool enabled,
                           const QFont& font, const QColor& textColour);

} // namespace controlStyle
