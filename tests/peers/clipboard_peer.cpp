// The other program of the clipboard tests, on a real X display:
//   clipboard_peer copy <width> <height>   copies a gradient picture through the program's
//       clipboard code, prints "ready <digest>" and keeps offering it until it is killed,
//       printing the clipboard's format sum as "watch" does;
//   clipboard_peer paste                   pastes through the same code and prints
//       "pasted <width> <height> <digest> <ticks> <ms>", ticks being how often a 10 ms
//       timer ran meanwhile (a window that stops painting lets no timer run) and ms how
//       long the paste took;
//   clipboard_peer watch                   asks the clipboard's format sum ten times a second,
//       as the program's timer does, and prints "sum <n>" whenever it changes, until killed.

#include "PeerPictures.h"
#include "platform/clipboard/Clipboard.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTimer>

#include <cstdio>

using peerPictures::digest;
using peerPictures::gradient;

namespace {

// Asks the clipboard's format sum ten times a second, as the program's timer does, and
// prints "sum <n>" whenever it changes.
void watchFormatSum(QTimer& timer)
{
    QObject::connect(&timer, &QTimer::timeout, [last = -1]() mutable {
        const int sum = clipboard::formatSum();
        if (sum != last) {
            std::printf("sum %d\n", sum);
            std::fflush(stdout);
            last = sum;
        }
    });
    timer.start(100);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("copy")) {
        const QImage picture = gradient(arguments[2].toInt(), arguments[3].toInt());
        clipboard::setImage(picture);
        std::printf("ready %s\n", digest(picture).constData());
        std::fflush(stdout);
        QTimer timer;
        watchFormatSum(timer);
        return app.exec();
    }
    if (arguments.size() == 2 && arguments[1] == QLatin1String("paste")) {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(10);
        QElapsedTimer clock;
        clock.start();
        const QStringList offered = clipboard::mimeData() ? clipboard::mimeData()->formats() : QStringList();
        std::fprintf(stderr, "offered: %s\n", qPrintable(offered.join(QLatin1Char(','))));
        const QImage picture = clipboard::image();
        const qint64 ms = clock.elapsed();
        timer.stop();
        std::printf("pasted %d %d %s %d %lld\n", picture.width(), picture.height(),
                    picture.isNull() ? "-" : digest(picture).constData(), ticks, static_cast<long long>(ms));
        return 0;
    }
    if (arguments.size() == 2 && arguments[1] == QLatin1String("watch")) {
        QTimer timer;
        watchFormatSum(timer);
        return app.exec();
    }
    std::fprintf(stderr, "usage: clipboard_peer copy <width> <height> | paste | watch\n");
    return 2;
}
