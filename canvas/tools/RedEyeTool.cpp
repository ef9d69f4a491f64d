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
#include "shell/MainSettings.h"
#include "shell/ToolPanels.h"
#include "shell/panels/CircleShape.h"
#include "shell/panels/PictureBox.h"

#include <QTimer>

namespace {

constexpr int kStartRadius = 10;
constexpr float kTwipsPerRadiusPixel = 20;
// The main toolbar's separators after the e-mail and the paste buttons: the first is grey
// while the tool is on, and its close lights both. The buttons are commands: they follow
// what the tool holds.
constexpr int kSeparatorAfterEmail = 16;
constexpr int kSeparatorAfterPaste = 19;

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
    if (!commandRights::mayActNow(m_rights, commandRights::Command::RedEyeTool))
        return;
    toolEnding::endOtherTools(m_ending, m_photo, toolEnding::ToolButton::RedEye);
    m_photo.setRDMode(true);
    m_panels.latchTool(*m_parts.cmdTool6);
    // Held while the tool is on, by every road (buttons, keys, timers): a new photo, a
    // print or a scan would take the photo away under the open panel while red-eye stays
    // on. Only the arrow tool stays usable: it is the other way out of red-eye mode.
    commandRights::toolHolds(m_rights, commandRights::HoldingTool::RedEye);
    m_parts.Toolbar1->setButtonEnabled(kSeparatorAfterEmail, false);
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
            commandRights::toolEnded(m_rights);
            commandRights::showOnToolButtons(m_rights);
            // As their keys follow them: Save and Print only with a photo (the panel also
            // closes on the way out without one), Print only with a printer, Paste only
            // with a picture on the clipboard.
            commandRights::showOnButtons(m_rights);
        },
        [this] { m_settings.chkLMButtons(); },
        [this] {
            for (const int index : {kSeparatorAfterEmail, kSeparatorAfterPaste})
                m_parts.Toolbar1->setButtonEnabled(index, true);
        },
        [this] { m_photo.setRDMode(false); },
        [this] { m_parts.pnlRedEye->sldRD->setValue(kStartRadius); },
    });
}
