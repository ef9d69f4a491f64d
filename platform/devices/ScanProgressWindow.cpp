/*
 * Builds a small dialog with a label, a progress bar and a Cancel button. Cancel, the window's
 * close and Escape all go through the button's click. The click disables the button, changes the
 * label and emits cancelled(). The window never closes itself: a close is ignored, and its owner
 * must hide it.
 */
#include "platform/devices/ScanProgressWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ScanProgressWindow::ScanProgressWindow(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("ScanProgressWindow"));
    setWindowTitle(QStringLiteral("Scanner"));
    auto* layout = new QVBoxLayout(this);
    lblScanning = new QLabel(QStringLiteral("Scanning..."), this);
    lblScanning->setTextFormat(Qt::PlainText);
    pgbScan = new QProgressBar(this);
    pgbScan->setRange(0, 100);
    pgbScan->setMinimumWidth(320);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addWidget(lblScanning);
    layout->addWidget(pgbScan);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Disabling the button first keeps a later click, close or Escape from emitting cancelled
        // again.
        cmdCancel->setEnabled(false);
        lblScanning->setText(QStringLiteral("Stopping the scanner..."));
        emit cancelled();
    });
}

void ScanProgressWindow::setPercent(int percent)
{
    if (percent < 0) { // how far cannot be told: the bar only shows that work goes on
        // A range of 0 to 0 shows a busy bar rather than a share.
        pgbScan->setRange(0, 0);
        return;
    }
    // The range is restored each time, so a bar that was busy shows a share again.
    pgbScan->setRange(0, 100);
    pgbScan->setValue(percent);
}

void ScanProgressWindow::closeEvent(QCloseEvent* event)
{
    // Closing the window is the same as Cancel; it goes when the scan has ended.
    event->ignore();
    if (cmdCancel->isEnabled())
        cmdCancel->click();
}

void ScanProgressWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && cmdCancel->isEnabled()) {
        cmdCancel->click();
        return;
    }
    // Every other key, and Escape once Cancel has been pressed, gets the default handling.
    QWidget::keyPressEvent(event);
}
