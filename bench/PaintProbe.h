#pragma once

#include "platform/image/document/ImageDocument.h"
#include "platform/image/view/ImageView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>

#include <chrono>
#include <optional>

// Watches the canvas for the first frame that shows a changed picture: armed before the
// click or key is posted, it notes when the view has finished painting the whole picture
// after the document got another picture. It measures the paint into the window's
// backing store, not the light leaving the monitor.
class PaintProbe : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    explicit PaintProbe(ImageView& view) : m_view(view) { view.installEventFilter(this); }
    ~PaintProbe() override { m_view.removeEventFilter(this); }

    void arm()
    {
        m_armedReplacements = m_view.document().replacements();
        m_paintedAt.reset();
    }

    // Runs the event loop until the frame is painted; the moment it was, or nothing when
    // it did not come within the time allowed.
    std::optional<Clock::time_point> waitForFrame(int timeoutMs = 20000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_paintedAt && waited.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_paintedAt;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_view || event->type() != QEvent::Paint || m_paintedAt)
            return false;
        const bool changed = m_view.document().replacements() != m_armedReplacements;
        const bool wholePicture = static_cast<QPaintEvent*>(event)->region().contains(
            m_view.pictureRect().translated(m_view.contentsRect().topLeft()));
        if (!changed || !wholePicture)
            return false;
        // Painted here, so the time taken is the end of the paint.
        static_cast<QObject&>(m_view).event(event);
        m_paintedAt = Clock::now();
        return true;
    }

private:
    ImageView& m_view;
    quint64 m_armedReplacements = 0;
    std::optional<Clock::time_point> m_paintedAt;
};
