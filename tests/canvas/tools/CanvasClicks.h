#pragma once

#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/CanvasMouse.h"
#include "platform/image/view/ImageSurface.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QPointF>

#include <optional>

// A left click (press and release) on the canvas over a picture pixel, as the canvas's
// mouse events give it: in twips of the view. The window need not be shown: the canvas
// gets a size of its own.
namespace canvasClicks {

inline constexpr float kTwips = 15; // per pixel in the tests

inline QPointF twipsOver(MainWindow& w, QPoint image)
{
    ImageView& view = *w.picCanvas->view();
    if (view.width() < 400)
        view.resize(800, 600);
    std::optional<int> x, y;
    for (int v = -50; v < view.width() + 50 && !(x && y); ++v) {
        if (!x && view.ViewToImageX(v) == image.x())
            x = v;
        if (!y && view.ViewToImageY(v) == image.y())
            y = v;
    }
    EXPECT_TRUE(x && y) << image.x() << "," << image.y();
    return QPointF(x.value_or(0) * kTwips, y.value_or(0) * kTwips);
}

inline void leftClick(MainWindow& w, QPoint image)
{
    const QPointF at = twipsOver(w, image);
    w.mouse().picCanvas_MouseDown(1, 0, at.x(), at.y());
    w.mouse().picCanvas_MouseUp(1, 0, at.x(), at.y());
}

} // namespace canvasClicks
