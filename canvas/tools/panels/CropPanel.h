#pragma once

#include "shell/panels/SlidingPanel.h"

class asxPowerBanner;
class asxToolButton;

// `pnlCrop`: the panel shared by the crop and cut-out tools, 6975 x 1350 twips. The crop
// tool shows `cmdCropNow`; the cut-out tool shows `cmdCropCutNow` and `cmdDelInverse`
// instead, the first of them in the same place as `cmdCropNow`. By design the crop button
// shows and the two cut-out buttons are hidden.
class CropPanel : public SlidingPanel {
    Q_OBJECT
public:
    explicit CropPanel(QWidget* parent = nullptr);

    asxPowerBanner* LN2;
    asxToolButton* cmdCropNow;
    asxToolButton* cmdCropCutNow;
    asxToolButton* cmdDelInverse;
    asxToolButton* cmdpnlCropExit;
};
