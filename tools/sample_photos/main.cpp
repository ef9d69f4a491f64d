// Paints the sample photos the open dialog's sample buttons list: five folders under
// "My Photos" with pictures a child would like to play with. The build runs it:
//   lumeno_sample_photos <folder that gets "My Photos"> [contact-sheet.png]
// Every picture is painted here; nothing is downloaded or copied.
#include "Scenes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Paints one scene on a fresh white RGB32 picture of the fixed size, with smoothing switched on
// before the scene's own code runs.
QImage render(const Scene& scene)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    scene.draw(p, QRectF(0, 0, kWidth, kHeight));
    return image;
}

QByteArray jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setOptimizedWrite(true);
    // An empty array stands for a failed encode; main counts it as a failure to write that file.
    return writer.write(image) ? bytes : QByteArray();
}

// Lays the pictures out in rows of three 400 x 300 thumbnails with 8-pixel gaps on a dark grey
// sheet, then saves it in the format the path's suffix names.
void writeContactSheet(const std::vector<QImage>& images, const QString& path)
{
    const int columns = 3, thumbW = 400, thumbH = 300, gap = 8;
    // Rounds up: 15 pictures give (15 + 2) / 3 = 5 rows, so the sheet is 3 * 408 + 8 = 1232 wide
    // and 5 * 308 + 8 = 1548 high.
    const int rows = int((images.size() + columns - 1) / columns);
    QImage sheet(columns * (thumbW + gap) + gap, rows * (thumbH + gap) + gap, QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 70));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int col = int(i % columns), row = int(i / columns);
        p.drawImage(QRect(gap + col * (thumbW + gap), gap + row * (thumbH + gap), thumbW, thumbH), images[i]);
    }
    p.end();
    sheet.save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lumeno_sample_photos <output folder> [contact-sheet.png]\n");
        return 2;
    }
    const QDir root(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("My Photos")));
    // Checked before any work, so a Qt without the JPEG plugin stops at once with exit code 1
    // instead of reporting every file.
    if (!QImageWriter::supportedImageFormats().contains("jpeg")) {
        std::fprintf(stderr, "lumeno_sample_photos: Qt has no JPEG writer\n");
        return 1;
    }

    constexpr std::size_t count = std::size(kScenes);
    std::vector<QImage> images(count);
    std::vector<QByteArray> files(count);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0, so the max keeps at least one thread, and the min never
    // starts more than eight.
    const unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // Each worker claims the next unclaimed index from the shared counter, so every scene
            // is rendered once and each slot of images and files is written by only one thread; a
            // worker stops when its claimed index reaches count.
            for (std::size_t i = next++; i < count; i = next++) {
                images[i] = render(kScenes[i]);
                files[i] = jpeg(images[i]);
            }
        });
    }
    // Joining before the loop below makes every image and encoded file visible to the main thread.
    for (std::thread& worker : workers)
        worker.join();

    int failures = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const QString folder = root.filePath(QString::fromUtf8(kScenes[i].folder));
        const QString path = folder + QLatin1Char('/') + QString::fromUtf8(kScenes[i].file) + QStringLiteral(".jpg");
        QSaveFile file(path);
        // The checks stop at the first failure: an empty encode skips the folder and file
        // entirely, and QSaveFile puts the file in place only on commit, so a failed write leaves
        // any earlier file as it was.
        if (files[i].isEmpty() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly)
            || file.write(files[i]) != files[i].size() || !file.commit()) {
            std::fprintf(stderr, "lumeno_sample_photos: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    // The sheet is built from the full-size images kept in memory, after all JPEGs are tried, and
    // it does not change the exit code.
    if (argc > 2)
        writeContactSheet(images, QString::fromLocal8Bit(argv[2]));
    // Every file is attempted before exit 1 is returned for any failure; 2 is kept for bad usage.
    return failures == 0 ? 0 : 1;
}
