#pragma once

#include "canvas/tools/ToolEnding.h"
#include "shell/ToolButtons.h"

#include <QObject>
#include <QtGlobal>

#include <array>

class ColourFocusTool;
class ColourManagerPanel;
class Effects;
class ImageSurface;
class PhotoDocument;
class QLineEdit;
class QTimer;
class QWidget;
class RedEyeTool;
class ToolPanels;
class asxToolButton;
struct SettingsHolders;

// What the resize tool works with in the main window: its button, the other tool buttons it
// greys while it works (the arrow and, with the handles, the cut-out stay), the adjust panel's
// resize page and its sliding timer, the photo and its copy, where free resize began, and the
// holders (the resize setting, which Free Resize changes).
struct ResizeToolParts {
    QWidget* window = nullptr;
    asxToolButton* cmdTool1 = nullptr;
    asxToolButton* cmdTool4 = nullptr;
    asxToolButton* cmdCropCut = nullptr;
    ToolButtons toolButtons{};
    ColourManagerPanel* pnlColmgr = nullptr;
    QTimer* tmrAniAdjust = nullptr;
    ImageSurface* picCanvas = nullptr;
    ImageSurface* picThumb = nullptr;
    std::array<qint32, 4>* mResizeRect = nullptr;
    SettingsHolders* holders = nullptr;
};

// The resize tool. By the resize setting it shows handles round the photo, whose drag
// resamples it (the drag and its end are the canvas mouse's), or the resize page of the
// adjust panel: four sizes, a custom width and height of at most 4 digits, Apply, and
// Free Resize, which switches to the handles. The panel's close button is the effects'
// cmdExitColMgr_Click, shared with the adjustments.
class ResizeTool : public QObject {
    Q_OBJECT
public:
    struct Areas {
        PhotoDocument& photo;
        ToolPanels& panels;
        RedEyeTool& redEye;
        ColourFocusTool& colourFocus;
        Effects& effects;
    };

    // The largest width and height Apply takes.
    static constexpr int kLargestSide = 5000;

    // Connects the tool button and the resize page's buttons, options and size fields.
    ResizeTool(const ResizeToolParts& parts, toolEnding::Parts ending, const Areas& areas);

    // The tool button. Nothing without a photo; an error ends the click, shown as "Error".
    void cmdTool4_Click();
    // From the panel to the handles; the next tool click opens the panel again.
    void cmdFreeResize_Click();
    // Resamples the photo to the fields' size: above 5000 a notice, an empty field (or
    // one that is no number) both fields "0", 0 x 0 nothing at all; one side 0 follows the
    // photo's proportions. Each Apply is one undo step; the panel stays open.
    void cmdApplyResize_Click();
    // The sizes lock both fields at their values; Custom unlocks them, the width first.
    void optSize0_Click();
    void optSize1_Click();
    void optSize2_Click();
    void optSize3_Click();
    void optSize4_Click();
    // A field taking the focus selects its whole text, so typing replaces it.
    void txtWidth_GotFocus();
    void txtHeight_GotFocus();
    // Only Backspace (8) and the digits pass; any other key is set to 0 and goes nowhere.
    static void txtWidth_KeyPress(int& KeyAscii);
    static void txtHeight_KeyPress(int& KeyAscii);

signals:
    // The tool closes the scan panel, which lives beside this area: by this signal.
    void scanPanelExit();

private:
    // The first steps of the tool button and of Free Resize: the tool's flags and latch,
    // the selection dropped (unless a free turn keeps one), the other panels closed.
    void beginResize();
    // The handles round the photo; the drag's end stores the undo point.
    void showHandles();
    void presetSize(const char* width, const char* height);
    // The "Invalid Size!" notice, then the width field ready to be typed over.
    void refuseSize();
    bool eventFilter(QObject* watched, QEvent* event) override;

    ResizeToolParts m_parts;
    toolEnding::Parts m_ending;
    Areas m_areas;
};
