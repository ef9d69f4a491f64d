#pragma once

#include "canvas/tools/CanvasPointers.h"
#include "canvas/tools/ToolEnding.h"
#include "shell/ToolButtons.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <array>

class CanvasBackground;
class ColourFocusTool;
class CropTool;
class ImageSurface;
class MainSettings;
class PhotoDocument;
class QWidget;
class RedEyeTool;
class SelectionTip;
class ToolPanels;
class asxToolButton;
class asxToolbar;

// What the canvas tools work with in the main window: the window (whose screen the canvas
// pointers are drawn for), the canvas, the arrow and selection buttons and the tool buttons
// the arrow lights again, the shapes bar, the selection hint, the selection button's pictures
// for each shape (the simple set's and the full set's), and the canvas pointers' pictures,
// which it draws.
struct CanvasToolsParts {
    QWidget* window = nullptr;
    ImageSurface* picCanvas = nullptr;
    asxToolButton* cmdTool1 = nullptr;
    asxToolButton* cmdTool2 = nullptr;
    ToolButtons toolButtons{};
    asxToolbar* FT1 = nullptr;
    SelectionTip* picTip = nullptr;
    const std::array<QIcon, 8>* picSimpleIcons = nullptr;
    const QIcon* picSelSqr = nullptr;
    const QIcon* picSelCircle = nullptr;
    const QIcon* picSelLasso = nullptr;
    canvasPointers::Pictures* picTarget = nullptr;
};

// The canvas tools' shared part: the arrow tool, whose click puts every tool, panel and
// canvas mode back to rest (also run before another photo opens); the selection tool and
// its floating bar of shapes; hiding the floating bars; the selection hint.
class CanvasTools : public QObject {
    Q_OBJECT
public:
    struct ToolAreas {
        CanvasBackground& background;
        CropTool& crop;
        RedEyeTool& redEye;
        ColourFocusTool& colourFocus;
    };

    // Connects the arrow and selection tool buttons, the shapes bar and the selection hint,
    // and draws the canvas pointers.
    CanvasTools(const CanvasToolsParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
                MainSettings& settings, const ToolAreas& areas);

    // The arrow tool: every tool released, the canvas back to plain viewing, the panels
    // closed. Nothing happens without a photo. Each step runs on its own: one that fails
    // does not keep the others from running.
    void cmdTool1_Click();
    // The selection tool: the canvas selection cleared, the shapes bar shown or hidden.
    void cmdTool2_Click();
    // The shapes bar: "keySqr", "keyCircle" or "keyLasso" arms that shape.
    void FT1_ButtonClick(int index, const QString& key);

    // Hides the floating toolbars and the two pagers that hold the others; a bar that
    // cannot be hidden does not keep the others from it.
    void HideFloatingToolbars();

    // A click on the selection hint (or its text) closes it.
    void picTip_Click();

signals:
    // The arrow tool closes the panels of the areas above the canvas through these: the
    // effect-settings panel (whose area knows whether it is up) and the adjust panel.
    void effectSettingsPanelExit();
    void adjustPanelExit();

private:
    void giveCanvasPointer(int index);

    CanvasToolsParts m_parts;
    toolEnding::Parts m_ending;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    MainSettings& m_settings;
    ToolAreas m_areas;
};
