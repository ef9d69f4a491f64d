#pragma once

#include "canvas/tools/ToolEnding.h"
#include "effects/FloatingBarButtons.h"
#include "effects/previews/PreviewSet.h"
#include "effects/sfx/SpecialEffectTable.h"

#include <QMetaObject>
#include <QString>

#include <array>
#include <vector>

class EffectRunner;
class ImageSurface;
class MainSettings;
class PhotoDocument;
class QTimer;
class QWidget;
class SfxSettingsPanel;
class ToolPanels;
class asxPager;
class asxToolButton;
class asxToolbar;
struct SettingsHolders;

// What the special effects work with in the main window: the window, their button and bar
// (FT4 in hPager2, which lines up with FT1) with the twelve previews, the settings panel and
// the timer that slides it in, the canvas, the selection button that some effects light, and
// the holders (fixed or advanced effects, the perspective's angle).
struct SpecialEffectsParts {
    QWidget* window = nullptr;
    asxToolButton* cmdTool2 = nullptr;
    asxToolButton* cmdTool10 = nullptr;
    asxToolbar* FT1 = nullptr;
    asxToolbar* FT4 = nullptr;
    asxPager* hPager2 = nullptr;
    std::array<ImageSurface*, 12> picSFX{};
    ImageSurface* picCanvas = nullptr;
    SfxSettingsPanel* panelSFX = nullptr;
    QTimer* tmrAnimateSFX = nullptr;
    const SettingsHolders* holders = nullptr;
};

// The special-effects tool: its button opens the floating toolbar FT4 of twelve previews;
// a preview's button runs its effect at once with fixed values, or, with the advanced
// setting on, slides in the settings panel whose Apply runs it with the panel's values.
class SpecialEffects {
public:
    struct Areas {
        PhotoDocument& photo;
        ToolPanels& panels;
        MainSettings& settings;
        EffectRunner& runner;
    };

    // Connects the tool button, the toolbar and the panel's Apply and close buttons.
    SpecialEffects(const SpecialEffectsParts& parts, toolEnding::Parts ending, const Areas& areas);
    ~SpecialEffects();
    SpecialEffects(const SpecialEffects&) = delete;
    SpecialEffects& operator=(const SpecialEffects&) = delete;

    // Effect n (1 to 12) with fixed values, or with the settings panel's values. Basic
    // Perspective runs once in a run of the program.
    void ApplyBasicSFX(int n);
    void ApplyAdvancedSFX(int n);

    // The twelve previews on FT4, from the photo as it is now.
    void CreateThumbnailSFX();

    void cmdTool10_Click();
    // "keySFX1" to "keySFX12" (FloatingBarButtons): that effect is chosen; with the effect
    // setting "0" it runs at once, with "1" its settings panel slides in. Any other key
    // does nothing.
    void FT4_ButtonClick(int index, const QString& key);
    void cmdApplySFXNow_Click();
    // Parks the panel below the window and puts its sliders back to their start values;
    // also run by the arrow tool and the exit road. A failing step does not keep the next
    // from running.
    void cmdpnlSFXExit_Click();

    const SpecialEffectTable& table() const { return m_table; }

private:
    static bool isEffect(int n) { return n >= 1 && n <= SpecialEffect::kCount; }
    const SpecialEffect& effect(int n) const { return m_table[static_cast<std::size_t>(n - 1)]; }
    std::vector<FloatingBarButtons::Row> barRows();
    void choose(int n);

    SpecialEffectsParts m_parts;
    toolEnding::Parts m_ending;
    Areas m_areas;
    SpecialEffectTable m_table;
    PreviewSet m_previews;
    FloatingBarButtons m_bar;
    std::vector<QMetaObject::Connection> m_connections;
};
