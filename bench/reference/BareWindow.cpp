// The floor for a window's first picture: a bare Qt Widgets window, one widget painted one
// colour (magenta), shown maximised as the program shows its main window. It writes
// "window painted" once its first paint is done, as the program writes "photo painted".
// The launch benchmark starts it beside the program in the same run, on the same display.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class ColourWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter(this).fillRect(event->rect(), Qt::magenta);
        if (!m_told) {
            m_told = true;
            std::printf("window painted\n");
            std::fflush(stdout);
        }
    }

private:
    bool m_told = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ColourWindow window;
    window.showMaximized();
    return app.exec();
}
