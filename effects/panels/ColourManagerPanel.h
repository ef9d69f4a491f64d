#pragma once

#include "shell/panels/SlidingPanel.h"

class asxPowerBanner;
class asxToolButton;
class cpvSlider;
class PictureBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// `pnlColmgr`: the adjust panel, 6975 x 2400 twips, shared by the resize tool (page
// `picQZP2`, button `cmdApplyResize`) and the brightness, contrast and saturation
// adjustments (page `picQZP1`, button `cmdApplyBCS`). The two pages lie at one place, as do
// the two apply buttons; by design the resize page and its button show. Each adjustment
// shows one of the three sliders at the place of `sldSFX9_2`.
class ColourManagerPanel : public SlidingPanel {
    Q_OBJECT
public:
    explicit ColourManagerPanel(QWidget* parent = nullptr);

    asxPowerBanner* LN3;
    asxToolButton* cmdExitColMgr;
    asxToolButton* cmdFreeResize;
    asxToolButton* cmdApplyResize;
    asxToolButton* cmdApplyBCS;

    PictureBox* picQZP1;
    cpvSlider* sldSFX9_1; // brightness
    cpvSlider* sldSFX9_2; // contrast
    cpvSlider* sldSFX9_3; // saturation

    PictureBox* picQZP2;
    QRadioButton* optSize0; // 340 x 200, chosen
    QRadioButton* optSize1; // 640 x 480
    QRadioButton* optSize2; // 800 x 600
    QRadioButton* optSize3; // 1024 x 768
    QRadioButton* optSize4; // Custom
    QLineEdit* txtWidth;    // "340", at most 4 characters, locked
    QLineEdit* txtHeight;   // "200", at most 4 characters, locked
    QLabel* lblWidth;
    QLabel* lblX;
    QLabel* lblHeight;

private:
    void buildAdjustPage();
    void buildResizePage();
};
