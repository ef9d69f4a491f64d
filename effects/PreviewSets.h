#pragma once

#include "effects/EffectMember.h"

#include <initializer_list>

class ImageSurface;
class asxToolbar;
struct MainForm;

// One button of a floating toolbar that shows an effect on a small copy of the photo.
struct PreviewSlot {
    ImageSurface* surface;     // the preview's own buffer
    EngineOperation operation; // run on the whole copy (RegionOnly False)
    int buttonIndex;           // the toolbar button that shows it
};

// Builds a toolbar's previews from one 120-pixel copy of the canvas picture, in slot order;
// the photo, its history, picThumb and the modified flag are not touched.
void buildPreviewSet(MainForm& form, EffectEngine& engine, asxToolbar& toolbar,
                     std::initializer_list<PreviewSlot> members);
