// Reads one picture file through the picture gate, as the program opens a photo (or, with
// --paste, takes the file's bytes as another program's picture of the type its content
// shows, as a paste does), and says how it ended and how long it took. Run under
// `/usr/bin/time -v` for the peak memory: the hostile-file figures of the gate's work and
// memory bounds are measured this way.
#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/memory/ImageLimits.h"

#include <QFile>
#include <QGuiApplication>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    imageLimits::configure();
    const bool paste = argc == 3 && QByteArray(argv[1]) == "--paste";
    if (argc != 2 && !paste) {
        std::fprintf(stderr, "usage: lumeno_read_probe [--paste] <picture file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[argc - 1]);
    QByteArray bytes;
    if (paste) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        bytes = file.readAll();
    }
    const auto start = std::chrono::steady_clock::now();
    int result = 0;
    try {
        const QImage picture = paste ? pictureGate::admit(bytes, pictureGate::typeOfContent(bytes)).picture()
                                     : imageFiles::read(path).picture();
        std::printf("read %d x %d", picture.width(), picture.height());
    } catch (const AppError& error) {
        std::printf("refused: %s", qPrintable(error.description()));
        result = 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(" in %.2f s\n", seconds);
    return result;
}
