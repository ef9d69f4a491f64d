#pragma once

#include "canvas/tools/CanvasPointers.h"
#include "shell/BusyGuard.h"

#include <QObject>
#include <QPoint>

#include <QtGlobal>

#include <array>
#include <optional>

class CanvasSelection;
class CanvasTools;
class ColourFocusPanel;
class ColourFocusTool;
class CropPanel;
class ImageSurface;
class PhotoDocument;
class ProgressPanel;
class QWidget;
class RedEyePanel;
class RedEyeTool;
class SelectionTip;
class ToolPanels;

// What the canvas's mouse works with in the main window: the window its messages are shown
// over, the canvas and the photo's copies, the hidden surface whose progress it shows, the
// selection hint, the crop, red-eye and colour-focus panels it reads and lights, the progress
// panel, the canvas pointers' pictures and the crop rectangle it keeps.
struct CanvasMouseParts {
    QWidget* window = nullptr;
    ImageSurface* picCanvas = nullptr;
    ImageSurface* picThumb = nullptr;
    ImageSurface* pic2nd = nullptr;
    ImageSurface* i2 = nullptr;
    SelectionTip* picTip = nullptr;
    CropPanel* pnlCrop = nullptr;
    RedEyePanel* pnlRedEye = nullptr;
    ColourFocusPanel* pnlBrio = nullptr;
    ProgressPanel* pnlProgress = nullptr;
    const canvasPointers::Pictures* picTarget = nullptr;
    std::array<qint32, 4>* mCropRect = nullptr;
};

// The canvas's mouse and progress events: the pointer rules, the drag points and the view
// rectangle of the selection, the end of a free resize, the colour picker and red-eye
// clicks, the end of a drag selection or turn, and the progress panel of long canvas work.
class CanvasMouse : public QObject {
    Q_OBJECT
public:
    struct Areas {
        PhotoDocument& photo;
        ToolPanels& panels;
        CanvasTools& tools;
        CanvasSelection& selection;
        RedEyeTool& redEye;
        ColourFocusTool& colourFocus;
    };

    // Connects the canvas's events (and the hidden surface i2's progress).
    CanvasMouse(const CanvasMouseParts& parts, const Areas& areas);

    // Button 1 left, 2 right; X and Y in twips of the canvas view.
    void picCanvas_MouseDown(int Button, int Shift, float X, float Y);
    void picCanvas_MouseMove(int Button, int Shift, float X, float Y);
    void picCanvas_MouseUp(int Button, int Shift, float X, float Y);
    void picCanvas_Click();
    void picCanvas_SelectionDone();
    void picCanvas_Progress(int Percent);
    void i2_Progress(int Percent);

private:
    // A position in twips of the view as a view pixel and as a picture pixel.
    QPoint toViewPixel(float X, float Y) const;
    QPoint toImage(float X, float Y) const;
    void giveCanvasPointer(int index);
    void resizeToSelection();
    void fixRedEye(QPoint image);

    CanvasMouseParts m_parts;
    Areas m_areas;
    // Long canvas work that reports progress holds the program busy until it reports 100.
    std::optional<BusyGuard> m_progressGuard;
};
