/*
 * Checks that placeInTwips sets pixel geometry at 15 twips a pixel. It refuses values no widget
 * can take with InvalidPropertyValue and leaves the widget as it was. It also checks that
 * geometryInTwips returns the exact twips placed until something else moves the widget.
 */
#include "platform/AppError.h"
#include "platform/controls/TwipsPlacement.h"
#include "support/LumenoTest.h"

#include <QLabel>

#include <limits>

namespace {

class TwipsPlacementTest : public LumenoTest {};

TEST_F(TwipsPlacementTest, PlacesInTwipsAndRefusesValuesNoWidgetCanTake)
{
    QLabel label;
    placeInTwips(&label, 120, 705, 1440, 450);
    // 120 / 15 = 8, 705 / 15 = 47, 1440 / 15 = 96 and 450 / 15 = 30.
    EXPECT_EQ(label.geometry(), QRect(8, 47, 96, 30));
    EXPECT_EQ(geometryInTwips(&label), QRectF(120, 705, 1440, 450));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float left, top, width, height;
    } refused[] = {{nan, 0, 10, 10},
                   {0, 0, -15, 10},
                   {0, 0, 10, -1},
                   {1e12f, 0, 10, 10},
                   {0, 0, std::numeric_limits<float>::infinity(), 10}};
    for (const auto& r : refused) {
        try {
            placeInTwips(&label, r.left, r.top, r.width, r.height);
            ADD_FAILURE() << "accepted " << r.left << ", " << r.top << ", " << r.width << ", " << r.height;
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::InvalidPropertyValue);
        }
        EXPECT_EQ(label.geometry(), QRect(8, 47, 96, 30)) << "left where it was";
    }
}

TEST_F(TwipsPlacementTest, ReadsBackExactlyWhatWasPlacedUntilSomethingElseMovesIt)
{
    QLabel label;
    placeInTwips(&label, 890, 850, 14460.5f, 7.5f); // 59.33 px, 56.67 px, ...
    EXPECT_EQ(geometryInTwips(&label), QRectF(890, 850, 14460.5, 7.5));

    label.move(10, 57); // the left moved in pixels; the top's pixel still agrees
    // The left reads back as the new pixel times 15, since 10 × 15 = 150, while top, width and
    // height keep their exact twips.
    EXPECT_EQ(geometryInTwips(&label), QRectF(150, 850, 14460.5, 7.5));
}

} // namespace
