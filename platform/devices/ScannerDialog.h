#pragma once

#include "platform/devices/SaneOptions.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

// The scanner's own settings window: the scan mode, the resolution and the scan area, as
// far as the device offers them, with Scan and Cancel. Built from what the device reports;
// Scan writes the chosen values back into the choices.
class ScannerDialog : public QWidget {
    Q_OBJECT
public:
    ScannerDialog(const QString& deviceTitle, const ScannerChoices& choices, QWidget* owner);

    bool accepted() const { return m_accepted; }
    const ScannerChoices& choices() const { return m_choices; }

    // Present only where the device offers the setting.
    QComboBox* cboMode = nullptr;
    QSpinBox* spnResolution = nullptr;  // a range of resolutions
    QComboBox* cboResolution = nullptr; // a list of resolutions
    QDoubleSpinBox* spnArea[4] = {};    // left, top, right, bottom, in millimetres
    QPushButton* cmdScan = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void takeChoices();

    ScannerChoices m_choices;
    bool m_accepted = false;
};
