// Work put off until a widget's first picture is on the screen.

#include "app/AfterFirstPaint.h"
#include "support/Eventually.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <memory>

namespace {

// Counts its own paints, to tell what ran before the first of them ended.
class CountingWidget : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterFirstPaint, RunsOnceAfterTheFirstPaintAndNeverBefore)
{
    CountingWidget widget;
    widget.resize(80, 60);
    int runs = 0;
    int paintsWhenRun = -1;
    afterFirstPaint(widget, [&] {
        ++runs;
        paintsWhenRun = widget.paints;
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "a hidden widget has not painted";

    widget.show();
    ASSERT_TRUE(eventually([&] { return runs > 0; }));
    EXPECT_EQ(paintsWhenRun, 1) << "run after the first paint ended";
    widget.repaint();
    widget.hide();
    widget.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "once only";
}

TEST(AfterFirstPaint, AWidgetThatGoesUnpaintedRunsNothing)
{
    int runs = 0;
    {
        auto widget = std::make_unique<QWidget>();
        afterFirstPaint(*widget, [&] { ++runs; });
    }
    QWidget other;
    other.show();
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

} // namespace
