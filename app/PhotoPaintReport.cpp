/*
 * Looks at every event in the application through one filter. When the main window's canvas
 * paints, the filter runs the canvas's own paint first, then prints a line only if the painted
 * state changed, and swallows the event so the canvas does not paint twice.
 */
#include "app/PhotoPaintReport.h"

#include "app/mainwindow/MainWindow.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/ImageView.h"
#include "platform/system/StartTrace.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <string_view>

namespace photoPaintReport {
namespace {

class Reporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const MainWindow* window = MainWindow::loaded();
        ImageView* canvas = window ? window->picCanvas->view() : nullptr;
        if (watched != canvas)
            return false;
        const char* shown = !canvas->document().isEmpty() ? "sharp" : canvas->hasStandIn() ? "preview" : nullptr;
        if (!shown)
            return false;
        // The paint itself first: the line says the frame is done.
        static_cast<QObject*>(canvas)->event(event);
        // m_lastShown always holds one of the same two literals, so comparing pointers tells the
        // states apart. Repeated paints of one state print nothing, while preview followed by
        // sharp prints two lines.
        if (shown != m_lastShown) {
            m_lastShown = shown;
            startTrace::mark(shown == std::string_view("sharp") ? "canvas painted: sharp" : "canvas painted: preview");
            std::printf("photo painted %s\n", shown);
            std::fflush(stdout);
        }
        return true;
    }

private:
    const char* m_lastShown = nullptr;
};

} // namespace

void installWhenAsked()
{
    if (qEnvironmentVariableIsEmpty("LUMENO_REPORT_PHOTO_PAINT"))
        return;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new Reporter(application));
}

} // namespace photoPaintReport
