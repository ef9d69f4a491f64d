#pragma once

#include "shell/ToolButtons.h"

#include <array>

class QTimer;
class QWidget;
class SlidingPanel;
class asxPager;
class asxPanel;
class asxPowerBanner;
class asxToolButton;
class asxToolbar;

// What the tool buttons and sliding panels work with in the main window: the window (its
// height is where a panel starts its slide; it holds the mouse while a panel is dragged),
// its status bar, the tool buttons, the floating toolbars and the pagers that hold the
// others, the six panels with their banners, and their slide-in timers.
struct ToolPanelsParts {
    QWidget* window = nullptr;
    asxPanel* SBar = nullptr;
    asxToolButton* cmdTool1 = nullptr; // the arrow: never latched
    ToolButtons toolButtons{};
    asxToolbar* FT1 = nullptr;
    asxToolbar* FT2 = nullptr;
    asxToolbar* FT3 = nullptr;
    asxToolbar* FT6 = nullptr;
    asxPager* hPager1 = nullptr;
    asxPager* hPager2 = nullptr;
    std::array<SlidingPanel*, 6> slidingPanels{}; // in banner order (shell/SlidingPanelIndices.h)
    std::array<asxPowerBanner*, 6> panelBanners{};
    QTimer* tmrAnimateSFX = nullptr;
    QTimer* tmrAnimateCrop = nullptr;
    QTimer* tmrAniAdjust = nullptr;
    QTimer* tmrAniRedEye = nullptr;
    QTimer* tmrAnimateScan = nullptr;
    QTimer* tmrAnimateBrio = nullptr;
};
