#include "effects/Rotation.h"

#include "canvas/CanvasBackground.h"
#include "canvas/PhotoDocument.h"
#include "canvas/tools/ToolEnding.h"
#include "effects/EffectRunner.h"
#include "effects/previews/PreviewSet.h"
#include "platform/units/Colour.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/effects/EffectEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/MouseModes.h"
#include "shell/CommandRights.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/PanelFlags.h"
#include "shell/GuardedHandler.h"
#include "shell/SettingsHolders.h"
#include "shell/ToolPanels.h"

namespace {
constexpr ColourValue kWhite = 0x00FFFFFF;
} // namespace

Rotation::Rotation(const RotationParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
                   CanvasBackground& background, EffectRunner& runner)
    : m_parts(parts), m_ending(ending), m_photo(photo), m_panels(panels), m_background(background), m_runner(runner),
      // A turn from the bar shows no progress panel: the tool button opening the bar turned it off.
      m_bar(panels, photo, FloatingBarButtons::Progress::NotShown, barRows()),
      m_rotate90(quarterTurn("RotatePic90", &EffectEngine::Rotate90)),
      m_rotate180(quarterTurn("RotatePic180", &EffectEngine::Rotate180)),
      m_rotate270(quarterTurn("RotatePic270", &EffectEngine::Rotate270))
{
    // The tool, its bar and the turns set no trap of their own: a failure shows "Error" here.
    connectGuarded(m_parts.cmdTool5, &asxToolButton::Click, this, &Rotation::cmdTool5_Click, m_parts.window);
    connectGuarded(m_parts.FT2, &asxToolbar::ButtonClick, this, &Rotation::FT2_ButtonClick, m_parts.window);
}

// A turn changes the whole photo and its size: the canvas fits the new size, the status
// line shows it, and the copy frames start from is the turned photo.
EffectMember Rotation::quarterTurn(const char* name, bool (EffectEngine::*turn)())
{
    return EffectMember{
        .name = name,
        .trapsErrors = false,
        .operation = [turn](EffectEngine& engine, bool) { return (engine.*turn)(); },
        .followsSelection = false,
        .dropsSelection = false,
        .extras =
            [this] {
                m_parts.pic2nd->setPicture(m_parts.picThumb->Picture());
                m_photo.ResizePicCanvas();
                m_photo.ShowPhotoSizeInStatusBar();
            },
    };
}

void Rotation::cmdTool5_Click()
{
    if (!commandRights::mayActNow(m_ending.rights, commandRights::Command::RotationTool))
        return;
    m_panels.latchTool(*m_parts.cmdTool5);
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
    ownEffectFlags().gShowProgress = false;
    // Turns are for the whole photo: no selection survives the tool.
    toolEnding::endOtherTools(m_ending, m_photo, toolEnding::ToolButton::Rotation);
    CreateTHMRorationSFX();
    m_panels.hideFloatingToolbarsExcept(*m_parts.FT2);
    m_parts.FT2->RefreshBar();
    m_parts.FT2->setVisible(m_parts.FT2->isHidden());
    m_parts.FT2->raise();
}

std::vector<FloatingBarButtons::Row> Rotation::barRows()
{
    return {{"keyRotate1", [this] { RotatePic90(); }},
            {"keyRotate2", [this] { RotatePic180(); }},
            {"keyRotate3", [this] { RotatePic270(); }},
            {"keyRotate4", [this] { StartFreeRotation(); }}};
}

void Rotation::FT2_ButtonClick(int /*index*/, const QString& key) { m_bar.click(key); }

void Rotation::StartFreeRotation()
{
    m_photo.setRDMode(false);
    toolModes::startFreeRotation();
    if (m_parts.holders->txtGrid == QLatin1String("1"))
        m_background.DrawGrid();
    m_parts.picCanvas->SaveUndoPoint(); // one Undo brings back the photo from before all the turns
    m_parts.picCanvas->setMouseMode(mouseMode::kRotationHandles);
    // The corners a turn uncovers are white, on the photo and on its copies.
    for (ImageSurface* surface : {m_parts.picCanvas, m_parts.picThumb, m_parts.pic2nd}) {
        surface->setBackColor(kWhite);
        surface->setTransparentColor(kWhite);
    }
    m_panels.HideFloatingToolbars();
    commandRights::toolHolds(m_ending.rights, commandRights::HoldingTool::FreeRotation);
}

void Rotation::CreateTHMRorationSFX()
{
    const PreviewSet set(*m_parts.FT2,
                         {{m_parts.picR1, 1, m_rotate90.operation},
                          {m_parts.picR2, 3, m_rotate180.operation},
                          {m_parts.picR3, 5, m_rotate270.operation}});
    set.build(*m_parts.picCanvas, m_runner.engine(), QImage()); // no member lays the texture over
}

void Rotation::RotatePic90() { m_runner.run(m_rotate90); }
void Rotation::RotatePic180() { m_runner.run(m_rotate180); }
void Rotation::RotatePic270() { m_runner.run(m_rotate270); }
