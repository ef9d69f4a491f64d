/*
 * Tests asxToolbar button indices, clicks, visibility, enabling and properties on a fixture bar
 * with six entries. Indices start at 1 and separators take one each, so the keyed buttons sit at
 * 3, 4 and 6. Clicks are sent to the centre of buttonRect(index): a button raises ButtonClick with
 * its index and key, while separators and empty space raise BarClick. Bad indices throw AppError
 * carrying asxToolbar::kIndexOutOfBounds.
 */
#include "platform/AppError.h"
#include "platform/controls/asxToolbar.h"
#include "support/LumenoTest.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A bar laid out like the program's main toolbar: empty buttons and separators first,
// then keyed buttons among separators.
class ToolbarTest : public LumenoTest {
protected:
    void SetUp() override
    {
        LumenoTest::SetUp();
        // 13785 x 855 twips leaves room to the right of the last button for clicks on empty bar
        // space.
        bar.Move(0, 0, 13785, 855);
        const QIcon picture(QPixmap(32, 32));
        // A default entry is an ordinary button with no key and no picture.
        bar.addButton({});                                        // 1
        bar.addButton({.style = ToolbarButton::Separator});       // 2
        bar.addButton({.key = QStringLiteral("keyCopy"), .picture = picture});  // 3
        bar.addButton({.key = QStringLiteral("keyPaste"), .picture = picture}); // 4
        bar.addButton({.style = ToolbarButton::Separator});       // 5
        bar.addButton({.key = QStringLiteral("keyHelp"), .picture = picture});  // 6
    }

    // Clicks at a point in the bar's own coordinates, since the buttons are regions of the bar,
    // not child widgets.
    void click(const QPoint& at) { QTest::mouseClick(&bar, Qt::LeftButton, {}, at); }
    void clickButton(int index) { click(bar.buttonRect(index).center()); }

    // The bar is a fixture member without a parent; SetUp fills it anew for each test.
    asxToolbar bar;
};

TEST_F(ToolbarTest, IndicesCountSeparatorsAndClicksCarryTheKey)
{
    ASSERT_EQ(bar.ButtonCount(), 6);
    EXPECT_EQ(bar.ButtonKey(4), QStringLiteral("keyPaste"));
    QSignalSpy clicks(&bar, &asxToolbar::ButtonClick);
    QSignalSpy barClicks(&bar, &asxToolbar::BarClick);

    // Clicking 4 before 1 shows that the signal carries the index clicked, not the order of
    // clicks.
    clickButton(4);
    clickButton(1);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 4);
    EXPECT_EQ(clicks[0][1].toString(), QStringLiteral("keyPaste"));
    EXPECT_EQ(clicks[1][0].toInt(), 1);
    EXPECT_EQ(clicks[1][1].toString(), QString()) << "a button without a key still clicks";
    EXPECT_EQ(barClicks.count(), 0);
}

TEST_F(ToolbarTest, EmptyBarSpaceAndSeparatorsRaiseBarClick)
{
    QSignalSpy clicks(&bar, &asxToolbar::ButtonClick);
    QSignalSpy barClicks(&bar, &asxToolbar::BarClick);
    // A point 5 px from the right edge lies past the last button, on empty bar space.
    click(QPoint(bar.width() - 5, 20));
    // Entry 5 is a separator, so clicking it raises BarClick rather than ButtonClick.
    clickButton(5);
    EXPECT_EQ(barClicks.count(), 2);
    EXPECT_EQ(clicks.count(), 0);

    // Pressed on a button, let go on the bar: neither.
    QTest::mousePress(&bar, Qt::LeftButton, {}, bar.buttonRect(3).center());
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(bar.width() - 5, 20));
    EXPECT_EQ(barClicks.count(), 2);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ToolbarTest, HiddenButtonKeepsItsIndexAndTakesNoRoom)
{
    // Both rectangles are taken before hiding, to compare the layout afterwards.
    const QRect helpBefore = bar.buttonRect(6);
    const QRect copyPlace = bar.buttonRect(3);
    bar.setButtonVisible(3, false);
    EXPECT_FALSE(bar.ButtonVisible(3));
    // A hidden button reports an empty rectangle.
    EXPECT_TRUE(bar.buttonRect(3).isEmpty());
    EXPECT_LT(bar.buttonRect(6).left(), helpBefore.left()) << "the buttons after it close up";
    EXPECT_EQ(bar.ButtonKey(6), QStringLiteral("keyHelp")) << "numbers do not shift";

    QSignalSpy clicks(&bar, &asxToolbar::ButtonClick);
    clickButton(6);
    // With Copy hidden, Paste has moved into its place, so this click reaches index 4.
    click(copyPlace.topLeft() + QPoint(2, 2)); // where Copy was: now Paste is there
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 6);
    EXPECT_EQ(clicks[1][0].toInt(), 4);

    bar.setButtonVisible(3, true);
    // Showing the button again restores the exact earlier layout.
    EXPECT_EQ(bar.buttonRect(6), helpBefore);
}

TEST_F(ToolbarTest, DisabledButtonsAndDisabledBarRaiseNothing)
{
    QSignalSpy clicks(&bar, &asxToolbar::ButtonClick);
    QSignalSpy barClicks(&bar, &asxToolbar::BarClick);
    // A disabled button raises neither ButtonClick nor BarClick.
    bar.setButtonEnabled(4, false);
    EXPECT_FALSE(bar.ButtonEnabled(4));
    clickButton(4);
    EXPECT_EQ(clicks.count() + barClicks.count(), 0);

    // Disabling the whole bar silences buttons and empty space alike, until it is enabled again.
    bar.setEnabled(false);
    clickButton(3);
    click(QPoint(bar.width() - 5, 20));
    EXPECT_EQ(clicks.count() + barClicks.count(), 0);
    bar.setEnabled(true);
    clickButton(3);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ToolbarTest, ButtonPropertiesReadBackAndBadIndicesAreRefused)
{
    bar.setButtonPressed(3, true);
    bar.setButtonCaption(6, QStringLiteral("Help"));
    bar.setButtonToolTipText(6, QStringLiteral("Help"));
    // RefreshBar runs after the setters; the values below must hold after the refresh.
    bar.RefreshBar();
    EXPECT_TRUE(bar.ButtonPressed(3));
    EXPECT_FALSE(bar.ButtonPressed(4));
    EXPECT_EQ(bar.ButtonCaption(6), QStringLiteral("Help"));
    EXPECT_EQ(bar.ButtonToolTipText(6), QStringLiteral("Help"));
    const QIcon thumbnail(QPixmap(120, 90));
    // A picture of another size, 120 x 90, still reads back as the same icon.
    bar.setButtonPicture(1, thumbnail);
    EXPECT_EQ(bar.ButtonPicture(1).cacheKey(), thumbnail.cacheKey());

    // 0 is below the first index, 7 is past the six entries and -1 is negative; each must be
    // refused.
    for (int index : {0, 7, -1}) {
        try {
            bar.setButtonVisible(index, false);
            ADD_FAILURE() << index << " accepted";
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), asxToolbar::kIndexOutOfBounds);
        }
    }
}

} // namespace
