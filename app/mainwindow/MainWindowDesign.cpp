// The main window's controls as designed: what it looks like before set-up and layout.

#include "app/mainwindow/design/FloatingToolbarDesign.h"
#include "app/mainwindow/design/MainToolbarDesign.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "canvas/tools/panels/CropPanel.h"
#include "canvas/tools/panels/CropTip.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "effects/panels/ColourManagerPanel.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "output/panels/ScanPanel.h"
#include "platform/controls/Artwork.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/cpvSlider.h"
#include "platform/system/StartTrace.h"
#include "platform/units/Twips.h"
#include "shell/FormStyle.h"
#include "shell/panels/ProgressPanel.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// The design client size is in twips. buildControls converts it to pixels for the window size, and
// the width also places cmdMin and cmdExit from the right edge. Every Move below uses the same
// twips.
constexpr float kDesignClientWidth = 13785;
constexpr float kDesignClientHeight = 9420;

// Builds a picture button inside parent with the named artwork and places it in twips. The caller
// stores the returned pointer in its member.
asxToolButton* pictureButton(QWidget* parent, const char* icon, float left, float top, float width, float height)
{
    auto* button = new asxToolButton(parent);
    button->setPicture(artwork::icon(QString::fromLatin1(icon)));
    button->Move(left, top, width, height);
    return button;
}

} // namespace

void MainWindow::buildControls()
{
    setWindowTitle(QStringLiteral("Lumeno"));
    formStyle::paintFace(this);
    resize(twips::toPixelsX(kDesignClientWidth), twips::toPixelsY(kDesignClientHeight));

    Toolbar1 = new asxToolbar(this);
    designMainToolbar(*Toolbar1);
    // The four top buttons are each 1560 twips wide and step 1620 apart (30, 1650, 3270, 4890),
    // leaving 60 twips between them. All sit 40 down and end at 805.
    cmdOpen = pictureButton(this, "icons/open.svg", 30, 40, 1560, 765);
    cmdSave = pictureButton(this, "icons/save.svg", 1650, 40, 1560, 765);
    cmdSave->setEnabled(false); // until there is a photo to save, as Copy
    cmdPrint = pictureButton(this, "icons/print.svg", 3270, 40, 1560, 765);
    cmdScan = pictureButton(this, "icons/scan.svg", 4890, 40, 1560, 765);
    // cmdMin is measured from the right edge and spans 12135 to 12900. cmdExit spans 12975 to
    // 13740, 45 twips short of the 13785 width. Changing kDesignClientWidth moves both together.
    cmdMin = pictureButton(this, "icons/minimise.svg", kDesignClientWidth - 1650, 45, 765, 765);
    // Only a click minimises: the focus passed on from a greyed or hidden control would
    // otherwise land here, and the Enter meant for something else would take the window away.
    cmdMin->setFocusPolicy(Qt::NoFocus);
    cmdExit = pictureButton(this, "icons/exit.svg", kDesignClientWidth - 810, 45, 765, 765);
    // The language file still names a zoom button; nothing shows or reaches it.
    cmdSetZoom = new asxToolButton(this);
    cmdSetZoom->setVisible(false);

    // Each mark closes one group of controls in the start-up trace.
    startTrace::mark("controls: top buttons");
    // The tool column: a pager scrolling the side panel that holds the tool buttons. The
    // tools show with the first photo.
    Pager1 = new asxPager(Qt::Vertical, this);
    // The pager starts at 855, below the top buttons' bottom at 805. Its 8070 height ends at 8925,
    // which is exactly where SBar begins.
    Pager1->Move(0, 855, 900, 8070);
    Pager1->setVisible(false);
    SidePanel1 = new asxPanel(this);
    // The panel is 9675 tall, taller than the pager's 8070. The last tool button, 8810 plus 780,
    // ends at 9590 inside it.
    SidePanel1->Move(0, 0, 900, 9675);
    SidePanel1->setVisible(false);
    // Each row writes the new button through its member's address, so one loop fills all twelve
    // tool members. cmdCropCut sits in the column between crop and resize, at 2450.
    const struct {
        asxToolButton** button;
        const char* icon;
        float top;
    } tools[] = {
        {&cmdTool1, "icons/tool-arrow.svg", 60},
        {&cmdTool2, "icons/tool-select-rect.svg", 850},
        {&cmdTool3, "icons/tool-crop.svg", 1650},
        {&cmdCropCut, "icons/tool-cutout.svg", 2450},
        {&cmdTool4, "icons/tool-resize.svg", 3240},
        {&cmdTool5, "icons/tool-rotate.svg", 4040},
        {&cmdTool6, "icons/tool-redeye.svg", 4830},
        {&cmdTool7, "icons/tool-frames.svg", 5630},
        {&cmdTool8, "icons/tool-basic-effects.svg", 6420},
        {&cmdTool9, "icons/tool-brightness.svg", 7220},
        {&cmdTool10, "icons/tool-special-effects.svg", 8010},
        {&cmdTool11, "icons/tool-colour-focus.svg", 8810},
    };
    for (const auto& tool : tools) {
        *tool.button = pictureButton(SidePanel1, tool.icon, 60, tool.top, 780, 780);
        // A tool button opens its bar or panel and a second click closes it again: a
        // child's double-click is meant as one click.
        (*tool.button)->setDoubleClickIsOneClick(true);
    }
    // This order differs from the column's: cmdTool1 leads and cmdCropCut comes last. WayOutInView
    // takes the front of the list it is given as the arrow tool.
    toolButtons = {cmdTool1, cmdTool2, cmdTool3, cmdTool4,  cmdTool5,  cmdTool6,
                   cmdTool7, cmdTool8, cmdTool9, cmdTool10, cmdTool11, cmdCropCut};

    startTrace::mark("controls: tool column");
    SBar = new asxPanel(this);
    // The status bar spans the full design width at the bottom: 8925 plus 495 is the 9420 client
    // height.
    SBar->Move(0, 8925, kDesignClientWidth, 495);

    FT1 = new asxToolbar(this);
    designSelectionToolbar(*FT1);
    FT2 = new asxToolbar(this);
    designRotationToolbar(*FT2);
    FT3 = new asxToolbar(this);
    designColourModeToolbar(*FT3);
    FT6 = new asxToolbar(this);
    designAdjustmentToolbar(*FT6);
    // Both horizontal pagers share one place and start hidden. Each is 15555 wide, wider than the
    // 13785 client. hPager1 carries FT5, the frames bar, and hPager2 carries FT4, the
    // special-effects bar; framesParts and specialEffectsParts hand on these same pairs.
    hPager1 = new asxPager(Qt::Horizontal, this);
    hPager1->Move(870, 0, 15555, 2295);
    hPager1->setVisible(false);
    hPager2 = new asxPager(Qt::Horizontal, this);
    hPager2->Move(870, 0, 15555, 2295);
    hPager2->setVisible(false);
    FT5 = new asxToolbar(hPager1);
    designFramesToolbar(*FT5);
    FT4 = new asxToolbar(hPager2);
    designSpecialEffectsToolbar(*FT4);

    startTrace::mark("controls: floating toolbars");
    panelSFX = new SfxSettingsPanel(this);
    pnlCrop = new CropPanel(this);
    pnlColmgr = new ColourManagerPanel(this);
    pnlRedEye = new RedEyePanel(this);
    pnlScan = new ScanPanel(this);
    pnlBrio = new ColourFocusPanel(this);
    // Both lists keep the same order, so the banner at each index belongs to the panel at that
    // index. Add to both together.
    slidingPanels = {panelSFX, pnlCrop, pnlColmgr, pnlRedEye, pnlScan, pnlBrio};
    panelBanners = {panelSFX->LN1, pnlCrop->LN2, pnlColmgr->LN3, pnlRedEye->LN4, pnlScan->LN5, pnlBrio->LN6};
    // This is not a separate control but the scan panel's own combo box, held here so that
    // commandRightsParts can hand it on.
    cboSelect = pnlScan->cboSelect;
    pnlProgress = new ProgressPanel(this);
    picTip = new SelectionTip(this);
    picTip2 = new CropTip(this);

    startTrace::mark("controls: panels");
    cboPrinter = new QComboBox(this);
    // Both are built hidden, and nothing in this file shows them.
    cboPrinter->setVisible(false);
    listBoxName = new QListWidget(this);
    listBoxName->setVisible(false);

    // There is one path per slot of picSimpleIcons, in slot order. The loop runs to the member's
    // size, so this list and the member must keep the same length.
    const char* simpleIcons[]
        = {"icons/simple-arrow.svg",           "icons/simple-select-ellipse.svg", "icons/simple-select-rect.svg",
           "icons/simple-resize.svg",          "icons/simple-rotate.svg",         "icons/simple-basic-effects.svg",
           "icons/simple-special-effects.svg", "icons/simple-frames.svg"};
    for (std::size_t i = 0; i < picSimpleIcons.size(); ++i)
        picSimpleIcons[i] = artwork::icon(QString::fromLatin1(simpleIcons[i]));
    // picSelSqr uses the same artwork as cmdTool2's button, and toolEndingParts hands it on.
    picSelSqr = artwork::icon(QStringLiteral("icons/tool-select-rect.svg"));
    picSelCircle = artwork::icon(QStringLiteral("icons/tool-select-ellipse.svg"));
    picSelLasso = artwork::icon(QStringLiteral("icons/tool-select-lasso.svg"));
    // Naming comes last, once every member holds its control.
    nameBuiltControls();
}

// The controls the window holds; the panels name the buttons and sliders they build.
void MainWindow::nameBuiltControls()
{
    // Only controls this window builds and holds appear here; cboPrinter, listBoxName and the icon
    // pictures stay unnamed. A control added to buildControls needs an entry here to carry its
    // member's name.
    nameControls({{this, "MainWindow"},
                  {Toolbar1, "Toolbar1"},
                  {cmdOpen, "cmdOpen"},
                  {cmdSave, "cmdSave"},
                  {cmdPrint, "cmdPrint"},
                  {cmdScan, "cmdScan"},
                  {cmdMin, "cmdMin"},
                  {cmdExit, "cmdExit"},
                  {cmdSetZoom, "cmdSetZoom"},
                  {Pager1, "Pager1"},
                  {SidePanel1, "SidePanel1"},
                  {cmdTool1, "cmdTool1"},
                  {cmdTool2, "cmdTool2"},
                  {cmdTool3, "cmdTool3"},
                  {cmdTool4, "cmdTool4"},
                  {cmdTool5, "cmdTool5"},
                  {cmdTool6, "cmdTool6"},
                  {cmdTool7, "cmdTool7"},
                  {cmdTool8, "cmdTool8"},
                  {cmdTool9, "cmdTool9"},
                  {cmdTool10, "cmdTool10"},
                  {cmdTool11, "cmdTool11"},
                  {cmdCropCut, "cmdCropCut"},
                  {SBar, "SBar"},
                  {FT1, "FT1"},
                  {FT2, "FT2"},
                  {FT3, "FT3"},
                  {FT4, "FT4"},
                  {FT5, "FT5"},
                  {FT6, "FT6"},
                  {hPager1, "hPager1"},
                  {hPager2, "hPager2"},
                  {panelSFX, "panelSFX"},
                  {pnlCrop, "pnlCrop"},
                  {pnlColmgr, "pnlColmgr"},
                  {pnlRedEye, "pnlRedEye"},
                  {pnlScan, "pnlScan"},
                  {pnlBrio, "pnlBrio"},
                  {pnlProgress, "pnlProgress"},
                  {picTip, "picTip"},
                  {picTip2, "picTip2"}});
}
