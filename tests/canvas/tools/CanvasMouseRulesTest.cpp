/*
 * Checks the canvasMouseRules decisions on their own, with no window: which canvas pointer a move
 * or a press chooses, which presses keep free resize going, which points count as on the picture,
 * and how twips become view pixels. Each rule is a plain function of its arguments, so each test
 * only feeds it values and compares results.
 */
#include "canvas/tools/CanvasMouseRules.h"

#include <gtest/gtest.h>

namespace {

using namespace canvasMouseRules;

TEST(CanvasMouseRulesTest, MovePointerRulesLastHoldingWins)
{
    // MoveState is filled in field order, and fields left out stay at their defaults; each case's
    // text says what its set fields stand for.
    struct Case {
        const char* what;
        MoveState state;
        int pointer;
    };
    // The rules are tried in a fixed order, and each later rule that holds replaces the pointer.
    // With {1, true, 0, true, true}, the armed shape gives the selection pointer, crop mode
    // replaces it and red eye replaces that, so the result is kRedEye.
    const Case cases[] = {
        {"viewing: nothing holds", {}, kUnchanged},
        {"rectangle armed", {1, true}, kSelection},
        {"ellipse armed", {2, true}, kSelection},
        {"lasso armed", {3, true}, kSelection},
        {"shape kept after the selection ended", {1, false}, kUnchanged},
        {"cut-out tool mode", {0, true, 2}, kSelection},
        {"after a finished selection: crop wins over the shape", {1, true, 0, true}, kCrop},
        {"crop mode without an armed selection", {0, false, 1, true}, kUnchanged},
        {"red eye wins over the crop", {1, true, 0, true, true}, kRedEye},
        {"cut-out buttons shown win over everything", {3, true, 2, true, true, true}, kSelection},
        {"cut-out buttons alone", {0, false, 0, false, false, true}, kSelection},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointerAfterMove(c.state), c.pointer) << c.what;
}

TEST(CanvasMouseRulesTest, PressPointerAndFreeResizeMargins)
{
    // The selection pointer comes only from button 1 with a selection armed and a shape from 1 to
    // 3. A different button, nothing armed or shape 0 gives the crop pointer.
    EXPECT_EQ(pointerAfterPress(1, true, 1), kSelection);
    EXPECT_EQ(pointerAfterPress(1, true, 2), kSelection);
    EXPECT_EQ(pointerAfterPress(1, true, 3), kSelection);
    EXPECT_EQ(pointerAfterPress(2, true, 1), kCrop) << "right button";
    EXPECT_EQ(pointerAfterPress(1, false, 1), kCrop) << "nothing armed";
    EXPECT_EQ(pointerAfterPress(1, true, 0), kCrop) << "no shape chosen yet";

    const QRect selection(100, 100, 50, 50);
    struct Case {
        int x;
        bool keeps;
    };
    // The box's edges are at 100 and 150 (x plus width), and a press keeps free resize up to 5
    // pixels outside them. So 95 and 155 keep it, 94 and 156 end it, and 120, inside the box,
    // keeps it.
    for (const Case c : {Case{95, true}, Case{155, true}, Case{94, false}, Case{156, false}, Case{120, true}})
        EXPECT_EQ(pressKeepsFreeResize(QPoint(c.x, 120), selection), c.keeps) << "x " << c.x;
    EXPECT_TRUE(pressKeepsFreeResize(QPoint(120, 95), selection));
    EXPECT_FALSE(pressKeepsFreeResize(QPoint(120, 156), selection));
}

TEST(CanvasMouseRulesTest, ClicksCountOnlyOnThePictureAndTwipsRoundHalfToEven)
{
    // A point is on the picture when 0 <= x < width and 0 <= y < height, so 10 and 8 are already
    // off a 10 x 8 picture.
    EXPECT_TRUE(onPicture({0, 0}, 10, 8));
    EXPECT_TRUE(onPicture({9, 7}, 10, 8));
    EXPECT_FALSE(onPicture({10, 0}, 10, 8));
    EXPECT_FALSE(onPicture({-1, 3}, 10, 8));
    EXPECT_FALSE(onPicture({3, 8}, 10, 8));

    // The twips are divided by the scale and rounded half to even: 157.5 / 15 = 10.5 gives 10,
    // 172.5 / 15 = 11.5 gives 12, and -22.5 / 15 = -1.5 gives -2.
    EXPECT_EQ(twipsToViewPixel(150, 15), 10);
    EXPECT_EQ(twipsToViewPixel(157.5f, 15), 10) << "10.5 goes to the even 10";
    EXPECT_EQ(twipsToViewPixel(172.5f, 15), 12) << "11.5 goes to the even 12";
    EXPECT_EQ(twipsToViewPixel(-22.5f, 15), -2);
}

} // namespace
