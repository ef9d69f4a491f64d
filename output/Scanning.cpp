#include "output/Scanning.h"

#include "platform/AppError.h"
#include "platform/controls/asxToolButton.h"
#include "platform/devices/ScannerSources.h"
#include "platform/MessageBox.h"
#include "shell/MainForm.h"
#include "shell/NotBuiltYet.h"

#include <QComboBox>

void Scanning::LoadScanners()
{
    QComboBox* cboSelect = w.cboSelect;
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

void Scanning::cmdPnlScanExit_Click() { notBuiltYet::reached("Scanning::cmdPnlScanExit_Click"); }
