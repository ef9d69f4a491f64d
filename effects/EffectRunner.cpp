#include "effects/EffectRunner.h"

#include "canvas/tools/CanvasSelection.h"
#include "effects/EffectMember.h"
#include "platform/AppError.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/effects/EffectEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/document/UndoHistory.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/BusyGuard.h"
#include "shell/ErrorTrap.h"
#include "shell/basMisc.h"
#include "shell/design/BuiltArtwork.h"
#include "shell/panels/ProgressPanel.h"
#include "platform/controls/ProgressBarXP.h"

#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

namespace {

// Selection edges are 32-bit sums; one that does not fit is an error, as it always was.
qint32 edge(qint32 start, qint32 extent)
{
    qint32 sum = 0;
    if (__builtin_add_overflow(start, extent, &sum))
        throw AppError(ErrorNumber::Overflow, QStringLiteral("Overflow"));
    return sum;
}

constexpr int kSmallCopySide = 480;

} // namespace

EffectRunner::EffectRunner(const EffectRunnerParts& parts, CanvasSelection& selection, EffectEngine& engine)
    : m_parts(parts), m_selection(selection), m_engine(engine)
{
    connect(&m_engine, &EffectEngine::Progress, this, &EffectRunner::PixTwix1_Progress);
}

void EffectRunner::run(const EffectMember& member)
{
    if (!commandRights::mayActNow(m_parts.rights, commandRights::Command::Effect))
        return;
    BusyGuard guard;
    if (!guard)
        return; // another edit is under way; this click must not start a second one
    // The engine ends its reports with 100, but a failure between reports must not leave the
    // panel up (the toolbar timer would then keep every toolbar disabled).
    const auto hidePanel = qScopeGuard([this] { m_parts.pnlProgress->hide(); });
    if (member.trapsErrors)
        trapErrors(m_parts.window, [&] { runSteps(member); });
    else
        runSteps(member);
}

void EffectRunner::runSteps(const EffectMember& member)
{
    if (member.setFlags)
        member.setFlags(ownEffectFlags());

    m_engine.setPicture(m_parts.picCanvas->Picture());
    m_engine.ResetRegion();

    const bool selectionRoad = member.followsSelection && toolFlags().gSelectActive;
    if (selectionRoad) {
        bool handedToLasso = false;
        if (!buildRegion(member, handedToLasso))
            return; // the tip asks for a selection, or a lasso short of memory keeps it: it stays armed
        if (handedToLasso) {
            if (member.dropsSelection && toolFlags().gSelectActive)
                m_selection.drop();
            return;
        }
    }

    // The engine works off the window's thread; the window repaints and shows the
    // progress meanwhile, and nothing below runs before the work has ended.
    const bool done = runMakingRoom([&] { return member.operation(m_engine, selectionRoad); });

    // Without the memory to run, the effect changed nothing: no step to undo, nothing to
    // save, and the selection stays for another try.
    if (!done && m_engine.lackedMemory()) {
        m_engine.setPicture(QImage());
        return;
    }
    m_parts.picCanvas->SaveUndoPoint(); // still the photo from before the effect
    if (done)
        m_parts.picCanvas->setPicture(m_engine.Picture());
    // The engine's copy is read by no one now; a picture it kept would hold memory until
    // the next effect.
    m_engine.setPicture(QImage());
    if (selectionRoad)
        m_parts.picCanvas->LimitNewestUndoPointToChange();

    m_parts.picThumb->setPicture(m_parts.picCanvas->Picture());
    if (member.refreshesSmallCopy && !(member.smallCopyOnWholePictureOnly && selectionRoad))
        CreateDummyPicture();
    photoChanges::markEdited();
    if (member.extras)
        member.extras();

    if (member.dropsSelection && toolFlags().gSelectActive)
        m_selection.drop();
}

// Limits the engine to the armed selection. Returns false when nothing else is to happen:
// the selection has no width (the tip is shown), or the freehand form of the effect could
// not get memory (the outline stays for another try). Sets `handedToLasso` when a freehand
// outline took the effect over, or when there was nothing to run for the armed shape.
bool EffectRunner::buildRegion(const EffectMember& member, bool& handedToLasso)
{
    int left = 0, top = 0, width = 0, height = 0;
    m_parts.picCanvas->GetSelection(left, top, width, height);
    m_selection.mSelRect = {left, top, edge(left, width), edge(top, height)};
    m_engine.ResetRegion();

    switch (m_selection.shape()) {
    case CanvasSelection::kRectangle: {
        const std::array<qint32, 4>& r = m_selection.mSelRect;
        m_engine.SetRectRegion(r[0], r[1], r[2], r[3]);
        break;
    }
    case CanvasSelection::kEllipse: {
        // The box the outline shows, whichever way the drag went.
        const std::array<int, 4> corners = m_selection.corners();
        m_engine.SetEllipseRegion(corners[0], corners[1], corners[2], corners[3]);
        break;
    }
    case CanvasSelection::kLasso:
        if (member.lasso && !runLassoVariant(*member.lasso))
            return false;
        handedToLasso = true;
        return true;
    default:
        handedToLasso = true;
        return true;
    }

    if (width == 0) {
        m_selection.showTip();
        return false;
    }
    return true;
}

bool EffectRunner::runLassoVariant(const LassoVariant& variant)
{
    m_engine.setPicture(m_parts.picCanvas->Picture());
    if (variant.overlaysTexture)
        m_engine.setOverlayPicture(picTexture());
    const bool done = runMakingRoom([&] { return variant.operation(m_engine, false); });

    if (done)
        m_parts.picLasso->setPicture(m_engine.Picture());
    // As on the other roads, the engine's copies are read by no one now, done or refused.
    m_engine.setPicture(QImage());
    m_engine.setOverlayPicture(QImage());
    // Without the memory to run, nothing changed: the outline stays for another try.
    if (!done && m_engine.lackedMemory())
        return false;
    m_parts.picCanvas->SaveUndoPoint();
    if (done) {
        m_parts.picCanvas->MergeSelectionImage(m_parts.picLasso->ImageHandle(), 32, 0, 0, 100);
        m_parts.picLasso->ClearImage();
        m_parts.picCanvas->ClearFreehandSelection();
        m_parts.picCanvas->LimitNewestUndoPointToChange();
    }
    m_parts.picThumb->setPicture(m_parts.picCanvas->Picture());
    CreateDummyPicture();
    photoChanges::markEdited();
    m_parts.picCanvas->setMousePointer(ImageView::kDefaultPointer);
    return true;
}

bool EffectRunner::runMakingRoom(const std::function<bool()>& operation)
{
    UndoHistory& history = m_parts.picCanvas->history();
    bool done = operation();
    while (!done && m_engine.lackedMemory() && history.giveUpOldSteps())
        done = operation();
    if (!done && m_engine.lackedMemory())
        tellNoMemory();
    return done;
}

void EffectRunner::tellNoMemory()
{
    m_parts.pnlProgress->hide(); // the message is the last word, not a bar at 100
    MessageBox::show(m_parts.window, ReadLanguageText(QString::fromLatin1(kNoMemorySection), QString::fromLatin1(kNoMemory)),
                     QStringLiteral(" "), MessageBox::Icon::Exclamation);
}

void EffectRunner::PixTwix1_Progress(int percent)
{
    if (!effectFlags().gShowProgress)
        return;
    if (percent < 100) {
        m_parts.pnlProgress->show();
        m_parts.pnlProgress->pBar1->setValue(percent);
        m_parts.pnlProgress->raise();
        if (!m_parts.tmrTBHandler->isActive())
            m_parts.tmrTBHandler->start();
    } else {
        m_parts.pnlProgress->hide();
    }
}

void EffectRunner::CreateDummyPicture()
{
    for (ImageSurface* preview : {m_parts.picCM1, m_parts.picCM2, m_parts.picCM3, m_parts.picCM4})
        preview->ClearImage();
    m_parts.pic2nd->setReducedPicture(m_parts.picCanvas->Picture(), kSmallCopySide);
}

const QImage& EffectRunner::picTexture()
{
    if (m_texture.isNull())
        m_texture = builtArtwork(QStringLiteral("effects/Texture.png"));
    return m_texture;
}
