#pragma once

class MainWindow;

// The tool buttons and the sliding tool panels of the main window, apart from what any
// one tool does: releasing the buttons and hiding the panels.
class ToolPanels {
public:
    explicit ToolPanels(MainWindow& window) : w(window) {}

    // Releases every latching tool button; nothing else changes.
    void ResetTools();

    // Hides the six tool panels where they are and clears gPanelOpen; their slide-in
    // timers keep running.
    void HideBoxes();

private:
    MainWindow& w;
};
