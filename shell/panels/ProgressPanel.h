#pragma once

#include "platform/controls/asxPanel.h"

class ProgressBarXP;
class QLabel;

// `pnlProgress`: the progress display of long operations, 7335 x 2535 twips, hidden until
// one runs.
class ProgressPanel : public asxPanel {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget* parent = nullptr);

    QLabel* lblProgress;
    ProgressBarXP* pBar1; // 0 to 100
};
