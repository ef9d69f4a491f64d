#pragma once

#include "platform/units/Colour.h"

#include <QString>
#include <Qt>

class QFrame;
class QLabel;
class QWidget;

// The look the program's small windows share.
namespace formStyle {

// The face colour of the windows and their buttons at rest.
inline constexpr ColourValue kFaceColour = rgbColour(236, 233, 216);

// Sets a window's background to the face colour.
void paintFace(QWidget* window);

// A thin outline round one of the program's small windows, which have no frame from the
// window manager, so they stand out from the window behind them.
void outline(QWidget* window);

// A label that shows its text exactly as given (texts come from files), wrapping when
// asked, in the program's friendly font.
QLabel* makeLabel(QWidget* parent, const QString& text, bool wrap = false);

// Puts a window in the middle of its screen (the program's small windows have no frame
// for the window manager to place them by).
void centreOnScreen(QWidget* window);

// The white title text on a window's title strip.
QLabel* makeTitleLabel(QWidget* strip, const QString& text);

// What every small window of the program starts with: a window of its own, the face
// colour, the outline and its size in twips.
void prepareSmallWindow(QWidget* window, float widthTwips, float heightTwips);

// The title label on a small window's strip, across the strip's width.
QLabel* makeStripTitle(QWidget* strip, const QString& text, float windowWidthTwips);

// A sunken line dividing a window's parts, across (Qt::Horizontal) or down (Qt::Vertical).
QFrame* makeLine(QWidget* parent, Qt::Orientation orientation);

} // namespace formStyle
