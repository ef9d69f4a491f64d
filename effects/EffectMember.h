#pragma once

#include "effects/EffectFlags.h"

#include <functional>
#include <optional>

class EffectEngine;
struct EffectFlags;

// One engine operation with its values. Values taken from sliders or settings are read
// inside the call, so an effect always uses what the controls show when it runs.
using EngineOperation = std::function<bool(EffectEngine& engine, bool regionOnly)>;

// The freehand (lasso) form of an effect: the operation runs on the whole picture and the
// result is merged into the photo through the outline, so only the inside changes.
struct LassoVariant {
    const char* name;
    bool overlaysTexture = false; // the texture picture is laid over the engine's picture first
    EngineOperation operation;    // always run with RegionOnly False
};

// One effect or adjustment of the main window, as data for the effect runner. The family
// tables hold one row per member; the member's public procedure runs its row.
struct EffectMember {
    const char* name;
    // Whether failures are shown in the "Error" box here; a member without it lets them go
    // to whoever started it.
    bool trapsErrors = true;
    // Flags the member sets before anything else (for example gAdvancedSFXApplied).
    std::function<void(EffectFlags&)> setFlags = {};
    EngineOperation operation = {};
    // Taken instead of a region when a freehand outline is armed; none: that case runs no
    // effect and only drops the selection. A value, so a copied row carries its own.
    std::optional<LassoVariant> lasso = std::nullopt;
    // False for members that always change the whole picture (tiles, rotations, frames).
    bool followsSelection = true;
    bool refreshesSmallCopy = false; // CreateDummyPicture after the effect
    bool dropsSelection = true;      // a few toolbar steps keep a freehand tool armed
    // Statements after the modified flag.
    std::function<void()> extras = {};
    // With refreshesSmallCopy: only after a whole-picture run, not after a selection.
    bool smallCopyOnWholePictureOnly = false;
};
