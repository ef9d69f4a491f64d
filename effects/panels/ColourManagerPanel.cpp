/*
 * Builds the adjust panel's widgets and places them in twips: a banner, two pages stacked at the
 * page area, and a column of buttons on the right. The adjust page holds three sliders and starts
 * hidden. The resize page holds the size options and the width and height boxes, and starts shown.
 * The Resize and Apply buttons share one place at the foot of the column with Apply hidden, so
 * whoever swaps the pages must also swap which of the two buttons shows. Only the buttons and
 * sliders are given object names.
 */
#include "effects/panels/ColourManagerPanel.h"

#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/cpvSlider.h"
#include "platform/controls/TwipsPlacement.h"
#include "shell/panels/PanelParts.h"
#include "shell/panels/PictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace panelParts;

namespace {

// A centred, read-only box placed in twips. The user cannot type into it, so its text changes only
// when code sets it.
QLineEdit* addSizeBox(QWidget& page, const QString& text, float left, float top, float width, float height)
{
    auto* box = new QLineEdit(text, &page);
    // Four characters hold any size up to 9999.
    box->setMaxLength(4);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    placeInTwips(box, left, top, width, height);
    return box;
}

} // namespace

ColourManagerPanel::ColourManagerPanel(QWidget* parent) : SlidingPanel(parent)
{
    // The banner is built first because addCloseButton below takes it by reference.
    LN3 = addBanner(*this, 6975, 2400, QStringLiteral("Adjust Brightness/Contrast"));
    buildAdjustPage();
    buildResizePage();

    cmdFreeResize
        = addButton(*this, QStringLiteral("Free Resize"), kButtonColumnLeft, kPageTop, kButtonColumnWidth, kButtonHeight);
    // The apply buttons' bottom edge lines up with the bottom of the page area.
    const float applyTop = kPageTop + kPageHeight - kButtonHeight;
    cmdApplyResize
        = addButton(*this, QStringLiteral("Resize"), kButtonColumnLeft, applyTop, kButtonColumnWidth, kButtonHeight);
    // Apply stands exactly over Resize. Hiding it leaves the resize page's button as the one that
    // shows.
    cmdApplyBCS = addButton(*this, QStringLiteral("Apply"), kButtonColumnLeft, applyTop, kButtonColumnWidth, kButtonHeight);
    cmdApplyBCS->setVisible(false);

    cmdExitColMgr = addCloseButton(*this, *LN3);
    nameControls({{cmdExitColMgr, "cmdExitColMgr"},
                  {cmdFreeResize, "cmdFreeResize"},
                  {cmdApplyResize, "cmdApplyResize"},
                  {cmdApplyBCS, "cmdApplyBCS"},
                  {sldSFX9_1, "sldSFX9_1"},
                  {sldSFX9_2, "sldSFX9_2"},
                  {sldSFX9_3, "sldSFX9_3"}});
}

// No labels: the banner names the adjustment whose slider shows. The saturation slider's
// minimum is not in the design; 1, like the other two.
void ColourManagerPanel::buildAdjustPage()
{
    // The adjust page is hidden, so the resize page, built at the same rectangle, is what shows at
    // first.
    picQZP1 = addPictureBox(*this, kPageLeft, kPageTop, kPageWidth, kPageHeight);
    picQZP1->setVisible(false);
    constexpr float kLeft = 120;
    // The sliders keep a 120-twip margin on each side of the page.
    constexpr float kWidth = kPageWidth - 2 * kLeft;
    // rowTop(row, 3) spreads the three sliders over the page's three rows. Each runs from 1 to 100
    // and starts at 50.
    sldSFX9_1 = addSlider(*picQZP1, 1, 100, 50, kLeft, rowTop(0, 3), kWidth);
    sldSFX9_2 = addSlider(*picQZP1, 1, 100, 50, kLeft, rowTop(1, 3), kWidth);
    sldSFX9_3 = addSlider(*picQZP1, 1, 100, 50, kLeft, rowTop(2, 3), kWidth);
}

// The sizes in two columns of options, the custom width and height to their right.
void ColourManagerPanel::buildResizePage()
{
    picQZP2 = addPictureBox(*this, kPageLeft, kPageTop, kPageWidth, kPageHeight);
    constexpr float kFirstColumn = 120;
    constexpr float kSecondColumn = 1800;
    constexpr float kOptionWidth = 1560;
    // The last argument marks 340 x 200 as chosen, which matches the "340" and "200" that the
    // boxes start with.
    optSize0 = addOption(*picQZP2, QStringLiteral("340 x 200"), kFirstColumn, rowTop(0, 3), kOptionWidth, kRowHeight, true);
    optSize1 = addOption(*picQZP2, QStringLiteral("640 x 480"), kFirstColumn, rowTop(1, 3), kOptionWidth, kRowHeight);
    optSize2 = addOption(*picQZP2, QStringLiteral("800 x 600"), kFirstColumn, rowTop(2, 3), kOptionWidth, kRowHeight);
    optSize3 = addOption(*picQZP2, QStringLiteral("1024 x 768"), kSecondColumn, rowTop(0, 3), kOptionWidth, kRowHeight);
    optSize4 = addOption(*picQZP2, QStringLiteral("Custom"), kSecondColumn, rowTop(1, 3), kOptionWidth, kRowHeight);

    constexpr float kBoxWidth = 780;
    constexpr float kXWidth = 270;
    // Sets the width-and-height block against the right edge with a 120-twip margin. The block is
    // 780 + 270 + 780 = 1830 twips wide, so it starts 1950 twips left of the page's right edge.
    constexpr float kWidthLeft = kPageWidth - 120 - 2 * kBoxWidth - kXWidth;
    // The height box starts past the width box and the "x", 1050 twips to the right of kWidthLeft.
    constexpr float kHeightLeft = kWidthLeft + kBoxWidth + kXWidth;
    const Qt::Alignment bottomCentre = Qt::AlignHCenter | Qt::AlignBottom;
    // The labels sit in row 0, aligned to the bottom, so each caption rests just above its box in
    // row 1.
    lblWidth = addLabel(*picQZP2, QStringLiteral("Width"), kWidthLeft, rowTop(0, 3), kBoxWidth, kRowHeight, bottomCentre);
    lblHeight = addLabel(*picQZP2, QStringLiteral("Height"), kHeightLeft, rowTop(0, 3), kBoxWidth, kRowHeight, bottomCentre);
    txtWidth = addSizeBox(*picQZP2, QStringLiteral("340"), kWidthLeft, rowTop(1, 3), kBoxWidth, kRowHeight);
    lblX = addLabel(*picQZP2, QStringLiteral("x"), kWidthLeft + kBoxWidth, rowTop(1, 3), kXWidth, kRowHeight,
                    Qt::AlignCenter);
    txtHeight = addSizeBox(*picQZP2, QStringLiteral("200"), kHeightLeft, rowTop(1, 3), kBoxWidth, kRowHeight);
}
