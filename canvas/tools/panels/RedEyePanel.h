#pragma once

#include "shell/panels/SlidingPanel.h"

class asxPowerBanner;
class asxToolButton;
class CircleShape;
class cpvSlider;
class PictureBox;

// `pnlRedEye`: the red-eye panel, 4575 x 1875 twips: the brush radius slider and a preview
// box whose red circle shows the brush size (10 x 20 twips across at the start value,
// centred in the box).
class RedEyePanel : public SlidingPanel {
    Q_OBJECT
public:
    explicit RedEyePanel(QWidget* parent = nullptr);

    asxPowerBanner* LN4;
    cpvSlider* sldRD;      // 1..50, 10
    PictureBox* picRedEye; // 1335 x 1335
    CircleShape* shpRedEye;
    asxToolButton* cmdExitPnlRedEye;
};
