/*
 * Tests for the effect settings panel's wiring. A perspective option sets the angle text and the
 * texture options set the tiling flag. A palette click takes the clicked pixel's colour into the
 * swatch, and the reflection toolbox sets the direction and which button looks pressed.
 */
#include "app/mainwindow/MainWindow.h"
#include "effects/EffectSettings.h"
#include "effects/Effects.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "platform/units/Colour.h"
#include "platform/controls/asxToolbar.h"
#include "effects/EffectFlags.h"
#include "shell/MainForm.h"
#include "shell/panels/PictureBox.h"
#include "support/WindowsTest.h"

#include <QRadioButton>

namespace {

class EffectSettingsTest : public WindowsTest {};

// The angle starts at "-30". Option 3 sets "30", option 1 leaves it as it is, and option 4 sets
// "-30" again.
TEST_F(EffectSettingsTest, PerspectiveStylesSetTheAngleAndTheOtherOptionsChangeNothing)
{
    MainWindow& w = loadMainWindow();
    SfxSettingsPanel& panel = *w.panelSFX;
    EXPECT_EQ(w.holders.txtAngle, "-30");
    panel.optHighPass[3]->setChecked(true); // chosen by code: the click logic runs too
    EXPECT_EQ(w.holders.txtAngle, "30");
    panel.optHighPass[1]->setChecked(true);
    EXPECT_EQ(w.holders.txtAngle, "30");
    panel.optHighPass[4]->setChecked(true);
    EXPECT_EQ(w.holders.txtAngle, "-30");

    // Stretched sets gTextureTiled to 0 and tiled sets it to 1.
    panel.optStretched->setChecked(true);
    EXPECT_EQ(effectFlags().gTextureTiled, 0);
    panel.optTiled->setChecked(true);
    EXPECT_EQ(effectFlags().gTextureTiled, 1);
}

TEST_F(EffectSettingsTest, ThePaletteGivesTheSwatchItsColourWithAnyButtonAndNothingOutsideIt)
{
    MainWindow& w = loadMainWindow();
    SfxSettingsPanel& panel = *w.panelSFX;
    QImage palette(2, 1, QImage::Format_RGB32);
    palette.setPixel(0, 0, qRgb(10, 20, 30));
    palette.setPixel(1, 0, qRgb(200, 100, 50));
    // Two pixels, shown unstretched, so the click position maps straight to a pixel.
    panel.picPallette->setPicture(palette);
    panel.picPallette->setStretch(false);
    EffectSettings& settings = w.effects().settings();

    // A right click at 1.5,0.5 falls in pixel 1, so the swatch takes that pixel's colour.
    settings.picPallette_MouseUp(2 /* right button */, 0, 1.5f, 0.5f);
    EXPECT_EQ(panel.CP1->BackColor(), rgbColour(200, 100, 50));
    // A click at 40,40 lies outside the 2x1 picture and leaves the swatch as it was.
    settings.picPallette_MouseUp(1, 0, 40.f, 40.f); // beside the picture
    EXPECT_EQ(panel.CP1->BackColor(), rgbColour(200, 100, 50));
    settings.picPallette_MouseUp(1, 0, 0.5f, 0.5f);
    EXPECT_EQ(panel.CP1->BackColor(), rgbColour(10, 20, 30));
}

// The direction starts at 1 with button 1 pressed. Buttons 2 and 3 choose 0; buttons 1 and 0
// choose 1.
TEST_F(EffectSettingsTest, TheReflectionToolboxChoosesTheDirection)
{
    MainWindow& w = loadMainWindow();
    EXPECT_EQ(effectFlags().gReflectDir, 1);
    const asxToolbar& toolbox = *w.panelSFX->ReflectToolbox1;
    EXPECT_TRUE(toolbox.ButtonPressed(1) && !toolbox.ButtonPressed(2));
    const struct {
        int button, direction;
    } clicks[] = {{2, 0}, {3, 0}, {1, 1}, {0, 1}};
    for (const auto& c : clicks) {
        emit w.panelSFX->ReflectToolbox1->ButtonClick(c.button, QString());
        EXPECT_EQ(effectFlags().gReflectDir, c.direction) << c.button;
        // The pressed look follows the direction chosen.
        EXPECT_EQ(toolbox.ButtonPressed(1), c.direction == 1) << c.button;
        EXPECT_EQ(toolbox.ButtonPressed(2), c.direction == 0) << c.button;
    }
}

} // namespace
