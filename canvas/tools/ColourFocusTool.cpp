#include "canvas/tools/ColourFocusTool.h"

#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasMouseRules.h"
#include "canvas/tools/CanvasPointers.h"
#include "canvas/tools/ToolEnding.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "platform/units/Twips.h"
#include "platform/threads/WorkOffUiThread.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/cpvSlider.h"
#include "platform/image/pixels/ColourFocus.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/PanelFlags.h"
#include "shell/BusyGuard.h"
#include "shell/ErrorTrap.h"
#include "shell/GuardedHandler.h"
#include "shell/MainSettings.h"
#include "shell/ToolPanels.h"
#include "shell/panels/PictureBox.h"
#include "shell/panels/ProgressPanel.h"

#include <QTimer>

#include <exception>

namespace {

constexpr int kStartStrength = 30;
constexpr ColourValue kWhite = 0x00FFFFFF;

} // namespace

ColourFocusTool::ColourFocusTool(const ColourFocusToolParts& parts, toolEnding::Parts ending, PhotoDocument& photo,
                                 ToolPanels& panels, MainSettings& settings)
    : m_parts(parts), m_ending(ending), m_photo(photo), m_panels(panels), m_settings(settings)
{
    connectGuarded(m_parts.cmdTool11, &asxToolButton::Click, this, &ColourFocusTool::cmdTool11_Click, m_parts.window);
    connectGuarded(m_parts.pnlBrio->cmdApplyColourFocus, &asxToolButton::Click, this,
                   &ColourFocusTool::cmdApplyColourFocus_Click, m_parts.window);
    connectGuarded(m_parts.pnlBrio->cmdExitBrio, &asxToolButton::Click, this, &ColourFocusTool::cmdExitBrio_Click,
                   m_parts.window);
}

void ColourFocusTool::cmdTool11_Click()
{
    if (!commandRights::mayActNow(m_ending.rights, commandRights::Command::ColourFocusTool))
        return;
    toolEnding::endOtherTools(m_ending, m_photo, toolEnding::ToolButton::ColourFocus);
    ownToolFlags().gColourPickMode = true;
    m_photo.ColorPickerMode();
    m_panels.latchTool(*m_parts.cmdTool11);
    commandRights::toolHolds(m_ending.rights, commandRights::HoldingTool::ColourFocus);
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
    m_panels.HideFloatingToolbars();
    m_parts.tmrAnimateBrio->start();
}

bool ColourFocusTool::similarclr(ColourValue c1, ColourValue c2) const
{
    return colourFocus::similar(c1, c2, m_parts.pnlBrio->sldCFocus->Value());
}

void ColourFocusTool::showProgress(int percent)
{
    m_parts.pnlProgress->setVisible(true);
    m_parts.pnlProgress->pBar1->setValue(percent);
    m_parts.pnlProgress->raise();
}

void ColourFocusTool::cmdApplyColourFocus_Click()
{
    // The panel opens only with a photo; a photo closed meanwhile has nothing to focus.
    if (!photoFlags().gPhotoLoaded)
        return;
    BusyGuard guard;
    if (!guard)
        return;
    ColourFocusPanel& panel = *m_parts.pnlBrio;
    ImageSurface& canvas = *m_parts.picCanvas;
    // One strength for the whole photo: a slider moved while the work runs changes nothing.
    const int strength = panel.sldCFocus->Value();
    panel.cmdApplyColourFocus->setEnabled(false);
    panel.sldCFocus->setEnabled(false);
    m_parts.picCust_RX->setPicture(canvas.Picture());

    // A focus that cannot be made (no memory for the result) changes nothing, not even the
    // history; the tool closes all the same, and only then does the child hear why.
    bool changed = false;
    std::exception_ptr failure;
    try {
        showProgress(0);
        // Made off the window's thread, which shows the progress meanwhile; the photo
        // changes only once it is made, and its undo point is kept only then.
        const QImage focused = runShowingProgress<QImage>(
            [colours = m_parts.picCust_RX->Picture(), picked = mPickedColour,
             strength](std::stop_token, const std::function<void(int)>& progress) {
                return colourFocus::focused(colours, picked, strength, progress);
            },
            [this](int percent) { showProgress(percent); });
        canvas.SaveUndoPoint();
        canvas.setPicture(focused);
        changed = true;
    } catch (...) {
        failure = std::current_exception();
    }
    runEachStep({
        [this] { m_parts.pnlProgress->setVisible(false); },
        // The copy is done with: its memory goes back (the undo point keeps the colours).
        [this] { m_parts.picCust_RX->ClearImage(); },
        [&canvas] { canvas.Refresh(); },
        [this, &canvas] { m_parts.picThumb->setPicture(canvas.Picture()); },
        [this, changed] {
            if (changed)
                m_photo.announcePictureChanged();
        },
        [&panel] {
            panel.cmdApplyColourFocus->setEnabled(true);
            panel.sldCFocus->setEnabled(true);
        },
        [changed] {
            if (changed)
                ownPhotoFlags().gPhotoModified = true;
        },
        [this] { CloseColourFocus(); },
    });
    if (failure)
        trapErrors(m_parts.window, [&] { std::rethrow_exception(failure); });
}

void ColourFocusTool::CloseColourFocus()
{
    ownToolFlags().gColourPickMode = false;
    m_photo.ColorPickerMode();
    ownToolFlags().gSelectActive = false;
    m_panels.HideFloatingToolbars();
    // Parked below the window's inside, where its slide-in starts.
    m_parts.pnlBrio->setTop(twips::fromPixelsY(m_parts.window->height()));
    m_parts.tmrAnimateBrio->stop(); // closed while still rising, it stays closed
    m_parts.pnlBrio->picTarget2->setBackColor(kWhite);
    commandRights::toolLetsGo(m_ending.rights);
}

void ColourFocusTool::cmdExitBrio_Click()
{
    CloseColourFocus();
    m_settings.chkLMButtons();
    canvasPointers::give(*m_parts.picCanvas, *m_parts.picTarget, canvasMouseRules::kCrop);
    m_parts.pnlBrio->sldCFocus->setValue(kStartStrength);
}
