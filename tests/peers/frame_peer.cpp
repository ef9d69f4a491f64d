// The other program of the window frame test, on a real X display: shows a window and
// prints "window <X id>", then "frame <left>,<top>,<right>,<bottom>" (the frame round the
// window as Qt reads it then) each time the program's frame watcher tells of a new frame.

#include "platform/WindowFrames.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QWindow window;
    window.resize(200, 100);
    window.show();
    QObject::connect(&WindowFrames::instance(), &WindowFrames::frameChanged, [&window](QWindow* framed) {
        if (framed != &window)
            return;
        const QRect frame = window.frameGeometry();
        const QRect inside = window.geometry();
        std::printf("frame %d,%d,%d,%d\n", inside.left() - frame.left(), inside.top() - frame.top(),
                    frame.right() - inside.right(), frame.bottom() - inside.bottom());
        std::fflush(stdout);
    });
    std::printf("window %llu\n", static_cast<unsigned long long>(window.winId()));
    std::fflush(stdout);
    return app.exec();
}
