#include "output/Scanning.h"

#include "app/mainwindow/MainWindow.h"
#include "platform/AppError.h"
#include "platform/MessageBox.h"
#include "platform/controls/asxToolButton.h"
#include "platform/devices/ScannerSources.h"

#include <QComboBox>

void Scanning::LoadScanners()
{
    QComboBox* cboSelect = w.cboSelect();
    try {
        const QStringList names = scannerSources::displayNames();
        if (names.isEmpty()) {
            w.cmdScan->setEnabled(false);
            return;
        }
        cboSelect->clear();
        cboSelect->addItems(names);
        cboSelect->setCurrentIndex(0);
        w.cmdScan->setEnabled(true);
    } catch (const AppError& error) {
        if (error.number() == ErrorNumber::InvalidPropertyValue) {
            cboSelect->setEnabled(false);
            w.cmdScan->setEnabled(false);
            return;
        }
        MessageBox::show(&w, error.description() + QLatin1Char(' ') + QString::number(error.number()),
                         QStringLiteral("Error"), MessageBox::Icon::Critical);
    }
}
