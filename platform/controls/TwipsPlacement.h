#pragma once

#include <QRectF>

class QWidget;

// Places a plain Qt widget (label, option button, check box, list, text box) in its
// container in twips, the unit every position of the program's windows is given in.
// A value no widget can take (not a number, a negative size, a position beyond any
// screen) throws AppError 380 "Invalid property value" and leaves the widget where it was,
// as the program's own controls do.
void placeInTwips(QWidget* widget, float left, float top, float width, float height);

// Where a widget is, in twips of its container (for layouts and tests reading back): the
// values last placed in twips, exactly, as long as the widget's pixels still agree with them.
QRectF geometryInTwips(const QWidget* widget);
