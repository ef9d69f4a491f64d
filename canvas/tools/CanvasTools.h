#pragma once

class MainSettings;
class PhotoDocument;
class ToolPanels;
struct MainForm;

// The canvas tools' shared part: the arrow tool, whose click puts every tool, panel and
// canvas mode back to rest (also run before another photo opens), and the selection hint.
// Each tool with its own state and panel gets its own class beside this one.
class CanvasTools {
public:
    // Connects the arrow tool's button and the selection hint.
    CanvasTools(MainForm& form, PhotoDocument& photo, ToolPanels& panels, MainSettings& settings);

    // The arrow tool: every tool released, the canvas back to plain viewing, the panels
    // hidden. Nothing happens without a photo. Each step runs on its own: one that fails
    // does not keep the others from running.
    void cmdTool1_Click();

    // A click on the selection hint (or its text) closes it.
    void picTip_Click();

private:
    MainForm& w;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    MainSettings& m_settings;
};
