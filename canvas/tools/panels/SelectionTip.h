#pragma once

#include "shell/panels/PictureBox.h"

class ClickableLabel;

// `picTip`: the hint that an effect needs a selection first, 3840, 960, 3255 x 1215 twips,
// hidden until an effect finds none. A click on the box or on its text closes it.
class SelectionTip : public PictureBox {
    Q_OBJECT
public:
    explicit SelectionTip(QWidget* parent = nullptr);

    ClickableLabel* lblBubble;
};
