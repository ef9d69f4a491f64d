// Writes the user guide, userguide.pdf, into the installation folder: a few A4 pages that
// show each button with the program's own picture and say what it does.
//
//   lumeno_userguide <installation folder>
//
// The pictures are read from the installation folder, where the build has copied them.

#include "GuideText.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

// Page measures in points (1/72 inch) at the writer's 72 dpi resolution.
constexpr int kDpi = 72;
// Distance from the page edges; the page layout's own margins are zero, so this is the only
// margin.
constexpr double kMargin = 42;
constexpr double kBannerHeight = 64;
constexpr double kIconSize = 34;
constexpr double kRowGap = 7;

// Adds alpha 0xFF so that a 0xRRGGBB value is opaque: 0x3DA5FF gives red 0x3D, green 0xA5 and blue
// 0xFF.
QColor colourOf(unsigned rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

QFont font(double points, bool bold = false)
{
    // Asked for by family name; when that font is not installed, Qt substitutes another one, which
    // can move the line breaks.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Draws all pages through one QPainter that lives only inside write; write sets the painter
// pointer and the page rect, so the drawing helpers work only while write runs.
class GuideWriter {
public:
    GuideWriter(QPdfWriter& writer, QString folder) : m_writer(writer), m_folder(std::move(folder)) {}

    bool write(const GuidePage* pages, int count)
    {
        QPainter painter;
        // When begin fails, nothing is drawn and main reports the .part file.
        if (!painter.begin(&m_writer))
            return false;
        m_painter = &painter;
        // Origin at the top-left of the paintable area; with zero margins an A4 page measures
        // about 595 x 842 points.
        m_page = QRectF(QPointF(0, 0), m_writer.pageLayout().paintRect(QPageLayout::Point).size());
        for (int i = 0; i < count; ++i) {
            // newPage runs only between pages, so four guide pages give exactly four PDF pages and
            // no empty one at the end.
            if (i > 0)
                m_writer.newPage();
            drawPage(pages[i], i == 0);
        }
        painter.end();
        return true;
    }

private:
    // Lays a page out from the top, with y as the running top edge that each block moves down;
    // nothing compares y with the page height.
    void drawPage(const GuidePage& page, bool cover)
    {
        QPainter& p = *m_painter;
        double y = kMargin;
        if (cover) {
            // The cover puts a 120-point logo, centred across the page, and a subtitle above the
            // banner, which moves the banner down by 132 + 30 = 162 points.
            drawIcon(QStringLiteral("art/logo.svg"), QRectF((m_page.width() - 120) / 2, y, 120, 120));
            y += 132;
            p.setFont(font(12, true));
            p.setPen(colourOf(0x33264D));
            p.drawText(QRectF(kMargin, y, m_page.width() - 2 * kMargin, 20), Qt::AlignCenter,
                       QStringLiteral("A short guide for children and parents"));
            y += 30;
        }
        // The banner with the page title.
        QPainterPath banner;
        // The banner spans the width between the margins with 14-point rounded corners; the title
        // is inset 18 points on each side.
        banner.addRoundedRect(QRectF(kMargin, y, m_page.width() - 2 * kMargin, kBannerHeight), 14, 14);
        p.fillPath(banner, colourOf(page.colour));
        p.setPen(colourOf(0x33264D));
        p.setFont(font(22, true));
        p.drawText(QRectF(kMargin + 18, y, m_page.width() - 2 * kMargin - 36, kBannerHeight),
                   Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(page.title));
        y += kBannerHeight + 14;

        // The intro wraps to the full text width, and y continues below its measured height.
        y = drawParagraph(QString::fromUtf8(page.intro), kMargin, y, m_page.width() - 2 * kMargin, font(11.5));
        y += 10;
        for (int i = 0; i < page.rowCount; ++i)
            y = drawRow(page.rows[i], y, page.colour) + kRowGap;

        p.setFont(font(9));
        p.setPen(QColor(0x80, 0x80, 0x80));
        // The footer is placed 28 points above the bottom edge, wherever y has reached.
        p.drawText(QRectF(kMargin, m_page.height() - 28, m_page.width() - 2 * kMargin, 14), Qt::AlignCenter,
                   QStringLiteral("Lumeno user guide"));
    }

    // Returns the y of the row's lower edge, which is the lower of its wrapped text and its icon.
    double drawRow(const GuideRow& row, double y, unsigned colour)
    {
        QPainter& p = *m_painter;
        const bool withIcon = row.icon[0] != '\0';
        double left = kMargin;
        if (withIcon) {
            QPainterPath bubble;
            // The bubble reaches 4 points past the icon on every side and is tinted with the page
            // colour at alpha 70 of 255.
            bubble.addEllipse(QRectF(left - 4, y - 4, kIconSize + 8, kIconSize + 8));
            QColor light = colourOf(colour);
            light.setAlpha(70);
            p.fillPath(bubble, light);
            drawIcon(QString::fromUtf8(row.icon), QRectF(left, y, kIconSize, kIconSize));
            left += kIconSize + 16;
        }
        // The text runs to the right margin; with an icon it starts 34 + 16 = 50 points further
        // right, so it is narrower.
        const double width = m_page.width() - kMargin - left;
        p.setPen(colourOf(0x33264D));
        p.setFont(font(13, true));
        p.drawText(QRectF(left, y, width, 18), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(row.name));
        const double bottom = drawParagraph(QString::fromUtf8(row.text), left, y + 20, width, font(10.5));
        // A short text beside an icon still reserves the icon's 34 points, so the next row starts
        // below the icon.
        return std::max(bottom, y + (withIcon ? kIconSize : 0));
    }

    // Draws wrapped text; returns the y below it.
    double drawParagraph(const QString& text, double left, double top, double width, const QFont& f)
    {
        QPainter& p = *m_painter;
        p.setFont(f);
        p.setPen(colourOf(0x33264D));
        // Measures the wrapped height in a box 1000 points tall, then draws into a box exactly
        // that tall, so the returned bottom matches what was drawn.
        const QRectF box = p.boundingRect(QRectF(left, top, width, 1000), Qt::TextWordWrap, text);
        p.drawText(QRectF(left, top, width, box.height()), Qt::TextWordWrap, text);
        return top + box.height();
    }

    void drawIcon(const QString& relativePath, const QRectF& where)
    {
        // Each call reads and parses the SVG again; a missing or unreadable file only prints a
        // warning and leaves that spot empty.
        QSvgRenderer renderer(QDir(m_folder).filePath(relativePath));
        if (renderer.isValid())
            renderer.render(m_painter, where);
        else
            std::fprintf(stderr, "userguide: no picture %s\n", qPrintable(relativePath));
    }

    QPdfWriter& m_writer;
    QString m_folder;
    // Points at write's local painter, and only while write runs.
    QPainter* m_painter = nullptr;
    QRectF m_page;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumeno_userguide <installation folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString target = QDir(folder).filePath(QStringLiteral("userguide.pdf"));
    const QString partial = target + QStringLiteral(".part");
    {
        // The writer lives inside this block, so it is destroyed, closing its file, before the
        // rename below.
        QPdfWriter writer(partial);
        writer.setTitle(QStringLiteral("Lumeno user guide"));
        writer.setCreator(QStringLiteral("Lumeno"));
        writer.setResolution(kDpi);
        // Zero page margins leave kMargin as the only margin, and at 72 dpi one painter unit is
        // one point.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        int count = 0;
        const GuidePage* pages = guidePages(count);
        // Both early exits return 1 and never touch userguide.pdf, because the finished name
        // appears only at the rename.
        if (!GuideWriter(writer, folder).write(pages, count)) {
            std::fprintf(stderr, "userguide: cannot write %s\n", qPrintable(partial));
            return 1;
        }
    }
    // QFile::rename does not replace an existing file, so the old guide is removed first.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        std::fprintf(stderr, "userguide: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
