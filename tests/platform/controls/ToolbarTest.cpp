/*
 * Checks asxToolbar's numbered buttons, using a fixture bar of six entries numbered from 1 in
 * which separators take numbers too. Clicks are sent to the bar itself at points taken from
 * buttonRect. A button answers with ButtonClick carrying its number and key, while empty bar space
 * and separators answer with BarClick. The tests also check hidden and disabled buttons, property
 * read-back and refused numbers. Finally they check that re-setting an unchanged state draws
 * nothing.
 */
#include "platform/AppError.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "support/LumenoTest.h"

#include <QScopeGuard>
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
        // 13785 by 855 twips, which at 15 twips a pixel is 919 by 57 pixels.
        bar.Move(0, 0, 13785, 855);
        const QIcon picture(QPixmap(32, 32));
        bar.addButton({});                                                      // 1
        bar.addButton({.style = ToolbarButton::Separator});                     // 2
        bar.addButton({.key = QStringLiteral("keyCopy"), .picture = picture});  // 3
        bar.addButton({.key = QStringLiteral("keyPaste"), .picture = picture}); // 4
        bar.addButton({.style = ToolbarButton::Separator});                     // 5
        bar.addButton({.key = QStringLiteral("keyHelp"), .picture = picture});  // 6
    }

    // Press and release at the same point, in the bar's own coordinates, which is where buttonRect
    // places each button.
    void click(const QPoint& at) { QTest::mouseClick(&bar, Qt::LeftButton, {}, at); }
    void clickButton(int index) { click(bar.buttonRect(index).center()); }

    asxToolbar bar;
};

TEST_F(ToolbarTest, IndicesCountSeparatorsAndClicksCarryTheKey)
{
    ASSERT_EQ(bar.ButtonCount(), 6);
    EXPECT_EQ(bar.ButtonKey(4), QStringLiteral("keyPaste"));
    QSignalSpy clicks(&bar, &asxToolbar::ButtonClick);
    QSignalSpy barClicks(&bar, &asxToolbar::BarClick);

    // The clicks come out of number order; the spy records them in click order, each with the
    // index first and then the key.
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
    // Five pixels inside the right edge, past the last button.
    click(QPoint(bar.width() - 5, 20));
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
    const QRect helpBefore = bar.buttonRect(6);
    const QRect copyPlace = bar.buttonRect(3);
    bar.setButtonVisible(3, false);
    EXPECT_FALSE(bar.ButtonVisible(3));
    EXPECT_TRUE(bar.buttonRect(3).isEmpty());
    EXPECT_LT(bar.buttonRect(6).left(), helpBefore.left()) << "the buttons after it close up";
    EXPECT_EQ(bar.ButtonKey(6), QStringLiteral("keyHelp")) << "numbers do not shift";

    QSignalSpy clicks(&bar, &asxToolbar::ButtonClick);
    clickButton(6);
    // Paste, number 4, has closed up into Copy's old place, so this click reports 4, not 3.
    click(copyPlace.topLeft() + QPoint(2, 2)); // where Copy was: now Paste is there
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 6);
    EXPECT_EQ(clicks[1][0].toInt(), 4);

    bar.setButtonVisible(3, true);
    // Showing it again gives back Help's exact earlier rectangle.
    EXPECT_EQ(bar.buttonRect(6), helpBefore);
}

TEST_F(ToolbarTest, DisabledButtonsAndDisabledBarRaiseNothing)
{
    QSignalSpy clicks(&bar, &asxToolbar::ButtonClick);
    QSignalSpy barClicks(&bar, &asxToolbar::BarClick);
    bar.setButtonEnabled(4, false);
    EXPECT_FALSE(bar.ButtonEnabled(4));
    clickButton(4);
    EXPECT_EQ(clicks.count() + barClicks.count(), 0);

    // Disabling the whole bar silences buttons and empty space alike until it is enabled again.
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
    // The values are read back after RefreshBar, so a redraw must keep every value set.
    bar.RefreshBar();
    EXPECT_TRUE(bar.ButtonPressed(3));
    EXPECT_FALSE(bar.ButtonPressed(4));
    EXPECT_EQ(bar.ButtonCaption(6), QStringLiteral("Help"));
    EXPECT_EQ(bar.ButtonToolTipText(6), QStringLiteral("Help"));
    const QIcon thumbnail(QPixmap(120, 90));
    bar.setButtonPicture(1, thumbnail);
    // The same icon comes back, as its cache key shows, although it is larger than the other
    // pictures.
    EXPECT_EQ(bar.ButtonPicture(1).cacheKey(), thumbnail.cacheKey());

    // Numbers run from 1 to ButtonCount, which is 6 here: 0 and 7 lie just outside either end, and
    // -1 is negative.
    for (int index : {0, 7, -1}) {
        try {
            bar.setButtonVisible(index, false);
            ADD_FAILURE() << index << " accepted";
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), asxToolbar::kIndexOutOfBounds);
        }
    }
}

// The timers set the buttons' states ten times a second: a state set again as it was must
// not draw, or an idle window puts the bar to the screen ten times a second.
TEST_F(ToolbarTest, AStateSetAgainAsItWasDrawsNothing)
{
    // Counts each Paint event the watched widget gets and returns false, so the painting still
    // takes place.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    };
    QWidget window;
    bar.setParent(&window);
    // A QWidget deletes its children when it is destroyed, so the bar, a fixture member, is taken
    // back out before window goes.
    const auto giveBack = qScopeGuard([this] { bar.setParent(nullptr); }); // the fixture owns it
    asxToolButton button(&window);
    // In twips, a top of 60 pixels at 15 twips a pixel, which places the button below the bar's 57
    // pixels.
    button.Move(0, 900, 780, 780);
    button.setCaption(QStringLiteral("Print"));
    button.setPicture(bar.ButtonPicture(3));
    window.resize(1000, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCount barPaints;
    PaintCount buttonPaints;
    bar.installEventFilter(&barPaints);
    button.installEventFilter(&buttonPaints);
    // Whatever the first showing still draws has drawn.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Ready when one full round of pending events adds no paint to either widget.
            const int before = barPaints.paints + buttonPaints.paints;
            QCoreApplication::processEvents();
            return barPaints.paints + buttonPaints.paints == before;
        },
        60000));
    barPaints.paints = buttonPaints.paints = 0;

    // Each tick sets every state to what it already is: button 4 was never disabled, hidden or
    // pressed, and its caption and picture are read back.
    for (int tick = 0; tick < 3; ++tick) {
        bar.setButtonEnabled(4, true);
        bar.setButtonVisible(4, true);
        bar.setButtonPressed(4, false);
        bar.setButtonCaption(4, bar.ButtonCaption(4));
        bar.setButtonPicture(4, bar.ButtonPicture(4));
        button.setEnabled(true);
        button.setValue(false);
        button.setCaption(QStringLiteral("Print"));
        button.setPicture(button.Picture());
        button.setBackColor(button.BackColor());
        // Lets any repaint that these calls scheduled run inside the tick.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(barPaints.paints, 0);
    EXPECT_EQ(buttonPaints.paints, 0);

    // A real change on both widgets, which must make each of them draw within 60 seconds.
    bar.setButtonEnabled(4, false);
    button.setEnabled(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return barPaints.paints > 0 && buttonPaints.paints > 0; }, 60000))
        << "a real change draws";
}

} // namespace
