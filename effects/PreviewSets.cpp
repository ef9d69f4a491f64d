/*
 * Builds a toolbar's effect previews. The canvas picture is copied and scaled once, and every
 * slot's buffer shares that copy. Each slot's operation then runs on its own buffer through the
 * shared engine, and the result becomes that slot's button picture.
 */
#include "effects/PreviewSets.h"

#include "platform/controls/asxToolbar.h"
#include "platform/effects/EffectEngine.h"
#include "platform/image/ImageSurface.h"
#include "shell/BusyGuard.h"
#include "shell/MainForm.h"

#include <QPixmap>

namespace {
constexpr int kPreviewSide = 120;
} // namespace

void buildPreviewSet(MainForm& form, EffectEngine& engine, asxToolbar& toolbar,
                     std::initializer_list<PreviewSlot> members)
{
    if (members.size() == 0)
        return;
    const int width = form.picCanvas->ImageWidth();
    const int height = form.picCanvas->ImageHeight();
    ImageSurface* first = members.begin()->surface;
    first->ClearImage();
    first->setPicture(form.picCanvas->Picture());
    // A landscape or square photo gets 120 pixels of width and a portrait one 120 of height; the 0
    // leaves the other side to ResizeImage.
    if (height <= width)
        first->ResizeImage(kPreviewSide, 0);
    else
        first->ResizeImage(0, kPreviewSide);
    for (auto slot = members.begin() + 1; slot != members.end(); ++slot) {
        slot->surface->ClearImage();
        slot->surface->setPicture(first->Picture());
    }
    for (const PreviewSlot& slot : members) {
        engine.setPicture(slot.surface->Picture());
        engine.ResetRegion();
        const bool done = slot.operation(engine, false);
        BusyGuard::processNonInputEvents();
        // A refused operation leaves the plain scaled copy in the buffer, and that copy still
        // becomes the button's picture.
        if (done)
            slot.surface->setPicture(engine.Picture());
        toolbar.setButtonPicture(slot.buttonIndex, QIcon(QPixmap::fromImage(slot.surface->Picture())));
    }
}
