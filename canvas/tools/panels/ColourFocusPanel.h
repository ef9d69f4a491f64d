#pragma once

#include "shell/panels/SlidingPanel.h"

class asxPowerBanner;
class asxToolButton;
class cpvSlider;
class PictureBox;
class QLabel;

// `pnlBrio`: the colour-focus panel, 6975 x 1455 twips: the strength slider, the swatch of
// the picked colour and the Apply button. The swatch is element 2 of the main window's
// cursor-picture array `picTarget`; it starts in the system's window colour.
class ColourFocusPanel : public SlidingPanel {
    Q_OBJECT
public:
    explicit ColourFocusPanel(QWidget* parent = nullptr);

    asxPowerBanner* LN6;
    cpvSlider* sldCFocus; // 30..100, 30
    QLabel* lblIntensity;
    PictureBox* picTarget2; // `picTarget(2)`, 975 x 495
    QLabel* lblAQFXCC;
    asxToolButton* cmdApplyColourFocus;
    asxToolButton* cmdExitBrio;
};
