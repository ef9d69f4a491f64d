#pragma once

#include "shell/panels/SlidingPanel.h"

class asxPowerBanner;
class asxToolButton;
class QComboBox;
class QLabel;
class QRadioButton;

// `pnlScan`: the scan panel, 5535 x 2400 twips: the list of scanners (a drop-down list the
// user cannot type into, filled when the scanners are loaded), the two ways of scanning
// (automatic chosen by design) and the Scan button.
class ScanPanel : public SlidingPanel {
    Q_OBJECT
public:
    explicit ScanPanel(QWidget* parent = nullptr);

    asxPowerBanner* LN5;
    QLabel* lblScanners;
    QComboBox* cboSelect;
    QRadioButton* optAutomatic;
    QRadioButton* optManual;
    asxToolButton* cmdScanNow;
    asxToolButton* cmdPnlScanExit;
};
