/*
 * Runs work once after a widget's first paint: a watcher, a child of the widget, filters the
 * widget's events and, on the first Paint, hands the work to a zero-delay timer.
 */
#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatch : public QObject {
public:
    // Because the watcher is the widget's child, it goes with the widget, together with the work
    // it has not run, if the widget never paints.
    FirstPaintWatch(QWidget& widget, std::function<void()> work) : QObject(&widget), m_work(std::move(work))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            // Posted now, run after the paint and the frame's way to the screen.
            QTimer::singleShot(0, watched, std::move(m_work));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void afterFirstPaint(QWidget& widget, std::function<void()> work) { new FirstPaintWatch(widget, std::move(work)); }
