#include "platform/controls/asxToolbar.h"
#include "support/LumenoTest.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A bar like the main toolbar: two fixed places under the window's own buttons, then
// six commands in three pairs between separators.
class ToolbarCommandRoomTest : public LumenoTest {
protected:
    void SetUp() override
    {
        LumenoTest::SetUp();
        bar.Move(0, 0, 15000, 855); // 1000 px
        const QIcon picture(QPixmap(32, 32));
        bar.addButton({.widthPixels = 100});                // 1
        bar.addButton({.style = ToolbarButton::Separator}); // 2
        for (int pair = 0; pair < 3; ++pair) {
            bar.addButton({.key = QStringLiteral("key%1a").arg(pair), .picture = picture});
            bar.addButton({.key = QStringLiteral("key%1b").arg(pair), .picture = picture});
            if (pair < 2)
                bar.addButton({.style = ToolbarButton::Separator});
        }
    }

    QList<QRect> commandRects() const
    {
        QList<QRect> rects;
        for (int index = kFirst; index <= bar.ButtonCount(); ++index)
            if (bar.ButtonStyle(index) != ToolbarButton::Separator)
                rects.append(bar.buttonRect(index));
        return rects;
    }

    static constexpr int kFirst = 3;
    asxToolbar bar;
};

TEST_F(ToolbarCommandRoomTest, CommandsNarrowThenScrollAButtonAtATime)
{
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    const int start = bar.buttonRect(kFirst).left();
    const QList<QRect> designed = commandRects();
    const int designedEnd = bar.buttonRect(bar.ButtonCount()).right();

    struct Case {
        int roomEndPixels;
        bool narrowed;
        bool scrolls;
    };
    const Case cases[] = {
        {900, false, false},             // room to spare: as designed
        {designedEnd - 20, true, false}, // a little short: gaps and separators give
        {start + 120, true, true},       // far too short: arrows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roomEndPixels);
        bar.setCommandRoom(kFirst, float(c.roomEndPixels * 15));
        EXPECT_EQ(bar.buttonRect(1), QRect(3, 3, 100, bar.height() - 6)) << "the fixed places stay";
        EXPECT_EQ(!bar.commandArrow(1)->isHidden(), c.scrolls);
        if (!c.narrowed) {
            EXPECT_EQ(commandRects(), designed);
        }

        // Whatever the room, every command shows whole at some point, none past the room's
        // end and none over another or over an arrow.
        QSet<int> shown;
        for (int step = 0; step < 10; ++step) {
            QList<QRect> taken;
            for (QWidget* arrow : {bar.commandArrow(-1), bar.commandArrow(1)})
                if (!arrow->isHidden())
                    taken.append(arrow->geometry());
            for (int index = kFirst; index <= bar.ButtonCount(); ++index) {
                const QRect r = bar.buttonRect(index);
                if (r.isEmpty() || bar.ButtonStyle(index) == ToolbarButton::Separator)
                    continue;
                EXPECT_GE(r.width(), 32) << "picture whole";
                EXPECT_LE(r.right(), c.roomEndPixels);
                for (const QRect& other : taken)
                    EXPECT_FALSE(r.intersects(other)) << index;
                taken.append(r);
                shown.insert(index);
                EXPECT_EQ(bar.buttonAt(r.center()), index);
            }
            if (!bar.commandArrowAvailable(1))
                break;
            QTest::mouseClick(bar.commandArrow(1), Qt::LeftButton);
        }
        EXPECT_EQ(shown.size(), 6);
        if (c.scrolls) {
            // At the end the forward arrow stays, greyed; clicks on it change nothing.
            EXPECT_FALSE(bar.commandArrow(1)->isHidden());
            QSignalSpy clicks(&bar, &asxToolbar::ButtonClick);
            QSignalSpy barClicks(&bar, &asxToolbar::BarClick);
            const QList<QRect> before = commandRects();
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(bar.commandArrow(1), Qt::LeftButton);
            EXPECT_EQ(commandRects(), before);
            EXPECT_EQ(clicks.count() + barClicks.count(), 0);
            QTest::mouseClick(bar.commandArrow(-1), Qt::LeftButton);
            EXPECT_TRUE(bar.commandArrowAvailable(1));
            // Back at the start for the next case.
            for (int i = 0; i < 10; ++i)
                QTest::mouseClick(bar.commandArrow(-1), Qt::LeftButton);
            EXPECT_FALSE(bar.commandArrowAvailable(-1));
        }
    }
}

} // namespace
