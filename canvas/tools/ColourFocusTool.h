#pragma once

#include "canvas/tools/CanvasPointers.h"
#include "canvas/tools/ToolEnding.h"
#include "platform/units/Colour.h"
#include "shell/ToolButtons.h"

#include <QObject>

class ColourFocusPanel;
class ImageSurface;
class MainSettings;
class PhotoDocument;
class ProgressPanel;
class QTimer;
class QWidget;
class ToolPanels;
class asxToolButton;

// What the colour-focus tool works with in the main window: the window (its height parks
// the panel), the tool buttons it greys, its panel and the panel's timer, the canvas, the
// photo's copy for the bars and the working copy it focuses from, the progress panel and
// the pointer pictures.
struct ColourFocusToolParts {
    QWidget* window = nullptr;
    asxToolButton* cmdTool1 = nullptr;
    asxToolButton* cmdTool11 = nullptr;
    ToolButtons toolButtons{};
    ColourFocusPanel* pnlBrio = nullptr;
    QTimer* tmrAnimateBrio = nullptr;
    ImageSurface* picCanvas = nullptr;
    ImageSurface* picThumb = nullptr;
    ImageSurface* picCust_RX = nullptr;
    ProgressPanel* pnlProgress = nullptr;
    const canvasPointers::Pictures* picTarget = nullptr;
};

// The colour-focus tool and its panel: the child picks a colour on the photo (the pick is
// the canvas mouse's), sets the strength and presses Apply; the photo turns grey except
// the pixels near the picked colour. One Apply per opening: Apply closes the tool.
class ColourFocusTool : public QObject {
    Q_OBJECT
public:
    // Connects the tool button and the panel's Apply and close buttons.
    ColourFocusTool(const ColourFocusToolParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
                    MainSettings& settings);

    // The tool button: the colour picker on the canvas, the other tools disabled, the
    // panel rising. Nothing without a photo.
    void cmdTool11_Click();
    // The focus, after an undo point, with progress and under the busy guard; the
    // strength is taken once, as Apply starts. Then the tool closes.
    void cmdApplyColourFocus_Click();
    // Whether two colours lie within the strength of the panel's slider of each other.
    bool similarclr(ColourValue c1, ColourValue c2) const;
    // Closes the tool after Apply: picker off, panel parked, swatch white, tools enabled.
    void CloseColourFocus();
    // The panel's close button; also run by the arrow tool, the resize tool and the exit
    // road: as CloseColourFocus, and the scan button by the settings, the crop pointer on
    // the canvas and the slider back at its start.
    void cmdExitBrio_Click();

    // `mPickedColour`: the pixel the colour picker took from the canvas (red in the low
    // byte), also shown in the panel's swatch. Black until the first pick; no close resets
    // it.
    ColourValue mPickedColour = 0;

private:
    void showProgress(int percent);

    ColourFocusToolParts m_parts;
    toolEnding::Parts m_ending;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    MainSettings& m_settings;
};
