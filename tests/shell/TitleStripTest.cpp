#include "shell/TitleStrip.h"
#include "platform/controls/asxToolButton.h"
#include "support/LumenoTest.h"

#include <QLabel>

namespace {

using TitleStripTest = LumenoTest;

// The stars and sparkles of the strip keep off every caption laid on it, whatever its
// length, and off the close button; elsewhere they still show, within the strip.
TEST_F(TitleStripTest, StarsKeepClearOfCaptionsAndButtons)
{
    const QString captions[] = {
        QStringLiteral("Lumeno"),
        QStringLiteral("Ideas"),
        QStringLiteral("Lumeno Ideas"),
        QStringLiteral("/home/family/Pictures/Holiday by the sea 2026/Day three"),
    };
    for (const QString& caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        QWidget window;
        window.resize(480, 300);
        auto* strip = new TitleStrip(&window);
        auto* title = new QLabel(caption, strip);
        title->setGeometry(12, 4, 420, 27);
        auto* close = new asxToolButton(strip);
        close->setGeometry(445, 2, 31, 31);

        // Where the caption's letters are: left and vertically centred in the label.
        const QFontMetrics metrics = title->fontMetrics();
        const QRect text(title->x(), title->y() + (title->height() - metrics.height()) / 2,
                         metrics.horizontalAdvance(caption), metrics.height());
        const QList<QRectF> sparkles = strip->sparkleAreas();
        ASSERT_FALSE(sparkles.isEmpty());
        bool besideTheText = false;
        for (const QRectF& sparkle : sparkles) {
            EXPECT_FALSE(sparkle.intersects(QRectF(text))) << "a star over the caption at " << sparkle.x();
            EXPECT_FALSE(sparkle.intersects(QRectF(close->geometry())));
            EXPECT_LE(sparkle.right(), strip->width());
            besideTheText = besideTheText || sparkle.left() > text.right();
        }
        EXPECT_TRUE(besideTheText || text.right() > 400) << "the strip still sparkles where there is no text";
    }
}

} // namespace
