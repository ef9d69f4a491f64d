#pragma once

class CanvasTools;
struct MainForm;

// The options dialog of the main window.
class Options {
public:
    Options(MainForm& form, CanvasTools& tools) : w(form), m_tools(tools) {}

    // Ctrl+Shift+O: the arrow tool's reset (m_tools.cmdTool1_Click()), then the options
    // dialog. Not built yet: it does nothing.
    void show();

private:
    [[maybe_unused]] MainForm& w;
    [[maybe_unused]] CanvasTools& m_tools;
};
