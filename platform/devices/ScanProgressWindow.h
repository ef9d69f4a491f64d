#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The small window a scan shows while the picture comes in: how far it is, and Cancel.
class ScanProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScanProgressWindow(QWidget* owner);

    // 0 to 100, or -1 when the share cannot be told.
    void setPercent(int percent);

    QLabel* lblScanning;
    QProgressBar* pgbScan;
    QPushButton* cmdCancel;

signals:
    void cancelled();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
