/*
 * Builds the special-effects settings panel: a banner, twelve pages stacked at one rectangle, each
 * filled by its own builder, and the Apply and close buttons. Every slider's range is set where it
 * is built. Every start value comes from the one table kSliderStarts, read through startValue at
 * build time and by resetSliders afterwards, so the two always agree. slideTick shows only the
 * page of gCurrentSFX and sets the banner text through ReadLanguageText. The constructor's order
 * matters: the banner comes before the close button, and the pages are added before the builders,
 * which dereference them.
 */
#include "effects/panels/SfxSettingsPanel.h"

#include "effects/EffectFlags.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/cpvSlider.h"
#include "platform/controls/ControlNames.h"
#include "shell/basMisc.h"
#include "shell/design/BuiltArtwork.h"
#include "shell/design/ToolbarFit.h"
#include "shell/panels/PanelParts.h"
#include "shell/panels/PictureBox.h"

#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

using namespace panelParts;

namespace {

// The panel's size in twips, passed to the banner.
constexpr float kPanelWidth = 6975;
constexpr float kPanelHeight = 2400;

// A text across the top of a page, above its other controls.
constexpr float kTextLeft = 120;
// Page-wide texts keep an equal 120-twip margin on both sides.
constexpr float kTextWidth = kPageWidth - 2 * kTextLeft;

// A caption in the left column of a page, at row `row` of `rows` evenly spaced rows.
QLabel* addRowLabel(QWidget& page, const QString& caption, int row, int rows)
{
    return addLabel(page, caption, kRowLabelLeft, rowTop(row, rows), kRowLabelWidth, kRowHeight);
}

// A slider to the right of the row label, in the same row.
cpvSlider* addRowSlider(QWidget& page, int minimum, int maximum, int start, int row, int rows)
{
    return addSlider(page, minimum, maximum, start, kRowSliderLeft, rowTop(row, rows), kRowSliderWidth);
}

} // namespace

// Lists all 13 sliders of the panel. Each entry is a member pointer, so the table names a slider
// before any panel exists. Dereferencing an entry needs a built panel whose fields hold the
// sliders. A start of 127 sits near the middle of the 1 to 255 range.
const std::array<SfxSettingsPanel::SliderStart, 13> SfxSettingsPanel::kSliderStarts{{
    {&SfxSettingsPanel::sldSFX1_1, 127},
    {&SfxSettingsPanel::sldSFX1_2, 127},
    {&SfxSettingsPanel::sldSFX1_3, 127},
    {&SfxSettingsPanel::sldSFX2_1, 127},
    {&SfxSettingsPanel::sldSFX2_2, 127},
    {&SfxSettingsPanel::sldSFX2_3, 127},
    {&SfxSettingsPanel::sldSFX4_1, 15},
    {&SfxSettingsPanel::sldSFX4_2, 15},
    {&SfxSettingsPanel::sldSFX5, 3},
    {&SfxSettingsPanel::sldSFX6_1, 5},
    {&SfxSettingsPanel::sldSFX7, 50},
    {&SfxSettingsPanel::sldSFX8_1, 10},
    {&SfxSettingsPanel::sldSFX8_2, 10},
}};

// A linear search of 13 entries. It returns 0 for a slider that the table does not list.
int SfxSettingsPanel::startValue(cpvSlider* SfxSettingsPanel::*slider)
{
    for (const SliderStart& start : kSliderStarts)
        if (start.slider == slider)
            return start.value;
    return 0;
}

// Only meaningful after the constructor has assigned every slider field, since each entry is read
// through `this`.
void SfxSettingsPanel::resetSliders()
{
    for (const SliderStart& start : kSliderStarts)
        (this->*start.slider)->setValue(start.value);
}

SfxSettingsPanel::SfxSettingsPanel(QWidget* parent) : SlidingPanel(parent)
{
    // Created before the close button, which is attached to it.
    LN1 = addBanner(*this, kPanelWidth, kPanelHeight, QStringLiteral("Special Effects"));

    // Only the Solarise page starts visible; slideTick later chooses which page shows.
    SFXBox1 = addPage(true);
    SFXBox2 = addPage(false);
    SFXBox3 = addPage(false);
    SFXBox4 = addPage(false);
    SFXBox5 = addPage(false);
    SFXBox6 = addPage(false);
    SFXBox7 = addPage(false);
    SFXBox8 = addPage(false);
    SFXBox9 = addPage(false);
    SFXBox10 = addPage(false);
    SFXBox11 = addPage(false);
    SFXBox12 = addPage(false);
    // Each builder fills a page created above, so these calls must follow the addPage calls.
    buildSolarisePage();
    buildColourisePage();
    buildSharpenPage();
    buildMosaicPage();
    buildOilPaintingPage();
    buildBlurPage();
    buildTexturePage();
    buildTilePage();
    buildTextOnlyPages();
    buildPerspectivePage();
    buildReflectionPage();

    // Apply sits at the foot of the button column, its bottom edge level with the page area's
    // bottom.
    cmdApplySFXNow = addButton(*this, QStringLiteral("Apply"), kButtonColumnLeft, kPageTop + kPageHeight - kButtonHeight,
                               kButtonColumnWidth, kButtonHeight);
    cmdpnlSFXExit = addCloseButton(*this, *LN1);
    nameControls({{cmdApplySFXNow, "cmdApplySFXNow"}, {cmdpnlSFXExit, "cmdpnlSFXExit"}});
}

// The array is rebuilt on each call from the current fields. Callers with a possibly out-of-range
// n must check for nullptr.
PictureBox* SfxSettingsPanel::SFXBox(int n) const
{
    const std::array<PictureBox*, 12> boxes{SFXBox1, SFXBox2, SFXBox3, SFXBox4,  SFXBox5,  SFXBox6,
                                            SFXBox7, SFXBox8, SFXBox9, SFXBox10, SFXBox11, SFXBox12};
    // For example, n = 12 gives boxes[11], which is SFXBox12; n = 0 or n = 13 gives nullptr.
    return n >= 1 && n <= 12 ? boxes[static_cast<size_t>(n - 1)] : nullptr;
}

PictureBox* SfxSettingsPanel::addPage(bool shown)
{
    PictureBox* page = addPictureBox(*this, kPageLeft, kPageTop, kPageWidth, kPageHeight);
    page->setVisible(shown);
    return page;
}

void SfxSettingsPanel::buildSolarisePage()
{
    lblBlobs[0] = addRowLabel(*SFXBox1, QStringLiteral("Red"), 0, 3);
    // Ranges from 1 to 255; the start value is read from kSliderStarts.
    sldSFX1_1 = addRowSlider(*SFXBox1, 1, 255, startValue(&SfxSettingsPanel::sldSFX1_1), 0, 3);
    lblBlobs[2] = addRowLabel(*SFXBox1, QStringLiteral("Green"), 1, 3);
    sldSFX1_2 = addRowSlider(*SFXBox1, 1, 255, startValue(&SfxSettingsPanel::sldSFX1_2), 1, 3);
    lblBlobs[3] = addRowLabel(*SFXBox1, QStringLiteral("Blue"), 2, 3);
    sldSFX1_3 = addRowSlider(*SFXBox1, 1, 255, startValue(&SfxSettingsPanel::sldSFX1_3), 2, 3);
}

// The design sets no minimum for these sliders; 1 keeps every amount a real one.
void SfxSettingsPanel::buildColourisePage()
{
    lblColRGB[0] = addRowLabel(*SFXBox2, QStringLiteral("Red Amount"), 0, 3);
    sldSFX2_1 = addRowSlider(*SFXBox2, 1, 255, startValue(&SfxSettingsPanel::sldSFX2_1), 0, 3);
    lblColRGB[1] = addRowLabel(*SFXBox2, QStringLiteral("Green Amount"), 1, 3);
    sldSFX2_2 = addRowSlider(*SFXBox2, 1, 255, startValue(&SfxSettingsPanel::sldSFX2_2), 1, 3);
    lblColRGB[2] = addRowLabel(*SFXBox2, QStringLiteral("Blue Amount"), 2, 3);
    sldSFX2_3 = addRowSlider(*SFXBox2, 1, 255, startValue(&SfxSettingsPanel::sldSFX2_3), 2, 3);
}

void SfxSettingsPanel::buildSharpenPage()
{
    // Two rows: the instruction in row 0 and the three strength options in row 1.
    lblSharpen = addLabel(*SFXBox3, QStringLiteral("Click on 'Apply' to add this effect."), kTextLeft, rowTop(0, 2),
                          kTextWidth, kRowHeight);
    constexpr float kOptionWidth = 1620;
    const float top = rowTop(1, 2);
    // The options are 1620 twips wide with 120-twip gaps, so they start at 120, 1860 and 3600.
    // Weak is chosen.
    optHighPass[0] = addOption(*SFXBox3, QStringLiteral("Weak"), kTextLeft, top, kOptionWidth, kRowHeight, true);
    optHighPass[1]
        = addOption(*SFXBox3, QStringLiteral("Medium"), kTextLeft + kOptionWidth + 120, top, kOptionWidth, kRowHeight);
    optHighPass[2]
        = addOption(*SFXBox3, QStringLiteral("Strong"), kTextLeft + 2 * (kOptionWidth + 120), top, kOptionWidth, kRowHeight);
}

void SfxSettingsPanel::buildMosaicPage()
{
    lblMHeight = addRowLabel(*SFXBox4, QStringLiteral("Height"), 0, 2);
    // Cell sizes range from 1 to 30 and start at 15.
    sldSFX4_1 = addRowSlider(*SFXBox4, 1, 30, startValue(&SfxSettingsPanel::sldSFX4_1), 0, 2);
    lblMWidth = addRowLabel(*SFXBox4, QStringLiteral("Width"), 1, 2);
    sldSFX4_2 = addRowSlider(*SFXBox4, 1, 30, startValue(&SfxSettingsPanel::sldSFX4_2), 1, 2);
}

void SfxSettingsPanel::buildOilPaintingPage()
{
    lblOil = addRowLabel(*SFXBox5, QStringLiteral("Strength"), 0, 1);
    // Strength ranges from 1 to 6 and starts at 3.
    sldSFX5 = addRowSlider(*SFXBox5, 1, 6, startValue(&SfxSettingsPanel::sldSFX5), 0, 1);
}

// The design sets no maximum: the slider's own default, 10.
void SfxSettingsPanel::buildBlurPage()
{
    lblBlobs[1] = addRowLabel(*SFXBox6, QStringLiteral("Strength"), 0, 1);
    sldSFX6_1 = addRowSlider(*SFXBox6, 1, 10, startValue(&SfxSettingsPanel::sldSFX6_1), 0, 1);
}

// The two styles side by side above the strength; the design sets no minimum for the
// slider, 1 here.
void SfxSettingsPanel::buildTexturePage()
{
    const float top = rowTop(0, 2);
    // Both options are 2400 twips wide, and the second starts 2520 twips in, leaving a 120-twip
    // gap. Tiled is the one chosen.
    optStretched = addOption(*SFXBox7, QStringLiteral("Stretched"), kRowLabelLeft, top, 2400, kRowHeight);
    optTiled = addOption(*SFXBox7, QStringLiteral("Tiled"), kRowLabelLeft + 2520, top, 2400, kRowHeight, true);
    lblTextureDesc = addRowLabel(*SFXBox7, QStringLiteral("Strength"), 1, 2);
    sldSFX7 = addRowSlider(*SFXBox7, 1, 100, startValue(&SfxSettingsPanel::sldSFX7), 1, 2);
}

void SfxSettingsPanel::buildTilePage()
{
    lblTDesc1 = addRowLabel(*SFXBox8, QStringLiteral("Tiles Across"), 0, 2);
    // Both counts range from 1 to 20 and start at 10.
    sldSFX8_1 = addRowSlider(*SFXBox8, 1, 20, startValue(&SfxSettingsPanel::sldSFX8_1), 0, 2);
    lblTDesc2 = addRowLabel(*SFXBox8, QStringLiteral("Tiles Down"), 1, 2);
    sldSFX8_2 = addRowSlider(*SFXBox8, 1, 20, startValue(&SfxSettingsPanel::sldSFX8_2), 1, 2);
}

void SfxSettingsPanel::buildTextOnlyPages()
{
    // These pages have no controls, only a 900-twip-high label aligned top-left, so the text
    // starts at the top of the page.
    constexpr float kTop = 240;
    constexpr float kHeight = 900;
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    lblEmbossDir = addLabel(*SFXBox9, QStringLiteral("Click on 'Apply' to add this effect."), kTextLeft, kTop, kTextWidth,
                            kHeight, topLeft);
    lbl3x3 = addLabel(*SFXBox10, QStringLiteral("No settings for this effect. Simply click the 'Apply' button."), kTextLeft,
                      kTop, kTextWidth, kHeight, topLeft);
}

// The text across the top; the two styles and the swatch on the left, the palette on the
// right. The palette is stretched over its box; picturePixelAt finds the colour picked.
void SfxSettingsPanel::buildPerspectivePage()
{
    // This page uses fixed tops in twips rather than rowTop, because its rows differ in height.
    lblPrespective = addLabel(*SFXBox11, QStringLiteral("Choose a background colour and click on 'Apply'."), kTextLeft, 60,
                              kTextWidth, 360);
    constexpr float kColumnWidth = 1440;
    optHighPass[3] = addOption(*SFXBox11, QStringLiteral("Style 1"), kTextLeft, 480, kColumnWidth, 375);
    optHighPass[4] = addOption(*SFXBox11, QStringLiteral("Style 2"), kTextLeft, 900, kColumnWidth, 375, true);
    // The swatch starts white. Its bottom (1350 + 390) and the palette's bottom (480 + 1260) both
    // end at 1740 twips.
    CP1 = addPictureBox(*SFXBox11, kTextLeft, 1350, kColumnWidth, 390);
    CP1->setBackColor(rgbColour(255, 255, 255));
    // The palette takes the page width left after the column and a 120-twip gap, keeping the
    // 120-twip right margin.
    picPallette = addPictureBox(*SFXBox11, kTextLeft + kColumnWidth + 120, 480,
                                kPageWidth - 2 * kTextLeft - kColumnWidth - 120, 1260);
    picPallette->setStretch(true);
    picPallette->setBorderStyle(0);
    picPallette->setPicture(builtArtwork(QStringLiteral("effects/Palette.png")));
    picPallette->setCursor(Qt::CrossCursor);
}

void SfxSettingsPanel::buildReflectionPage()
{
    lblReflect = addLabel(*SFXBox12, QStringLiteral("Select a style"), kTextLeft, 240, kTextWidth, 360);
    // The icons are 48 pixels square, and each button is 16 pixels wider than its icon, so 64
    // pixels.
    constexpr int kPicture = 48;
    constexpr int kButtonWidth = kPicture + 16;
    ReflectToolbox1 = new asxToolbar(SFXBox12);
    ReflectToolbox1->setIconSize(QSize(kPicture, kPicture));
    for (int button = 1; button <= 2; ++button) {
        // If a button's artwork does not load, the image is null and the button gets an empty icon
        // instead of a pixmap made from it.
        const QImage picture = builtArtwork(QStringLiteral("effects/ReflectButton%1.png").arg(button));
        ReflectToolbox1->addButton({.picture = picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)),
                                    .pressed = button == 1,
                                    .widthPixels = kButtonWidth});
    }
    ReflectToolbox1->setButtonToolTipText(1, QStringLiteral("Reflect_1"));
    // The toolbar is sized by widthToFit, so it is as wide as its two buttons.
    ReflectToolbox1->Move(kTextLeft, 780, widthToFit(*ReflectToolbox1), 960);
}

namespace {

// The banner names the chosen effect (the eleventh default is spelt as the program has
// always spelt it there).
struct EffectName {
    const char16_t* section;
    const char16_t* englishDefault;
};
// Indexed by effect number minus one. Each section key is passed to ReadLanguageText along with
// its English default.
constexpr std::array<EffectName, 12> kEffectNames{{
    {u"SFX1", u"Solarise"},
    {u"SFX2", u"Colourise"},
    {u"SFX3", u"Sharpen"},
    {u"SFX4", u"Mosaic"},
    {u"SFX5", u"Oil Painting"},
    {u"SFX6", u"Blur"},
    {u"SFX7", u"Texture"},
    {u"SFX8", u"Tile"},
    {u"SFX9", u"Colour Emboss"},
    {u"SFX10", u"Tracing"},
    {u"SFX11", u"Prespective"},
    {u"SFX12", u"Reflection"},
}};

} // namespace

void SfxSettingsPanel::slideTick()
{
    // Any gCurrentSFX outside 1 to 12 leaves both the shown page and the banner as they were.
    const int chosen = effectFlags().gCurrentSFX;
    if (chosen < 1 || chosen > static_cast<int>(kEffectNames.size()))
        return;
    // Exactly one page ends up visible. For example, chosen = 4 shows SFXBox4 and names
    // kEffectNames[3], "Mosaic". Here SFXBox(n) never returns nullptr, because n stays within 1 to
    // 12.
    for (int n = 1; n <= static_cast<int>(kEffectNames.size()); ++n)
        SFXBox(n)->setVisible(n == chosen);
    const EffectName& name = kEffectNames[static_cast<std::size_t>(chosen - 1)];
    LN1->setCaption(ReadLanguageText(QString::fromUtf16(name.section), QString::fromUtf16(name.englishDefault)));
}
