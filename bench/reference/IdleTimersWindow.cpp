// The floor for an idle window that must follow its state ten times a second: a bare Qt
// window with two 100 ms timers that do nothing. The idle benchmark measures it beside the
// real program, in the same run, on the same display.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1000, 700);
    window.show();
    for (int timer = 0; timer < 2; ++timer) {
        auto* tick = new QTimer(&window);
        tick->setInterval(100);
        QObject::connect(tick, &QTimer::timeout, &window, [] {});
        tick->start();
    }
    return app.exec();
}
