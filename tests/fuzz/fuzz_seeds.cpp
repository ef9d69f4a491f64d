// Writes each fuzz target's seed files into <folder>/<target>/: small pictures of every kind
// the readers take, and the hostile files the tests make.
#include "platform/image/files/TgaWriter.h"
#include "platform/image/files/HandMadeFiles.h"
#include "support/HostileFiles.h"
#include "support/HugePictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

namespace {

QImage smallPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(200, 220, 240));
    QPainter painter(&picture);
    painter.fillRect(0, height / 2, width, height - height / 2, QColor(60, 140, 50));
    painter.fillRect(width / 4, height / 3, width / 3, height / 3, QColor(180, 40, 30));
    return picture;
}

QByteArray encoded(const QImage& picture, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return bytes;
}

void save(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <seed folder> <source folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString source = QString::fromLocal8Bit(argv[2]);
    const QString completeness = root + QStringLiteral("/completeness");
    const QString tga = root + QStringLiteral("/tga");
    const QString jpeg = root + QStringLiteral("/jpeg");
    const QString ini = root + QStringLiteral("/ini");
    const QString open = root + QStringLiteral("/open");
    const QString paste = root + QStringLiteral("/paste");
    const QString twice = root + QStringLiteral("/twice");
    const QString roundtrip = root + QStringLiteral("/roundtrip");

    const QImage picture = smallPicture(24, 16);
    save(jpeg, QStringLiteral("baseline.jpg"), encoded(picture, "jpeg"));
    save(jpeg, QStringLiteral("progressive.jpg"), encoded(picture, "jpeg", true));
    save(jpeg, QStringLiteral("grey.jpg"), encoded(picture.convertToFormat(QImage::Format_Grayscale8), "jpeg"));
    save(jpeg, QStringLiteral("huge-promise.jpg"), hostileFiles::jpegPromising(12073, 21759, 60));
    save(jpeg, QStringLiteral("many-scans.jpg"), hugePictureFiles::arithmeticJpegOfManyScans(64, 40));
    save(completeness, QStringLiteral("photo.jpg"), encoded(picture, "jpeg"));
    save(completeness, QStringLiteral("photo.bmp"), encoded(picture, "bmp"));
    save(tga, QStringLiteral("photo.tga"), tgaWriter::encode(picture));
    for (const hostileFiles::File& file : hostileFiles::table()) {
        save(completeness, file.name, file.bytes);
        if (file.name.endsWith(QLatin1String(".tga")))
            save(tga, file.name, file.bytes);
    }
    {
        // A run-length TGA, 32 bits with alpha, rows from the top.
        QByteArray rle = hostileFiles::tgaHeader(10, 8, 2, 32, 0x28);
        rle.append("\x87\x10\x20\x30\xFF", 5);
        rle.append("\x07", 1);
        for (int i = 0; i < 8; ++i)
            rle.append(QByteArray(4, char(i * 30)));
        rle.append(hostileFiles::tgaFooter());
        save(tga, QStringLiteral("rle32.tga"), rle);
    }
    // Every kind of TGA the reader takes besides 24 and 32 bits, on its own and on the open road.
    const struct {
        const char* name;
        handMadeFiles::File (*make)();
    } handMade[] = {
        {"mapped15.tga", handMadeFiles::tgaMappedFifteenBitEntries},
        {"mapped32-rle.tga", handMadeFiles::tgaMappedThirtyTwoBitEntriesRunLength},
        {"fifteen-rle.tga", handMadeFiles::tgaFifteenBitsRunLength},
        {"grey-alpha.tga", handMadeFiles::tgaGreyWithAlpha},
        {"rle4.bmp", handMadeFiles::bmpRunLengthFour},
    };
    for (const auto& file : handMade) {
        const QByteArray bytes = file.make().bytes;
        if (QLatin1String(file.name).endsWith(QLatin1String(".tga")))
            save(tga, QLatin1String(file.name), bytes);
        save(open, QLatin1String(file.name), bytes);
    }
    save(open, QStringLiteral("tiles.tif"), handMadeFiles::tiledTiff({0, 768, 1536, 2304}));
    // The open road: a picture of each type, the small cousins of the huge-picture files,
    // and every hostile file.
    for (const char* format : {"bmp", "gif", "png", "tiff", "jpeg"})
        save(open, QStringLiteral("photo.") + QLatin1String(format), encoded(picture, format));
    save(open, QStringLiteral("photo.tga"), tgaWriter::encode(picture));
    save(open, QStringLiteral("screen.gif"), hugePictureFiles::gifScreenAroundTinyFrame(40, 30));
    save(open, QStringLiteral("jumps.bmp"), hugePictureFiles::rle8BmpJumpingToLastRow(40, 600));
    save(open, QStringLiteral("plain.jpg"), hugePictureFiles::arithmeticFlatJpeg(64, 48));
    save(open, QStringLiteral("tiny-data.png"), hugePictureFiles::pngWithTinyData(40, 30));
    save(open, QStringLiteral("tiny-strip.tif"), hugePictureFiles::tiffWithTinyStrip(40, 30));
    // The small cousins of files whose decoders take more than their size says: wide pixel
    // formats, scans that walk every block, text that inflates, compressions with no bound.
    save(open, QStringLiteral("grey16-transparent.png"),
         hugePictureFiles::pngWithTinyData(40, 30, 16, 0, QByteArray(2, '\0')));
    save(open, QStringLiteral("float.tif"), hugePictureFiles::tiffWithTinyStrip(40, 30, {8, 3, 32, 3}));
    save(open, QStringLiteral("group4.tif"), hugePictureFiles::tiffWithTinyStrip(40, 30, {4}));
    save(open, QStringLiteral("zstd.tif"), hugePictureFiles::tiffWithTinyStrip(40, 30, {50000}));
    save(open, QStringLiteral("many-scans.jpg"), hugePictureFiles::arithmeticJpegOfManyScans(64, 40));
    save(open, QStringLiteral("text.png"), hugePictureFiles::pngWithCompressedText(2, 1000));
    for (const hostileFiles::File& file : hostileFiles::table())
        save(open, file.name, file.bytes);
    save(open, QStringLiteral("no-height.gif"), hugePictureFiles::gifScreenWithNoHeight(40, 30));
    // The paste road: the same files, each behind the byte that offers it as its own type
    // (the order of fuzz_paste's types: BMP, PNG, JPEG, TIFF, GIF; anything else as BMP).
    for (const QFileInfo& file : QDir(open).entryInfoList(QDir::Files)) {
        const QString suffix = file.suffix();
        const char type = suffix == QLatin1String("png")                        ? 3
            : suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpg") ? 4
            : suffix == QLatin1String("tiff") || suffix == QLatin1String("tif") ? 5
            : suffix == QLatin1String("gif")                                    ? 6
                                                                                : 0;
        QFile source(file.filePath());
        if (source.open(QIODevice::ReadOnly))
            save(paste, file.fileName(), QByteArray(1, type) + source.readAll());
    }
    // Read twice: the same files, each behind the byte that claims its type (the order of
    // fuzz_twice's types: BMP, JPEG, GIF, PNG, TIFF, TGA).
    for (const QFileInfo& file : QDir(open).entryInfoList(QDir::Files)) {
        const QString suffix = file.suffix();
        const char type = suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpg") ? 1
            : suffix == QLatin1String("gif")                                                ? 2
            : suffix == QLatin1String("png")                                                ? 3
            : suffix == QLatin1String("tiff") || suffix == QLatin1String("tif")             ? 4
            : suffix == QLatin1String("tga")                                                ? 5
                                                                                            : 0;
        QFile source(file.filePath());
        if (source.open(QIODevice::ReadOnly))
            save(twice, file.fileName(), QByteArray(1, type) + source.readAll());
    }
    // Saved in every type and opened again: small pictures of each type.
    for (const char* format : {"bmp", "gif", "png", "tiff", "jpeg"})
        save(roundtrip, QStringLiteral("photo.") + QLatin1String(format), encoded(picture, format));
    save(roundtrip, QStringLiteral("photo.tga"), tgaWriter::encode(picture));
    save(roundtrip, QStringLiteral("grey.png"), encoded(picture.convertToFormat(QImage::Format_Grayscale8), "png"));
    save(roundtrip, QStringLiteral("palette.gif"), encoded(picture.convertToFormat(QImage::Format_Indexed8), "gif"));
    QFile language(source + QStringLiteral("/assets/Language.ini"));
    if (language.open(QIODevice::ReadOnly))
        save(ini, QStringLiteral("Language.ini"), language.read(8192));
    save(ini, QStringLiteral("settings.ini"),
         "[Main]\r\nStyle=1\r\nLast Folder = \" /home/child/Pictures \"\r\n\r\n[Other]\r\nKept=yes\r\n");
    return 0;
}
