#pragma once

#include <optional>

class MainWindow;

// The main window's two arrangements, advanced and simple, recomputed from the window's
// size on every resize. A statement whose value a control cannot take (a negative width in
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

    MainWindow& w;
};
