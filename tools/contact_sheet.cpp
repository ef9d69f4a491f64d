// Renders every picture under assets/ onto one sheet, to look at the artwork together.
// Not part of the build; compile and run by hand from the repository root:
//   g++ -std=c++20 -fPIC tools/contact_sheet.cpp $(pkg-config --cflags --libs Qt6Svg Qt6Gui) -o /tmp/contact_sheet
//   QT_QPA_PLATFORM=offscreen /tmp/contact_sheet assets /tmp/contact-sheet.png
// The sheet is for looking at only; it is not kept in the repository.
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: contact_sheet <assets folder> <output.png> [size]\n");
        return 2;
    }
    const int big = argc > 3 ? std::atoi(argv[3]) : 96;
    QStringList files;
    QDirIterator it(QString::fromLocal8Bit(argv[1]), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());

    const int cellW = big + 32 + 24 + 40, cellH = big + 28, columns = 6;
    const int rows = int((files.size() + columns - 1) / columns);
    QImage sheet(columns * cellW, rows * cellH + 10, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xEC, 0xE9, 0xD8));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    for (int i = 0; i < files.size(); ++i) {
        const int x = (i % columns) * cellW, y = (i / columns) * cellH;
        QSvgRenderer svg(files[i]);
        const QSize natural = svg.defaultSize();
        const bool wide = natural.width() > natural.height() * 2;
        if (wide) {
            const int h = 35;
            const int w = natural.width() * h / std::max(1, natural.height());
            svg.render(&p, QRectF(x + 4, y + 4, std::min(w, cellW - 8), h));
        } else {
            svg.render(&p, QRectF(x + 4, y + 4, big, big));
            svg.render(&p, QRectF(x + big + 10, y + 4, 32, 32));
            svg.render(&p, QRectF(x + big + 10, y + 40, 20, 20));
        }
        p.setPen(Qt::black);
        p.drawText(QRect(x + 2, y + big + 8, cellW - 4, 16), Qt::AlignLeft,
                   QFileInfo(files[i]).dir().dirName() + "/" + QFileInfo(files[i]).fileName()
                       + (svg.isValid() ? "" : " INVALID"));
    }
    p.end();
    return sheet.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
