/*
 * Keeps one EffectFlags for the whole run: writable by the effects area, read-only through
 * effectFlags().
 */
#include "effects/EffectFlags.h"

EffectFlags& ownEffectFlags()
{
    // A function-local static, so it is built on first use whichever caller comes first.
    static EffectFlags flags;
    return flags;
}

const EffectFlags& effectFlags() { return ownEffectFlags(); }

void effectChoices::resetForNewWindow()
{
    EffectFlags& g = ownEffectFlags();
    g.gTextureTiled = 0;
    g.gBCSKind = 1;
    g.gReflectDir = 1;
}
