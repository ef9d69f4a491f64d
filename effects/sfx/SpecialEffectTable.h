#pragma once

#include "effects/EffectMember.h"

#include <QImage>

#include <array>
#include <functional>
#include <optional>

struct MainForm;

// The twelve special effects as data: for each, the row run at once with fixed values
// (basic) and the row run from the settings panel with its values (advanced). The
// toolbar's previews run the basic rows' operations, so a preview always shows what its
// button does.
struct SpecialEffect {
    static constexpr int kCount = 12;

    int number = 0; // 1 to 12; its toolbar button is "keySFX<n>" at 2n - 1
    EffectMember basic;
    EffectMember advanced;
    bool choosingEnablesSelectionTool = false;
};

using SpecialEffectTable = std::array<SpecialEffect, SpecialEffect::kCount>;

// The rows read the settings panel of `form` when they run. `texture` gives the picture
// Texture lays over the photo.
SpecialEffectTable specialEffectTable(MainForm& form, std::function<const QImage&()> texture);
