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
#include "shell/MainToolbarButtons.h"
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
constexpr int kButtonsOffWhileOn[] = {MainToolbarButtons::kSlideShowButton, kSeparatorAfterEmail};
constexpr int kButtonsOnAtClose[] = {MainToolbarButtons::kSlideShowButton, MainToolbarButtons::kEmailButton,
                                     kSeparatorAfterEmail, MainToolbarButtons::kPasteButton, kSeparatorAfterPaste};

} // namespace

RedEyeTool::RedEyeTool(const RedEyeToolParts& parts, toolEnding::Parts ending, commandRights::Parts rights,
                       PhotoDocument& photo, ToolPanels& panels, MainSettings& settings)
    : m_parts(parts), m_ending(ending), m_rights(rights), m_photo(photo), m_panels(panels), m_settings(settings)
{
    connectGuarded(m_parts.cmdTool6, &asxToolButton::Click, this, &RedEyeTool::cmdTool6_Click, m_parts.window);
    connect(m_parts.pnlRedEye->sldRD, &cpvSlider::Change, this,
            [this] { trapErrors(m_parts.window, [this] { sldRD_Change(); }); });
    connectGuardedUntrapped(m_parts.pnlRedEye->cmdExitPnlRedEye, &asxToolButton::Click, this,
                            &RedEyeTool::cmdExitPnlRedEye_Click);
}

void RedEyeTool::cmdTool6_Click()
{
    if (!photoFlags().gPhotoLoaded)
        return;
    toolEnding::endOtherTools(m_ending, m_photo, toolEnding::ToolButton::RedEye);
    m_photo.setRDMode(true);
    m_panels.latchTool(*m_parts.cmdTool6);
    // Held grey while the tool is on: the toolbar timer would otherwise bring Print and
    // Scan back, and a click on them would take the panel away while red-eye stays on.
    toolGreying::greyWhileToolIsOn(*m_parts.greyedByTool,
                                   {m_parts.cmdOpen, m_parts.cmdSave, m_parts.cmdPrint, m_parts.cmdScan});
    for (const int index : kButtonsOffWhileOn)
        m_parts.Toolbar1->setButtonEnabled(index, false);
    // Only the arrow tool stays usable: it is the other way out of red-eye mode.
    for (asxToolButton* button : m_parts.toolButtons)
        if (button != m_parts.cmdTool1)
            button->setEnabled(false);
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
    m_panels.HideFloatingToolbars();
    m_parts.tmrAniRedEye->start();
}

void RedEyeTool::sldRD_Change()
{
    const float side = static_cast<float>(m_parts.pnlRedEye->sldRD->Value()) * kTwipsPerRadiusPixel;
    const PictureBox& box = *m_parts.pnlRedEye->picRedEye;
    m_parts.pnlRedEye->shpRedEye->Move(box.Width() / 2 - side / 2, box.Height() / 2 - side / 2, side, side);
}

void RedEyeTool::FixRedEyeAt(int x, int y, int radius)
{
    m_parts.picCanvas->EditPixels([&](QImage& picture) { redEyeBrush::fixDisc(picture, x, y, radius); });
    ownPhotoFlags().gPhotoModified = true;
}

void RedEyeTool::cmdExitPnlRedEye_Click()
{
    runEachStep({
        [] { ownToolFlags().gSelectActive = false; },
        [this] { m_panels.HideFloatingToolbars(); },
        // Parked below the window's inside, where its slide-in starts; it stays visible there.
        [this] {
            m_parts.tmrAniRedEye->stop(); // closed while still rising, it stays closed
            m_parts.pnlRedEye->setTop(twips::fromPixelsY(m_parts.window->height()));
        },
        [this] {
            toolGreying::toolEnded(*m_parts.greyedByTool);
            for (asxToolButton* button : m_parts.toolButtons)
                if (button != m_parts.cmdTool1)
                    button->setEnabled(true);
            // As their keys follow them: Save and Print only with a photo (the panel also
            // closes on the way out without one), Print only with a printer.
            commandRights::showOnButtons(m_rights);
        },
        [this] { m_settings.chkLMButtons(); },
        [this] {
            for (const int index : kButtonsOnAtClose)
                m_parts.Toolbar1->setButtonEnabled(index, true);
        },
        [this] { m_photo.setRDMode(false); },
        [this] { m_parts.pnlRedEye->sldRD->setValue(kStartRadius); },
    });
}
