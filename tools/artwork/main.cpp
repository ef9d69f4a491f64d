// Draws the effect artwork into <install folder>/frames and <install folder>/effects.
// Run by the build; the pictures are never kept in the repository.
#include "Artwork.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

// The picture is written as PNG whatever the path's extension. A null picture, which frameStrip
// and frameButton return when they have nothing, counts as a failure too.
bool save(const QImage& picture, const QString& path)
{
    QImageWriter writer(path, "png");
    if (picture.isNull() || !writer.write(picture)) {
        std::fprintf(stderr, "lumeno_artwork: cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the installation folder, is taken. A usage error exits with 2, apart
    // from the 1 returned for failed folders or pictures.
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumeno_artwork <installation folder>\n");
        return 2;
    }
    // The offscreen platform is used unless the caller set one, so the tool runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // painting wants the gui side of Qt set up

    const QDir root(QString::fromLocal8Bit(argv[1]));
    // mkpath succeeds when the folder already exists, so running the tool again over an existing
    // installation is fine.
    if (!root.mkpath(QStringLiteral("frames")) || !root.mkpath(QStringLiteral("effects"))) {
        std::fprintf(stderr, "lumeno_artwork: cannot make the folders in %s\n", argv[1]);
        return 1;
    }
    // Combining with &= lets every picture be attempted after an earlier one fails; any failure
    // still makes the exit status 1.
    bool ok = true;
    for (int frame = 1; frame <= 8; ++frame) {
        // Each frame gives two files: its strip PF1.png to PF8.png and its toolbar picture
        // FrameButton1.png to FrameButton8.png.
        ok &= save(artwork::frameStrip(frame), root.filePath(QStringLiteral("frames/PF%1.png").arg(frame)));
        ok &= save(artwork::frameButton(frame), root.filePath(QStringLiteral("frames/FrameButton%1.png").arg(frame)));
    }
    ok &= save(artwork::texture(), root.filePath(QStringLiteral("effects/Texture.png")));
    ok &= save(artwork::palette(), root.filePath(QStringLiteral("effects/Palette.png")));
    ok &= save(artwork::reflectButton(1), root.filePath(QStringLiteral("effects/ReflectButton1.png")));
    ok &= save(artwork::reflectButton(2), root.filePath(QStringLiteral("effects/ReflectButton2.png")));
    ok &= save(artwork::freeRotationButton(), root.filePath(QStringLiteral("effects/FreeRotation.png")));
    return ok ? 0 : 1;
}
