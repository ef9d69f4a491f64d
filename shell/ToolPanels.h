#pragma once

#include "shell/ToolPanelsParts.h"

#include <memory>

class asxPanel;
class SlidingPanel;
class asxPowerBanner;
class asxToolButton;
class QObject;
class QTimer;
class QWidget;

// The tool buttons and the sliding tool panels of the main window, apart from what any
// one tool does: the buttons' hover look, releasing the buttons, hiding the panels, the
// panels' slide-in from below the window and dragging a panel by its banner. The
// handlers live in three files: ToolPanels.cpp (buttons, hiding), ToolPanelsSlideIn.cpp (the six slide-in timers), ToolPanelsDrag.cpp (drags).
class ToolPanels {
public:
    explicit ToolPanels(const ToolPanelsParts& parts);
    ~ToolPanels();

    // Releases every latching tool button; nothing else changes.
    void ResetTools();

    // Hides the six tool panels where they are and clears gPanelOpen; their slide-in
    // timers keep running.
    void HideBoxes();

    // Hides the floating toolbars and the two pagers that hold the others; for the main
    // toolbar and for every panel's close button.
    void HideFloatingToolbars();

    // For a tool button that opens a floating toolbar: every other toolbar and pager goes,
    // so that the tool's own bar can then be shown or hidden.
    void hideFloatingToolbarsExcept(const QWidget& own);

    // Latches the given tool button and releases every other one but the arrow tool's.
    void latchTool(const asxToolButton& tool);
    // The arrow tool is closing the adjust panel: `gAdjustOpen` goes down.
    void forgetAdjustPanel();

    // The hover look of every tool button, latched or not: white under the pointer, the
    // design's face colour otherwise.
    static void cmdTool_MouseEnter(asxToolButton& button);
    static void cmdTool_MouseLeave(asxToolButton& button);

    // The slide-in ticks, every 100 ms while their timer runs: the panel shows and rises
    // 500 twips a tick until it has reached its resting place on the status bar, where
    // the tick after puts it exactly and stops the timer.
    void tmrAnimateSFX_Timer();
    void tmrAnimateCrop_Timer();
    void tmrAniAdjust_Timer();
    void tmrAniRedEye_Timer();
    void tmrAnimateScan_Timer();
    void tmrAnimateBrio_Timer();

    // The top at which a panel rests on the status bar, in twips of the window.
    float restingTop(const asxPanel& panel) const;

    // Dragging a panel by its banner: a press on banner n (1 to 6, LN1 to LN6) starts it,
    // moves with the left button alone carry that banner's panel, any release ends it.
    // Button and shift as mouseArguments; the banner's X and Y in pixels of the banner,
    // the window's in twips of the window.
    void LN_MouseDown(int banner, int button, int shift, float x, float y);
    void Form_MouseMove(int button, int shift, float x, float y);
    void Form_MouseUp(int button, int shift, float x, float y);

private:
    struct SlideIn;
    void slideIn(const SlideIn& slide);
    asxPanel* bannerPanel(int banner) const;
    asxPowerBanner* panelBanner(int banner) const;
    void connectDragging();

    ToolPanelsParts m_parts;
    // The banner (1 to 6) pressed to start the drag under way; 0 for none.
    int m_draggedBanner = 0;
    std::unique_ptr<QObject> m_formMouse;
};
