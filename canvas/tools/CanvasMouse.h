#pragma once

#include "shell/BusyGuard.h"

#include <QObject>
#include <QPoint>

#include <optional>

class CanvasSelection;
class CanvasTools;
class ColourFocusTool;
class PhotoDocument;
class RedEyeTool;
class ToolPanels;
struct MainForm;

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
    CanvasMouse(MainForm& form, const Areas& areas);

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

    MainForm& w;
    Areas m_areas;
    // Long canvas work that reports progress holds the program busy until it reports 100.
    std::optional<BusyGuard> m_progressGuard;
};
