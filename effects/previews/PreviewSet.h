#pragma once

#include "effects/EffectMember.h"

#include <QImage>

#include <vector>

class EffectEngine;
class ImageSurface;
class asxToolbar;

// The pictures on a floating effect toolbar: each button shows the photo with its own
// choice already applied. All of them start from one small copy of the photo, reduced once
// per build to 120 pixels on its longer side, so a 24-megapixel photo costs one reduction
// and a few tiny engine runs, not a full-size run per button.
//
// A build only reads the photo: the canvas picture, its undo history, its selection,
// picThumb and gPhotoModified stay as they were. It holds the busy guard (so no click can
// start an edit that would share the engine between two pictures) and gShowProgress down (so the
// progress panel stays hidden); both are given back afterwards.
//
// Use, from a tool button's click, before the toolbar is shown or hidden:
//
//   const PreviewSet set(*w.FT3, {{w.picCM1, 1, greyscale},   // surface, button, operation
//                                 {w.picCM2, 3, sepia}});
//   set.build(*w.picCanvas, effects.PixTwix1(), effects.runner().picTexture());
//
// The operation is the same EngineOperation an effect row runs, called on the whole small
// copy (RegionOnly false), so a preview always shows what its button does. An error of
// the surfaces or the engine ends the build where it happened and is thrown on; buttons
// not reached keep their earlier pictures.
struct PreviewMember {
    ImageSurface* surface = nullptr; // this preview's buffer, emptied on every build
    int buttonIndex = 0;             // the button on the toolbar that shows it
    EngineOperation operation;
    bool overlaysTexture = false; // the texture picture is laid over the copy first
};

class PreviewSet {
public:
    static constexpr int kPreviewSide = 120;

    PreviewSet(asxToolbar& toolbar, std::vector<PreviewMember> members);

    // Builds every member in order; each button changes right after its own engine run.
    // Returns false, building nothing, while other work holds the busy guard.
    bool build(const ImageSurface& canvas, EffectEngine& engine, const QImage& texture) const;

private:
    void seedSurfaces(const ImageSurface& canvas) const;
    void runMember(const PreviewMember& member, EffectEngine& engine, const QImage& texture) const;

    asxToolbar& m_toolbar;
    std::vector<PreviewMember> m_members;
};
