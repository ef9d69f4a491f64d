#pragma once

#include "canvas/tools/ToolEnding.h"
#include "shell/CommandRights.h"

#include <QObject>

class MainSettings;
class PhotoDocument;
class ToolPanels;
struct MainForm;

// The red-eye brush and its panel: while the tool is on, every left click on the photo
// gives the pixels of a disc round it red = the larger of their green and blue (the click
// itself, with its undo point, is the canvas mouse's). The slider sets the disc's radius,
// and the panel's circle shows its size.
class RedEyeTool : public QObject {
    Q_OBJECT
public:
    // Connects the tool button, the radius slider and the panel's close button.
    RedEyeTool(MainForm& form, toolEnding::Parts ending, commandRights::Parts rights, PhotoDocument& photo,
               ToolPanels& panels, MainSettings& settings);

    // The tool button: red-eye mode on, every other tool and the file buttons disabled,
    // the panel rising. Nothing without a photo.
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
    MainForm& w;
    toolEnding::Parts m_ending;
    commandRights::Parts m_rights; // lit again as the tool ends
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    MainSettings& m_settings;
};
