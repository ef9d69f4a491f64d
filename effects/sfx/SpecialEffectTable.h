#pragma once

#include "canvas/tools/ToolEnding.h"
#include "effects/EffectMember.h"

#include <QImage>

#include <array>
#include <functional>
#include <optional>

class SfxSettingsPanel;
class asxToolButton;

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

// What the rows read and change in the main window when they run: the settings panel, the
// perspective's angle as the settings file holds it, the selection button that choosing some
// effects lights, and the tools' ending, whose dropped selection follows a whole-photo effect.
struct SpecialEffectTableParts {
    SfxSettingsPanel* panelSFX = nullptr;
    const QString* txtAngle = nullptr;
    asxToolButton* cmdTool2 = nullptr;
    toolEnding::Parts ending;
};

// `texture` gives the picture Texture lays over the photo.
SpecialEffectTable specialEffectTable(const SpecialEffectTableParts& parts, std::function<const QImage&()> texture);
