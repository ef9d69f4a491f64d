#pragma once

#include "canvas/tools/ToolEnding.h"
#include "effects/EffectMember.h"
#include "effects/FloatingBarButtons.h"
#include "effects/previews/PreviewSet.h"

#include <QObject>
#include <QString>

#include <array>

class Effects;
class PhotoDocument;
class ToolPanels;
class cpvSlider;
class ColourManagerPanel;
class ImageSurface;
class QTimer;
class QWidget;
class asxToolButton;
class asxToolbar;
struct SettingsHolders;

// What the adjustments work with in the main window: the window, their button and bar with
// its three previews, the photo, the adjust panel and its slide-in timer, and the holders
// (whether the panel or the bar's quick steps are used).
struct AdjustmentsParts {
    QWidget* window = nullptr;
    asxToolButton* cmdTool9 = nullptr;
    asxToolbar* FT6 = nullptr;
    ImageSurface* picBCS1 = nullptr;
    ImageSurface* picBCS2 = nullptr;
    ImageSurface* picBCS3 = nullptr;
    ImageSurface* picCanvas = nullptr;
    ColourManagerPanel* pnlColmgr = nullptr;
    QTimer* tmrAniAdjust = nullptr;
    const SettingsHolders* holders = nullptr;
};

// Brightness, contrast and saturation: the tool button with its floating bar of three
// previews (FT6), the adjust page of the adjust panel with its Apply button, and the six
// adjustments. Each adjustment is a row of the effect runner: the toolbar's basic rows use
// the fixed amount 50 and keep an armed selection for the next step; the panel's rows take
// the slider's value and drop the selection.
class Adjustments : public QObject {
    Q_OBJECT
public:
    // The kinds in gBCSKind order (1 brightness, 2 contrast, 3 saturation).
    enum Kind { kBrightness = 1, kContrast = 2, kSaturation = 3 };

    // Connects the tool button, its floating bar and the panel's Apply button.
    Adjustments(const AdjustmentsParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
                Effects& effects);

    // Rebuilds the previews, puts the canvas tools to rest and shows or hides the bar.
    // Nothing happens without a photo.
    void cmdTool9_Click();
    // "keyBrightness", "keyContrast", "keySaturation" (FloatingBarButtons): free resize
    // ends; with the effect setting "0" the adjustment runs at once; with "1" the adjust
    // panel slides in with that kind's slider. Any other key does nothing.
    void FT6_ButtonClick(int index, const QString& key);
    // Runs the panel's adjustment of the kind chosen last; the panel stays up.
    void cmdApplyBCS_Click();
    // The three previews on the bar, each kind by 50 on one reduced copy of the photo.
    void CreateBCSSFX();

    void ApplyBasicBrightness();
    void ApplyBasicContrast();
    void ApplyBasicSaturation();
    void ApplyBrightness();
    void ApplyContrast();
    void ApplySaturation();

    // The rows, for the runner and for tests.
    const EffectMember& basicMember(Kind kind) const { return m_basic[index(kind)]; }
    const EffectMember& panelMember(Kind kind) const { return m_panel[index(kind)]; }

private:
    static std::size_t index(Kind kind) { return static_cast<std::size_t>(kind - 1); }
    void buildRows();
    std::vector<FloatingBarButtons::Row> barRows();
    void chooseKind(Kind kind);
    void showAdjustPage(Kind kind);
    cpvSlider& slider(Kind kind) const;
    void run(const EffectMember& member);

    AdjustmentsParts m_parts;
    toolEnding::Parts m_ending;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    Effects& m_effects;
    std::array<EffectMember, 3> m_basic;
    std::array<EffectMember, 3> m_panel;
    PreviewSet m_previews;
    FloatingBarButtons m_bar;
};
