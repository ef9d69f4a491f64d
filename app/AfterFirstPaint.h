#pragma once

#include <functional>

class QWidget;

// Work the first picture on the screen does not need: run once, on the turn of the event
// loop after `widget` has finished its first paint, so that the frame reaches the screen
// before it. Nothing runs when the widget goes without having painted; such work must be
// of the kind that is also done when first needed.
void afterFirstPaint(QWidget& widget, std::function<void()> work);
