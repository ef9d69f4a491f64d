#pragma once

// The sliding tool panels in banner order (banner n is index n - 1). The main window
// (shell/MainForm.h) has them as its own names.
struct SlidingPanelIndices {
    enum SlidingPanelIndex { kEffectsPanel, kCropPanel, kAdjustPanel, kRedEyePanel, kScanPanel, kColourFocusPanel };
};
