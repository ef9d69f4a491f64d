/*
 * Checks the controls' geometry, held in twips at 15 to a pixel. Placement rounds to whole pixels,
 * but the twips that were set read back exactly. Refused values throw InvalidPropertyValue and
 * leave all four edges unchanged. Pixel placement done through Qt reads back as twips. Visible and
 * Enabled are the control's own flags, and ZOrder moves the control within its parent's children.
 * The progress bar keeps exact doubles within 0 to 100.
 */
#include "platform/AppError.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"
#include "support/LumenoTest.h"

#include <QWidget>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using ControlGeometryTest = LumenoTest;

TEST_F(ControlGeometryTest, PlacesInTwipsAndReadsBackWhatWasSet)
{
    QWidget window;
    asxToolButton button(&window);
    button.Move(60, 850, 780, 780);
    // Left 60 and size 780 divide exactly into 4 and 52 pixels.
    EXPECT_EQ(button.geometry(), QRect(4, 57, 52, 52)); // 850 / 15 = 56.67
    EXPECT_EQ(button.Top(), 850.0f) << "twips read back exactly, not via pixels";

    // 7.5 twips is 0.5 pixel, which rounds to the even 0; 1100 / 15 = 73.33 gives 73.
    button.setLeft(7.5f); // half a pixel: rounds to even
    button.setWidth(1100);
    button.setHeight(1100);
    EXPECT_EQ(button.geometry(), QRect(0, 57, 73, 73));
    EXPECT_EQ(button.Left(), 7.5f);
    EXPECT_EQ(button.Width(), 1100.0f);

    // -1500 / 15 = -100 and -30 / 15 = -2.
    button.Move(-1500, -30); // off the container's edge is allowed
    EXPECT_EQ(button.pos(), QPoint(-100, -2));
    EXPECT_EQ(button.Width(), 1100.0f) << "Move with two values keeps the size";
}

TEST_F(ControlGeometryTest, RefusedValuesThrow380AndChangeNothing)
{
    asxPanel panel;
    panel.Move(100, 200, 3000, 1500);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    // Each statement sets one refused value: a negative size, NaN, a position too large to place,
    // or infinity.
    const std::function<void()> refused[] = {
        [&] { panel.setWidth(-15); },
        [&] { panel.setHeight(-0.5f); },
        [&] { panel.setLeft(nan); },
        [&] { panel.setTop(huge); },
        [&] { panel.setWidth(std::numeric_limits<float>::infinity()); },
        [&] { panel.Move(0, 0, 10, -1); }, // checked before anything moves
    };
    // Whether or not the statement threw, all four twip values must still be the ones Move set.
    for (const auto& statement : refused) {
        try {
            statement();
            ADD_FAILURE() << "value accepted";
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::InvalidPropertyValue);
            EXPECT_EQ(error.description(), QStringLiteral("Invalid property value"));
        }
        EXPECT_EQ(panel.Left(), 100.0f);
        EXPECT_EQ(panel.Top(), 200.0f);
        EXPECT_EQ(panel.Width(), 3000.0f);
        EXPECT_EQ(panel.Height(), 1500.0f);
    }
    // Zero is accepted, unlike any negative size.
    panel.setWidth(0); // an empty control is fine
    EXPECT_EQ(panel.width(), 0);
}

TEST_F(ControlGeometryTest, PixelPlacementByOthersShowsInTwips)
{
    asxPanel panel;
    // Pixels times 15: 10, 20, 30 and 40 read back as 150, 300, 450 and 600 twips.
    panel.setGeometry(10, 20, 30, 40);
    EXPECT_EQ(panel.Left(), 150.0f);
    EXPECT_EQ(panel.Top(), 300.0f);
    EXPECT_EQ(panel.Width(), 450.0f);
    EXPECT_EQ(panel.Height(), 600.0f);
}

TEST_F(ControlGeometryTest, VisibleEnabledAndZOrderAreTheControlsOwn)
{
    QWidget window; // never shown: the controls still report their own flags
    asxPanel back(&window);
    asxToolButton front(&window);
    EXPECT_TRUE(back.Visible());
    back.setVisible(false);
    EXPECT_FALSE(back.Visible());
    back.setVisible(true);

    // With the window disabled, front.Enabled() stays true while Qt's isEnabled() follows the
    // parent.
    window.setEnabled(false);
    EXPECT_TRUE(front.Enabled()) << "the container's state is not the control's";
    EXPECT_FALSE(front.isEnabled());
    window.setEnabled(true);

    // ZOrder() with no argument puts the control last among the window's children, on top;
    // ZOrder(1) puts it first.
    back.ZOrder();
    EXPECT_EQ(window.children().last(), &back);
    back.ZOrder(1);
    EXPECT_EQ(window.children().first(), &back);
}

TEST_F(ControlGeometryTest, ProgressBarReadsBackExactlyWhatWasSetAndRefusesOutOfRange)
{
    ProgressBarXP bar;
    // Values such as 33.333333333333336 and 99.99999 must read back bit for bit, not rounded to
    // what the bar can draw.
    for (double value : {100.0, 0.0, 33.333333333333336, 99.99999, 12.5}) {
        bar.setValue(value);
        EXPECT_EQ(bar.Value(), value);
    }
    // Values just outside 0 to 100, and NaN, throw, and the last accepted value, 12.5, stays.
    for (double value : {-0.001, 100.0001, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(bar.setValue(value), AppError) << value;
        EXPECT_EQ(bar.Value(), 12.5);
    }
}

} // namespace
