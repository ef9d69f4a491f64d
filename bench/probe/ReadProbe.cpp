// Reads one picture file through the picture gate, as the program opens a photo, and says
// how it ended and how long it took. Run under `/usr/bin/time -v` for the peak memory: the
// hostile-file figures of the gate's work and memory bounds are measured this way.
#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/memory/ImageLimits.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    imageLimits::configure();
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumeno_read_probe <picture file>\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    int result = 0;
    try {
        const QImage picture = imageFiles::read(QString::fromLocal8Bit(argv[1]));
        std::printf("read %d x %d", picture.width(), picture.height());
    } catch (const AppError& error) {
        std::printf("refused: %s", qPrintable(error.description()));
        result = 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(" in %.2f s\n", seconds);
    return result;
}
