#pragma once

#include "canvas/tools/CanvasPointers.h"
#include "canvas/tools/ToolEnding.h"
#include "shell/ToolButtons.h"

#include <QObject>

#include <array>

class CanvasSelection;
class CanvasTools;
class CropPanel;
class CropTip;
class ImageSurface;
class MainSettings;
class PhotoDocument;
class ProgressPanel;
class QTimer;
class QWidget;
class SelectionTip;
class ToolPanels;
class asxToolButton;
struct SettingsHolders;

// What the crop and cut-out tools work with in the main window: the window (its height
// parks the panel), the tool buttons, the crop panel and its timer, the canvas and the
// photo's copies, the two hints, the progress panel and the toolbar timer that greys the
// bars while it is up, the pointer pictures, the holders (the crop hint's setting) and
// where the last crop's rectangle is kept.
struct CropToolParts {
    QWidget* window = nullptr;
    asxToolButton* cmdTool1 = nullptr;
    asxToolButton* cmdTool3 = nullptr;
    asxToolButton* cmdCropCut = nullptr;
    ToolButtons toolButtons{};
    CropPanel* pnlCrop = nullptr;
    QTimer* tmrAnimateCrop = nullptr;
    ImageSurface* picCanvas = nullptr;
    ImageSurface* picThumb = nullptr;
    ImageSurface* pic2nd = nullptr;
    SelectionTip* picTip = nullptr;
    CropTip* picTip2 = nullptr;
    ProgressPanel* pnlProgress = nullptr;
    QTimer* tmrTBHandler = nullptr;
    const canvasPointers::Pictures* picTarget = nullptr;
    const SettingsHolders* holders = nullptr;
    std::array<qint32, 4>* mCropRect = nullptr;
};

// The crop and cut-out tools, which share the crop panel. The crop tool cuts the photo
// down to a rectangle drawn on the canvas; the cut-out tool takes a lasso and deletes
// either everything round it (the photo is cut down to the lasso's box) or everything
// inside it, painting with the canvas's back colour.
class CropTool : public QObject {
    Q_OBJECT
public:
    // Connects the two tool buttons and the crop panel's buttons.
    CropTool(const CropToolParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
             MainSettings& settings, CanvasSelection& selection);

    // The arrow tool, made after this area (it closes the crop panel in its reset, and the
    // panel's close button runs that reset in turn).
    void setArrowTool(CanvasTools& tools) { m_tools = &tools; }

    // The crop tool: a first 100 x 100 rectangle with its corner at the photo's centre,
    // which "Crop Photo" crops until another is drawn, and the panel with "Crop Photo".
    // Nothing without a photo.
    void cmdTool3_Click();
    // The cut-out tool: the lasso armed, the panel with the two delete buttons, disabled
    // until an outline is closed. Nothing without a photo.
    void cmdCropCut_Click();

    // "Crop Photo"; with a rectangle 0 wide or high it shows the selection hint, "Please
    // Make a Selection First", instead, until the panel goes.
    void cmdCropNow_Click();
    // A delete button: its cut-out, then the panel closes, unless the cut-out failed.
    void cmdCropCutNow_Click();
    void cmdDelInverse_Click();
    // The crop panel's close button; also run by the arrow tool while crop mode is on.
    // Each step runs on its own.
    void cmdpnlCropExit_Click();

    // Cuts the photo down to the canvas selection as it is now (the tool's first square
    // or a rectangle drawn since); nothing after a crop until the tool opens again, nor
    // when the rectangle is 0 wide or high. An undo point keeps the photo as it was.
    void CropPhoto();
    // Ctrl+Delete and "Delete Background": every pixel round the lasso painted, the photo
    // cut down to the lasso's box. Delete and "Delete Selection": every pixel inside the
    // lasso painted. Only with a closed lasso outline round something on the canvas (not
    // a straight drag); with progress, under the busy guard, after an undo point. Failures
    // are shown; both return whether the photo was changed.
    bool DeleteSelection();
    bool InverseDelete();

private:
    enum class CutOut { Background, Selection };
    // The tool's square or a rectangle drawn since it opened, not 0 wide or high.
    bool rectangleReady() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool runCutOut(CutOut kind);
    // False when there was nothing to cut; throws when the work fails.
    bool applyCutOut(CutOut kind);
    void showProgress(int percent);
    void parkPanel();
    void writeCropTip();
    void giveCanvasPointer(int index);

    CropToolParts m_parts;
    toolEnding::Parts m_ending;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    MainSettings& m_settings;
    CanvasSelection& m_selection;
    CanvasTools* m_tools = nullptr;
    bool m_tipShown = false; // the selection hint is up, put there by "Crop Photo"
};
