#pragma once

#include "shell/panels/SlidingPanel.h"

#include <array>

class asxPowerBanner;
class asxToolButton;
class asxToolbar;
class cpvSlider;
class PictureBox;
class QLabel;
class QRadioButton;

// `panelSFX`: the special-effects settings panel. Twelve settings pages lie at one place,
// one per effect; the panel shows the page of the chosen effect. Built at its design
// values: 6975 x 2400 twips, `SFXBox1` shown and the others hidden, every slider at its
// start value. Control arrays of the program (`lblBlobs(0)`) are arrays here
// (`lblBlobs[0]`).
class SfxSettingsPanel : public SlidingPanel {
    Q_OBJECT
public:
    explicit SfxSettingsPanel(QWidget* parent = nullptr);

    // The page of effect n (1 to 12); nullptr for any other n.
    PictureBox* SFXBox(int n) const;

    // While it slides in, the panel shows the settings of the effect last chosen
    // (gCurrentSFX) and names it on its banner.
    void slideTick() override;

    // Every slider with its start value, in page order: the panel is built with these
    // values and its close puts them back.
    struct SliderStart {
        cpvSlider* SfxSettingsPanel::*slider;
        int value;
    };
    static const std::array<SliderStart, 13> kSliderStarts;
    static int startValue(cpvSlider* SfxSettingsPanel::*slider);
    // Every slider back to its start value.
    void resetSliders();

    asxPowerBanner* LN1;
    asxToolButton* cmdApplySFXNow;
    asxToolButton* cmdpnlSFXExit;

    PictureBox* SFXBox1;  // Solarise
    PictureBox* SFXBox2;  // Colourise
    PictureBox* SFXBox3;  // Sharpen
    PictureBox* SFXBox4;  // Mosaic
    PictureBox* SFXBox5;  // Oil Painting
    PictureBox* SFXBox6;  // Blur
    PictureBox* SFXBox7;  // Texture
    PictureBox* SFXBox8;  // Tile
    PictureBox* SFXBox9;  // Colour Emboss
    PictureBox* SFXBox10; // Tracing
    PictureBox* SFXBox11; // Perspective
    PictureBox* SFXBox12; // Reflection

    // Solarise: elements 0, 2, 3 label its three sliders; element 1 is on the Blur page.
    std::array<QLabel*, 4> lblBlobs{};
    cpvSlider* sldSFX1_1;
    cpvSlider* sldSFX1_2;
    cpvSlider* sldSFX1_3;

    // Colourise.
    cpvSlider* sldSFX2_1;
    cpvSlider* sldSFX2_2;
    cpvSlider* sldSFX2_3;
    std::array<QLabel*, 3> lblColRGB{};

    // Sharpen (elements 0 to 2) and Perspective (elements 3 and 4).
    QLabel* lblSharpen;
    std::array<QRadioButton*, 5> optHighPass{};

    // Mosaic.
    cpvSlider* sldSFX4_1; // cell height
    cpvSlider* sldSFX4_2; // cell width
    QLabel* lblMHeight;
    QLabel* lblMWidth;

    // Oil Painting.
    cpvSlider* sldSFX5;
    QLabel* lblOil;

    // Blur (its label is lblBlobs[1]).
    cpvSlider* sldSFX6_1;

    // Texture.
    QRadioButton* optStretched;
    QRadioButton* optTiled;
    cpvSlider* sldSFX7;
    QLabel* lblTextureDesc;

    // Tile.
    cpvSlider* sldSFX8_1; // tiles across
    cpvSlider* sldSFX8_2; // tiles down
    QLabel* lblTDesc1;
    QLabel* lblTDesc2;

    // Colour Emboss and Tracing.
    QLabel* lblEmbossDir;
    QLabel* lbl3x3;

    // Perspective: the palette and the swatch of the chosen background colour.
    QLabel* lblPrespective;
    PictureBox* picPallette;
    PictureBox* CP1;

    // Reflection: two picture buttons, button 1 pressed.
    QLabel* lblReflect;
    asxToolbar* ReflectToolbox1;

private:
    PictureBox* addPage(bool shown);
    void buildSolarisePage();
    void buildColourisePage();
    void buildSharpenPage();
    void buildMosaicPage();
    void buildOilPaintingPage();
    void buildBlurPage();
    void buildTexturePage();
    void buildTilePage();
    void buildTextOnlyPages();
    void buildPerspectivePage();
    void buildReflectionPage();
};
