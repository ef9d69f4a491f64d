#include "canvas/tools/RedEyeTool.h"

#include "canvas/PhotoDocument.h"
#include "canvas/tools/ToolEnding.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "platform/units/Twips.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/cpvSlider.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/pixels/RedEyeBrush.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/PanelFlags.h"
#include "shell/CommandRights.h"
#include "shell/ErrorTrap.h"
#include "shell/GuardedHandler.h"
#include "shell/MainForm.h"
#include "shell/MainSettings.h"
#include "shell/ToolGreying.h"
#include "shell/ToolPanels.h"
#include "shell/panels/CircleShape.h"
#include "shell/panels/PictureBox.h"

#include <QTimer>

namespace {

constexpr int kStartRadius = 10;
constexpr float kTwipsPerRadiusPixel = 20;
// The main toolbar's buttons the tool disables while it is on, and those its close enables
// (two of them are the separators after the e-mail and the paste buttons).
constexpr int kSeparatorAfterEmail = 16;
constexpr int kSeparatorAfterPaste = 19;
constexpr int kButtonsOffWhileOn[] = {MainForm::kSlideShowButton, kSeparatorAfterEmail};
constexpr int kButtonsOnAtClose[] = {MainForm::kSlideShowButton, MainForm::kEmailButton, kSeparatorAfterEmail,
                                     MainForm::kPasteButton, kSeparatorAfterPaste};

} // namespace

RedEyeTool::RedEyeTool(MainForm& form, toolEnding::Parts ending, commandRights::Parts rights, PhotoDocument& photo,
                       ToolPanels& panels, MainSettings& settings)
    : w(form), m_ending(ending), m_rights(rights), m_photo(photo), m_panels(panels), m_settings(settings)
{
    connectGuarded(w.cmdTool6, &asxToolButton::Click, this, &RedEyeTool::cmdTool6_Click, &w);
    connect(w.pnlRedEye->sldRD, &cpvSlider::Change, this, [this] { trapErrors(&w, [this] { sldRD_Change(); }); });
    connectGuardedUntrapped(w.pnlRedEye->cmdExitPnlRedEye, &asxToolButton::Click, this, &RedEyeTool::cmdExitPnlRedEye_Click);
}

void RedEyeTool::cmdTool6_Click()
{
    if (!photoFlags().gPhotoLoaded)
        return;
    toolEnding::endOtherTools(m_ending, m_photo, toolEnding::ToolButton::RedEye);
    m_photo.setRDMode(true);
    m_panels.latchTool(*w.cmdTool6);
    // Held grey while the tool is on: the toolbar timer would otherwise bring Print and
    // Scan back, and a click on them would take the panel away while red-eye stays on.
    toolGreying::greyWhileToolIsOn(w.mGreyedByTool, {w.cmdOpen, w.cmdSave, w.cmdPrint, w.cmdScan});
    for (const int index : kButtonsOffWhileOn)
        w.Toolbar1->setButtonEnabled(index, false);
    // Only the arrow tool stays usable: it is the other way out of red-eye mode.
    for (asxToolButton* button : w.toolButtons)
        if (button != w.cmdTool1)
            button->setEnabled(false);
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
    m_panels.HideFloatingToolbars();
    w.tmrAniRedEye->start();
}

void RedEyeTool::sldRD_Change()
{
    const float side = static_cast<float>(w.pnlRedEye->sldRD->Value()) * kTwipsPerRadiusPixel;
    const PictureBox& box = *w.pnlRedEye->picRedEye;
    w.pnlRedEye->shpRedEye->Move(box.Width() / 2 - side / 2, box.Height() / 2 - side / 2, side, side);
}

void RedEyeTool::FixRedEyeAt(int x, int y, int radius)
{
    w.picCanvas->EditPixels([&](QImage& picture) { redEyeBrush::fixDisc(picture, x, y, radius); });
    ownPhotoFlags().gPhotoModified = true;
}

void RedEyeTool::cmdExitPnlRedEye_Click()
{
    runEachStep({
        [] { ownToolFlags().gSelectActive = false; },
        [this] { m_panels.HideFloatingToolbars(); },
        // Parked below the window's inside, where its slide-in starts; it stays visible there.
        [this] {
            w.tmrAniRedEye->stop(); // closed while still rising, it stays closed
            w.pnlRedEye->setTop(twips::fromPixelsY(w.height()));
        },
        [this] {
            toolGreying::toolEnded(w.mGreyedByTool);
            for (asxToolButton* button : w.toolButtons)
                if (button != w.cmdTool1)
                    button->setEnabled(true);
            // As their keys follow them: Save and Print only with a photo (the panel also
            // closes on the way out without one), Print only with a printer.
            commandRights::showOnButtons(m_rights);
        },
        [this] { m_settings.chkLMButtons(); },
        [this] {
            for (const int index : kButtonsOnAtClose)
                w.Toolbar1->setButtonEnabled(index, true);
        },
        [this] { m_photo.setRDMode(false); },
        [this] { w.pnlRedEye->sldRD->setValue(kStartRadius); },
    });
}
