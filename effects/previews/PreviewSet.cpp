#include "effects/previews/PreviewSet.h"

#include "platform/controls/asxToolbar.h"
#include "platform/effects/EffectEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "effects/EffectFlags.h"
#include "shell/BusyGuard.h"

#include <QIcon>
#include <QPixmap>
#include <QScopeGuard>

PreviewSet::PreviewSet(asxToolbar& toolbar, std::vector<PreviewMember> members)
    : m_toolbar(toolbar), m_members(std::move(members))
{
}

bool PreviewSet::build(const ImageSurface& canvas, EffectEngine& engine, const QImage& texture) const
{
    if (m_members.empty())
        return true;
    BusyGuard guard;
    if (!guard)
        return false;
    EffectFlags& g = ownEffectFlags();
    const bool showProgressBefore = g.gShowProgress;
    g.gShowProgress = false;
    const auto giveBack = qScopeGuard([&g, showProgressBefore] { g.gShowProgress = showProgressBefore; });

    seedSurfaces(canvas);
    for (const PreviewMember& member : m_members)
        runMember(member, engine, texture);
    return true;
}

// One reduction of the photo for the whole set; every member starts from that copy.
void PreviewSet::seedSurfaces(const ImageSurface& canvas) const
{
    ImageSurface& first = *m_members.front().surface;
    first.ClearImage();
    first.setReducedPicture(canvas.Picture(), kPreviewSide);

    const QImage reduced = first.Picture();
    for (auto member = m_members.begin() + 1; member != m_members.end(); ++member) {
        member->surface->ClearImage();
        member->surface->setPicture(reduced);
    }
}

void PreviewSet::runMember(const PreviewMember& member, EffectEngine& engine, const QImage& texture) const
{
    engine.setPicture(member.surface->Picture());
    if (member.overlaysTexture)
        engine.setOverlayPicture(texture);
    engine.ResetRegion();
    // The engine works off the window's thread, which meanwhile runs its events except
    // input: the window repaints and its timers tick between two previews.
    const bool done = member.operation(engine, false);
    // A refused run leaves the plain small copy on the button.
    if (done)
        member.surface->setPicture(engine.Picture());
    m_toolbar.setButtonPicture(member.buttonIndex, QIcon(QPixmap::fromImage(member.surface->Picture())));
}
