#pragma once

#include <QtGlobal>

// What the effects area has chosen and done. It changes only in effects/; the areas above
// read it through effectFlags(). Kept for the whole run, like the choices it remembers: a
// perspective done once stays done.
struct EffectFlags {
    qint16 gCurrentSFX = 0; // the special effect last chosen, 1 to 12
    bool gAdvancedSFXApplied = false;
    qint16 gBCSKind = 1; // 1 brightness, 2 contrast, 3 saturation
    qint16 gReflectDir = 1;
    qint16 gTextureTiled = 0;
    // The effect about to run shows the progress panel: a click on a bar's button says so,
    // a tool button opening its bar and the previews it builds say not.
    bool gShowProgress = false;
    bool gPerspectiveDone = false;
    bool gFXReady = false;
};

const EffectFlags& effectFlags();
// For the effects area's own code only.
EffectFlags& ownEffectFlags();

namespace effectChoices {
// A fresh main window: the texture stretched, brightness first, the first reflection.
void resetForNewWindow();
} // namespace effectChoices
