/*
 * Checks that the toolbar design functions build each toolbar as laid out. The checks cover its
 * size, its button count and order, and each button's key, style, visibility, enabled state, hint,
 * picture and caption. Sizes and places are in twips, and button rectangles are in pixels, which
 * twips::fromPixelsX converts for the one place check.
 */
#include "app/mainwindow/design/FloatingToolbarDesign.h"
#include "app/mainwindow/design/MainToolbarDesign.h"
#include "platform/controls/asxToolbar.h"
#include "platform/units/Twips.h"
#include "support/LumenoTest.h"

namespace {

class ToolbarDesignTest : public LumenoTest {};

TEST_F(ToolbarDesignTest, MainToolbarPlacesKeysAndLoadStates)
{
    // The design is applied to a bare toolbar, with no window around it.
    asxToolbar Toolbar1;
    designMainToolbar(Toolbar1);
    EXPECT_EQ(Toolbar1.Width(), 13785);
    EXPECT_EQ(Toolbar1.Height(), 855);
    ASSERT_EQ(Toolbar1.ButtonCount(), 24);

    // Style 2 is set at places 3, 6, 9, 12, 14, 16, 19 and 22, between the groups of style 0
    // buttons.
    const struct {
        int index;
        const char* key; // "" for none
        int style;
        bool visible;
        bool enabled;
        const char* hint;
    } places[] = {
        {1, "", 0, true, true, ""},
        {2, "", 0, true, true, ""},
        {3, "", 2, true, true, ""},
        {4, "", 0, true, true, ""},
        {5, "", 0, true, true, ""},
        {6, "", 2, true, true, ""},
        {7, "", 0, true, true, ""},
        {8, "", 0, true, true, ""},
        {9, "", 2, true, true, ""},
        {10, "", 0, true, true, ""},
        {11, "", 0, true, true, ""},
        {12, "", 2, true, true, ""},
        {13, "keySlideShow", 0, true, true, "Slideshow"},
        {14, "", 2, false, true, ""},
        {15, "keyEmail", 0, false, true, "E-mail Photo to a Friend"},
        {16, "", 2, true, true, ""},
        {17, "keyCopy", 0, true, false, "Copy Entire Photo"},
        {18, "keyPaste", 0, true, false, "Paste"},
        {19, "", 2, true, true, ""},
        {20, "keyUndo", 0, true, true, "Undo"},
        {21, "keyRedo", 0, true, true, "Redo"},
        {22, "", 2, true, true, ""},
        {23, "keyIdeas", 0, true, true, "Ideas"},
        {24, "keyHelp", 0, true, true, "Help"},
    };
    // Places 14 and 15 start hidden, and Copy and Paste at 17 and 18 start disabled.
    for (const auto& p : places) {
        SCOPED_TRACE(p.index);
        const QString key = QString::fromLatin1(p.key);
        EXPECT_EQ(Toolbar1.ButtonKey(p.index), key);
        EXPECT_EQ(Toolbar1.ButtonStyle(p.index), p.style);
        EXPECT_EQ(Toolbar1.ButtonVisible(p.index), p.visible);
        EXPECT_EQ(Toolbar1.ButtonEnabled(p.index), p.enabled);
        EXPECT_EQ(Toolbar1.ButtonToolTipText(p.index), QString::fromLatin1(p.hint));
        // A picture is set on exactly the buttons that have a key.
        EXPECT_EQ(Toolbar1.ButtonPicture(p.index).isNull(), key.isEmpty()) << "keyed buttons carry a picture";
        // No button on the main toolbar has a caption.
        EXPECT_TRUE(Toolbar1.ButtonCaption(p.index).isEmpty());
    }

    // The keyed commands start right of the Scan button (Left 4890, 1560 wide), which
    // lies over places 1 to 12.
    EXPECT_GE(twips::fromPixelsX(Toolbar1.buttonRect(13).left()), 4890 + 1560);
}

TEST_F(ToolbarDesignTest, FloatingToolbarsKeysCaptionsAndSizes)
{
    asxToolbar FT1, FT2, FT3, FT4, FT5, FT6;
    designSelectionToolbar(FT1);
    designRotationToolbar(FT2);
    designColourModeToolbar(FT3);
    designSpecialEffectsToolbar(FT4);
    designFramesToolbar(FT5);
    designAdjustmentToolbar(FT6);

    // Each bar's choices are separated by separators, and a width of 0 means the bar's width is
    // not fixed by the test.
    const struct {
        const char* name;
        asxToolbar& bar;
        std::vector<std::pair<const char*, const char*>> choices; // key, caption (nullptr: none)
        float width;                                              // 0: fits its buttons
    } bars[] = {
        {"FT1",
         FT1,
         {{"keySqr", "Rectangular Selection"}, {"keyCircle", "Circular Selection"}, {"keyLasso", "Lasso Tool"}},
         11445},
        {"FT2",
         FT2,
         {{"keyRotate1", "Rotate Anti-Clockwise"},
          {"keyRotate2", "Flip Vertical"},
          {"keyRotate3", "Rotate Clockwise"},
          {"keyRotate4", "Free Rotation"}},
         15000},
        {"FT3",
         FT3,
         {{"keyBW", "Black && White"}, {"keyGS", "Greyscale"}, {"keySepia", "Sepia"}, {"keyInvert", "Invert"}},
         12645},
        {"FT4",
         FT4,
         {{"keySFX1", "Solarise"},
          {"keySFX2", "Colourise"},
          {"keySFX3", "Sharpen"},
          {"keySFX4", "Mosaic"},
          {"keySFX5", "Oil Painting"},
          {"keySFX6", "Blur"},
          {"keySFX7", "Texture"},
          {"keySFX8", "Tile"},
          {"keySFX9", "Colour Emboss"},
          {"keySFX10", "Tracing"},
          {"keySFX11", "Perspective"},
          {"keySFX12", "Reflection"}},
         0},
        {"FT5",
         FT5,
         {{"keyFrame1", nullptr},
          {"keyFrame2", nullptr},
          {"keyFrame3", nullptr},
          {"keyFrame4", nullptr},
          {"keyFrame5", nullptr},
          {"keyFrame6", nullptr},
          {"keyFrame7", nullptr},
          {"keyFrame8", nullptr}},
         0},
        {"FT6", FT6, {{"keyBrightness", "Brightness"}, {"keyContrast", "Contrast"}, {"keySaturation", "Saturation"}}, 9645},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.name);
        EXPECT_FALSE(b.bar.Visible());
        EXPECT_EQ(b.bar.Height(), 2295);
        // N choices with a separator between each pair give 2N - 1 buttons. FT4's 12 choices give
        // 23.
        const int count = static_cast<int>(2 * b.choices.size() - 1);
        ASSERT_EQ(b.bar.ButtonCount(), count);
        for (int index = 1; index <= count; ++index) {
            SCOPED_TRACE(index);
            if (index % 2 == 0) {
                EXPECT_EQ(b.bar.ButtonStyle(index), ToolbarButton::Separator);
                EXPECT_TRUE(b.bar.ButtonKey(index).isEmpty());
                EXPECT_TRUE(b.bar.ButtonCaption(index).isEmpty());
                continue;
            }
            // Odd places hold the choices, so place 5 maps to index 5 / 2 = 2, the third choice.
            const auto& [key, caption] = b.choices[static_cast<size_t>(index / 2)];
            EXPECT_EQ(b.bar.ButtonKey(index), QString::fromLatin1(key));
            // Choices with no caption in the table, such as FT5's frames, must have an empty
            // caption.
            EXPECT_EQ(b.bar.ButtonCaption(index), caption ? QString::fromLatin1(caption) : QString());
        }
        // The last button's pixel rectangle is compared with the bar's pixel width, so even bars
        // with no fixed width must fit every button.
        const QRect last = b.bar.buttonRect(count);
        if (b.width > 0) {
            EXPECT_EQ(b.bar.Width(), b.width);
        }
        EXPECT_LE(last.left() + last.width(), b.bar.width()) << "every button shows";
    }
    // Pictures stored with the design: the selection shapes and free rotation.
    for (int index : {1, 3, 5})
        EXPECT_FALSE(FT1.ButtonPicture(index).isNull());
    EXPECT_FALSE(FT2.ButtonPicture(7).isNull());
    EXPECT_TRUE(FT2.ButtonPicture(1).isNull()) << "previews come when the tool opens";
    // The bars on the window start at the advanced layout's place.
    EXPECT_EQ(FT1.Left(), 870);
    EXPECT_EQ(FT1.Top(), 1200);
    EXPECT_EQ(FT2.Top(), 3550);
    EXPECT_EQ(FT3.Top(), 5880);
    EXPECT_EQ(FT6.Top(), 6720);
}

} // namespace
