#pragma once

#include "shell/panels/PictureBox.h"

class ClickableLabel;
class QCheckBox;

// `picTip2`: the crop tip, 3840, 2280, 3255 x 1455 twips, hidden.
class CropTip : public PictureBox {
    Q_OBJECT
public:
    explicit CropTip(QWidget* parent = nullptr);

    ClickableLabel* lblCropWarning;
    QCheckBox* chkNoCropShow;
};
