#include "effects/Frames.h"

#include "canvas/PhotoDocument.h"
#include "effects/EffectRunner.h"
#include "effects/EffectToolButton.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/effects/EffectEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "effects/EffectFlags.h"
#include "shell/BusyGuard.h"
#include "shell/GuardedHandler.h"
#include "shell/design/BuiltArtwork.h"
#include "shell/ErrorTrap.h"
#include "shell/panels/ProgressPanel.h"
#include "shell/ToolPanels.h"

#include <QPixmap>
#include <QScopeGuard>
#include <QTimer>

namespace {

constexpr int kButtonPreviewSide = 120;

} // namespace

Frames::Frames(const FramesParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
               EffectRunner& runner)
    : m_parts(parts), m_ending(ending), m_photo(photo), m_panels(panels), m_runner(runner),
      m_bar(panels, photo, FloatingBarButtons::Progress::Shown, barRows())
{
    connectGuarded(m_parts.cmdTool7, &asxToolButton::Click, this, &Frames::cmdTool7_Click, m_parts.window);
    connectGuardedUntrapped(m_parts.FT5, &asxToolbar::ButtonClick, this, &Frames::FT5_ButtonClick);
    connectGuarded(m_parts.tmrLoadFX, &QTimer::timeout, this, &Frames::tmrLoadFX_Timer, m_parts.window);
}

EffectEngine& Frames::engine() { return m_runner.engine(); }

const QImage& Frames::PF(int frame)
{
    QImage& strip = m_strips.at(static_cast<std::size_t>(frame - 1));
    if (strip.isNull())
        strip = builtArtwork(QStringLiteral("frames/PF%1.png").arg(frame));
    return strip;
}

void Frames::cmdTool7_Click()
{
    if (!commandRights::mayActNow(m_ending.rights, commandRights::Command::FramesTool))
        return;
    ownEffectFlags().gShowProgress = false;
    // Frames never look at an armed selection: it stays armed for the next effect.
    effectToolButton::leaveOtherTools(m_ending, m_photo, m_panels, *m_parts.cmdTool7, *m_parts.hPager1);
    CreateFrameThumbnails();
    // The bar lies in its pager, and the pager is what shows and hides it. The frames open
    // where the selection shapes do.
    m_parts.FT5->setVisible(true);
    m_parts.hPager1->setLeft(m_parts.FT1->Left());
    m_parts.hPager1->setVisible(m_parts.hPager1->isHidden());
    m_parts.hPager1->raise();
}

std::vector<FloatingBarButtons::Row> Frames::barRows()
{
    std::vector<FloatingBarButtons::Row> rows;
    for (int frame = 1; frame <= kFrameCount; ++frame)
        rows.push_back({QStringLiteral("keyFrame%1").arg(frame), [this, frame] { fFramePicture(frame); }});
    return rows;
}

void Frames::FT5_ButtonClick(int /*index*/, const QString& key) { m_bar.click(key); }

void Frames::fFramePicture(int frame)
{
    BusyGuard guard;
    if (!guard)
        return; // another edit is under way
    // A failure between two progress reports must not leave the panel up.
    const auto hidePanel = qScopeGuard([this] { m_parts.pnlProgress->hide(); });
    trapErrors(m_parts.window, [&] { layFrame(frame); });
}

// The frame goes on a working copy of the photo without frame; the canvas gets that copy
// back also when the engine refuses, so a frame shown before always disappears.
void Frames::layFrame(int frame)
{
    ImageSurface& canvas = *m_parts.picCanvas;
    ImageSurface& working = *m_parts.picFrame1;
    const int width = canvas.ImageWidth();
    const int height = canvas.ImageHeight();
    working.setPicture(m_parts.picThumb->Picture());
    // The copy without frame has the canvas's size after every edit that refreshes it; if
    // one did not, the frame must still fit the photo as it is now, so the copy is brought
    // to the canvas's size before the engine takes it.
    if (working.ImageWidth() != width || working.ImageHeight() != height)
        working.ResizeImage(width, height);
    EffectEngine& pixTwix = engine();
    pixTwix.setPicture(working.Picture());
    pixTwix.setOverlayPicture(PF(frame));
    const bool done = m_runner.runMakingRoom([&] { return pixTwix.ApplyFrame(false); });
    if (!done && pixTwix.lackedMemory()) {
        // The child has been told; the photo stays as it was, its frame included.
        pixTwix.setPicture(QImage());
        working.ClearImage();
        return;
    }
    canvas.SaveUndoPoint(); // still the photo from before the frame
    if (done)
        working.setPicture(pixTwix.Picture());
    canvas.setPicture(working.Picture());
    // Nothing reads the working copy again; kept, it would hold a full-size picture
    // once the canvas moves on.
    working.ClearImage();
    m_photo.ResizePicCanvas();
    photoChanges::markEdited();
}

void Frames::CreateFrameThumbnails() {}

void Frames::fFrameThumbnail(int frame)
{
    trapErrors(m_parts.window, [&] {
        ImageSurface& working = *m_parts.picFrame1;
        m_panels.HideFloatingToolbars();
        working.setPicture(m_parts.pic2nd->Picture());
        EffectEngine& pixTwix = engine();
        pixTwix.setPicture(working.Picture());
        pixTwix.setOverlayPicture(PF(frame));
        if (pixTwix.ApplyFrame(false))
            working.setPicture(pixTwix.Picture());
        if (working.ImageHeight() <= working.ImageWidth())
            working.ResizeImage(kButtonPreviewSide, 0);
        else
            working.ResizeImage(0, kButtonPreviewSide);
        m_parts.FT5->setButtonPicture(buttonOf(frame), QIcon(QPixmap::fromImage(working.Picture())));
    });
}

void Frames::SetupFoto4FX()
{
    ownEffectFlags().gShowProgress = true;
    ownEffectFlags().gFXReady = true;
    m_parts.picBuffer->setPicture(m_parts.picCanvas->Picture());
    for (const std::function<void()>& build : {m_previewSets.CreateThumbnailSFX, m_previewSets.CreateCMSFX,
                                               m_previewSets.CreateTHMRorationSFX, m_previewSets.CreateBCSSFX})
        if (build)
            build();
    CreateFrameThumbnails();
}

void Frames::tmrLoadFX_Timer()
{
    // One shot also when the set-up fails: a failing timer must not fail again every tick.
    const auto stopTimer = qScopeGuard([this] { m_parts.tmrLoadFX->stop(); });
    SetupFoto4FX();
}
