#pragma once

#include <QSize>

#include <map>
#include <optional>

class Control;
class MainWindow;

// The main window's two arrangements, advanced and simple, recomputed from the window's
// size on every resize (the window keeps one layout, which remembers the floating bars'
// own widths). A statement whose value a control cannot take (a negative width in
// a window narrower than the tool column) is skipped and the rest still runs.
class MainLayout {
public:
    explicit MainLayout(MainWindow& window) : w(window) {}

    void NormalResize();
    void SimpleResize();

    // The width of the screen in pixels the pagers are sized by (tests pin it).
    static void overrideScreenWidthForTests(std::optional<int> pixels);

private:
    void arrange(bool simple);
    void placeLargeToolButtons();
    // Twips from the side panel's top to below the last large button.
    float largeButtonStackHeight() const;
    void sizePagers(bool simple);
    // Every floating bar and pager whole inside the window: above the status bar, below
    // the main toolbar, ending at the window's right edge.
    void keepBarsInside();
    // The least inside, in pixels, at which every control shows whole and can be reached,
    // set as the window's minimum (never beyond what the screen's work area holds).
    QSize leastInside() const;
    void keepLeastSize();
    // The bar's own width (the design's, or simple mode's), narrowed to `room` but never
    // below `least`; its own width comes back when the window has room again.
    void fitWidth(Control& bar, float room, float least);

    MainWindow& w;
    // Per floating bar: its own width, and the width the layout last gave it (a different
    // width found there was set since, and is the bar's own).
    struct BarWidth {
        float own = 0;
        float laid = -1;
    };
    std::map<const Control*, BarWidth> m_barWidths;
    // The window's inside height, in twips, at the last layout: a sliding panel whose top
    // lies above it was in view, one at it or below was parked there.
    std::optional<float> m_laidHeight;
};
