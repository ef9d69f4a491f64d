#pragma once

#include "canvas/tools/ToolEnding.h"
#include "shell/CommandRights.h"

#include <QObject>

class ImageSurface;
class MainSettings;
class PhotoDocument;
class QTimer;
class QWidget;
class RedEyePanel;
class ToolPanels;
class asxToolButton;
class asxToolbar;

// What the red-eye brush works with in the main window: the window (its height parks the
// panel), its tool button, its panel and the panel's timer, the canvas and the main toolbar
// (the separator it greys beside the slide show's button). What it holds while it is on is
// its declaration in shell/CommandTable.h, and the buttons follow it.
struct RedEyeToolParts {
    QWidget* window = nullptr;
    asxToolButton* cmdTool6 = nullptr;
    RedEyePanel* pnlRedEye = nullptr;
    QTimer* tmrAniRedEye = nullptr;
    ImageSurface* picCanvas = nullptr;
    asxToolbar* Toolbar1 = nullptr;
};

// The red-eye brush and its panel: while the tool is on, every left click on the photo
// gives the pixels of a disc round it red = the larger of their green and blue (the click
// itself, with its undo point, is the canvas mouse's). The slider sets the disc's radius,
// and the panel's circle shows its size.
class RedEyeTool : public QObject {
    Q_OBJECT
public:
    // Connects the tool button, the radius slider and the panel's close button.
    RedEyeTool(const RedEyeToolParts& parts, toolEnding::Parts ending, commandRights::Parts rights, PhotoDocument& photo,
               ToolPanels& panels, MainSettings& settings);

    // The tool button: red-eye mode on, holding what its row of the holds says (every other
    // tool, the file buttons, Scan, Paste, the slide show), the panel rising. Nothing
    // without a photo.
    void cmdTool6_Click();
    // Sizes the preview circle from the slider: 20 twips across per pixel of radius,
    // centred in its box.
    void sldRD_Change();
    // Takes the red out of the eye at picture pixel (x, y): the disc of `radius` round it,
    // on the picture's scanlines. Parts of the disc beyond the picture's edges are left out.
    void FixRedEyeAt(int x, int y, int radius);
    // The panel's close button; also run by the arrow tool, the resize tool and the exit
    // road. Each step runs on its own: one that fails does not keep the others from running.
    void cmdExitPnlRedEye_Click();

private:
    RedEyeToolParts m_parts;
    toolEnding::Parts m_ending;
    commandRights::Parts m_rights; // what it holds, and lit again as it ends
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    MainSettings& m_settings;
};
