#include "platform/AppError.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/files/readers/TgaReader.h"

#include "HandMadeFiles.h"
#include "support/HostileFiles.h"
#include "support/LumenoTest.h"
#include "platform/image/TestPictures.h"

#include <QDir>

namespace {

struct TgaKind {
    const char* name;
    bool runLength;
    int bits;       // 24 or 32
    bool alphaBits; // a 32-bit file whose header says its fourth byte is alpha
    bool topDown;
    bool footer;
};

// `picture` written as a TGA of the given kind. Alpha, where there is one, is 255 except
// on the first column, where it is 0 (see-through: the reader shows white there).
QByteArray encodeTga(const QImage& picture, const TgaKind& kind)
{
    const int width = picture.width(), height = picture.height();
    QByteArray out = hostileFiles::tgaHeader(kind.runLength ? 10 : 2, width, height, kind.bits,
                                             (kind.alphaBits ? 8 : 0) | (kind.topDown ? 0x20 : 0));
    out[0] = 3; // an image id of three bytes comes first
    out.append("id!");
    const int bpp = kind.bits / 8;
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const int y = kind.topDown ? fileRow : height - 1 - fileRow;
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = picture.pixel(x, y);
            row.append(char(qBlue(c)));
            row.append(char(qGreen(c)));
            row.append(char(qRed(c)));
            if (bpp == 4)
                row.append(char(x == 0 ? 0 : 255));
        }
        if (!kind.runLength) {
            out.append(row);
            continue;
        }
        // Runs where pixels repeat, literal packets elsewhere; packets end with the row.
        int x = 0;
        while (x < width) {
            int same = 1;
            while (x + same < width && same < 128 && row.mid((x + same) * bpp, bpp) == row.mid(x * bpp, bpp))
                ++same;
            if (same > 1) {
                out.append(char(0x80 | (same - 1)));
                out.append(row.mid(x * bpp, bpp));
                x += same;
            } else {
                int literal = 1;
                while (x + literal < width && literal < 128
                       && row.mid((x + literal) * bpp, bpp) != row.mid((x + literal - 1) * bpp, bpp))
                    ++literal;
                out.append(char(literal - 1));
                out.append(row.mid(x * bpp, literal * bpp));
                x += literal;
            }
        }
    }
    if (kind.footer)
        out.append(hostileFiles::tgaFooter());
    return out;
}

class TgaReaderTest : public LumenoTest {
protected:
    QString pathFor(const QString& name) const { return QDir(tempRoot()).filePath(name); }
};

TEST_F(TgaReaderTest, ReadsEveryKindTheFormatHas)
{
    const TgaKind kinds[] = {
        {"raw 24 bottom-up footer", false, 24, false, false, true},
        {"raw 24 top-down no footer", false, 24, false, true, false},
        {"raw 32 no alpha", false, 32, false, false, true},
        {"raw 32 alpha top-down", false, 32, true, true, false},
        {"rle 24 bottom-up footer", true, 24, false, false, true},
        {"rle 24 top-down no footer", true, 24, false, true, false},
        {"rle 32 alpha", true, 32, true, false, true},
    };
    // Flat areas give runs, the gradients literal stretches.
    QImage picture = testPictures::flatColours(37, 23);
    const QImage photo = testPictures::photoLike(37, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 37; ++x)
            picture.setPixel(x, y + 13, photo.pixel(x, y));
    for (const TgaKind& kind : kinds) {
        const QByteArray bytes = encodeTga(picture, kind);
        EXPECT_EQ(pictureGate::typeOfContent(bytes), imageFiles::FileType::Tga) << kind.name;
        ImageDocument document;
        document.LoadFile(writeFile(pathFor(QStringLiteral("kind.tga")), bytes));
        QImage expected = picture;
        if (kind.alphaBits)
            for (int y = 0; y < expected.height(); ++y)
                expected.setPixel(0, y, qRgb(255, 255, 255));
        EXPECT_EQ(document.Picture(), expected) << kind.name;

        // Any cut before the last pixel is refused.
        const qsizetype pixelsEnd = bytes.size() - (kind.footer ? 26 : 0);
        for (qsizetype keep : {pixelsEnd / 2, pixelsEnd - 1}) {
            QByteArray cut = bytes.left(keep);
            if (kind.footer)
                cut.append(hostileFiles::tgaFooter());
            EXPECT_THROW(tgaReader::read(cut), AppError) << kind.name << " cut at " << keep;
        }
    }
}

TEST_F(TgaReaderTest, KindsTheFormatHasButPhotosDoNotUseAreRefusedClearly)
{
    const struct {
        int type;
        int bits;
        bool map;
    } kinds[] = {
        {1, 24, true},                  // colour-mapped with 24-bit indices
        {9, 32, true},                  // the same, run-length coded
        {2, 8, false},                  // true colour of 8 bits
        {3, 24, false},                 // grey of 24 bits
        {11, 15, false}, {1, 8, false}, // colour-mapped without a map
    };
    for (const auto& kind : kinds) {
        QByteArray bytes = kind.map ? handMadeFiles::tga(kind.type, 4, 4, kind.bits, 0, {}, QByteArray(6, '\x40'), 24)
                                    : hostileFiles::tgaHeader(kind.type, 4, 4, kind.bits);
        bytes.append(QByteArray(64, '\x10'));
        bytes.append(hostileFiles::tgaFooter());
        try {
            tgaReader::read(bytes);
            ADD_FAILURE() << "type " << kind.type << " of " << kind.bits << " bits was read";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.description().contains(QStringLiteral("cannot read"))) << kind.type << " " << kind.bits;
        }
    }
}

// A pixel whose index the colour map does not hold is damage, wherever it lies, uncompressed
// or in a run or a literal packet: no colour is made up for it.
TEST_F(TgaReaderTest, AnIndexOutsideTheColourMapIsRefused)
{
    // Two entries, the first numbered 1: indices 1 and 2 are held, 0 and 3 are not.
    const QByteArray map("\x00\x00\xFF\x00\xFF\x00", 6);
    const struct {
        const char* name;
        int type;
        QByteArray pixels;
    } files[] = {
        {"uncompressed, the last pixel", 1, QByteArray("\x01\x02\x01\x03", 4)},
        {"uncompressed, below the first entry", 1, QByteArray("\x00\x02\x01\x02", 4)},
        {"in a run", 9, QByteArray("\x81\x01\x81\x03", 4)},
        {"in a literal packet", 9, QByteArray("\x03\x01\x02\x03\x01", 5)},
    };
    for (const auto& file : files) {
        const QByteArray bytes = handMadeFiles::tga(file.type, 2, 2, 8, 0, file.pixels, map, 24, 1);
        EXPECT_THROW(tgaReader::read(bytes), AppError) << file.name;
        EXPECT_THROW(pictureGate::admit(bytes, imageFiles::FileType::Tga), AppError) << file.name;
    }
    // The same files with every index held open.
    QByteArray good = handMadeFiles::tga(1, 2, 2, 8, 0, QByteArray("\x01\x02\x02\x01", 4), map, 24, 1);
    const QImage picture = tgaReader::read(good);
    EXPECT_EQ(picture.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(1, 1), qRgb(0, 255, 0));
}

// Every writer's output at the largest size it takes opens again; sizes beyond a format's
// reach are refused before anything is written, with the size in the message. (Qt's own
// TGA reader stopped at 8192 pixels a side.)
TEST_F(TgaReaderTest, EveryWriterAtItsLargestSideOpensAgain)
{
    struct Writer {
        const char* suffix;
        int largestSide;
    };
    const Writer writers[]
        = {{"tga", 65535}, {"gif", 65535}, {"jpg", 65500}, {"png", 65535}, {"bmp", 65535}, {"tif", 65535}};
    for (const Writer& writer : writers) {
        const QString path = pathFor(QStringLiteral("largest.") + QLatin1String(writer.suffix));
        for (const QSize size : {QSize(writer.largestSide, 2), QSize(2, writer.largestSide)}) {
            ImageDocument document;
            document.setPicture(testPictures::photoLike(size.width(), size.height()));
            document.SaveFile(path);
            ImageDocument reader;
            reader.LoadFile(path);
            EXPECT_EQ(reader.Picture().size(), size) << writer.suffix;
        }
        if (writer.largestSide < 65535) {
            ImageDocument document;
            document.setPicture(testPictures::filled(writer.largestSide + 1, 2, qRgb(1, 2, 3)));
            QFile::remove(path);
            try {
                document.SaveFile(path);
                ADD_FAILURE() << writer.suffix << " beyond its largest size was written";
            } catch (const AppError& error) {
                EXPECT_TRUE(error.description().contains(QString::number(writer.largestSide)))
                    << qPrintable(error.description());
            }
            EXPECT_FALSE(QFile::exists(path)) << writer.suffix;
        }
    }
}

} // namespace
