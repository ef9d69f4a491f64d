#include "output/Printing.h"

#include "platform/AppError.h"
#include "platform/controls/asxToolButton.h"
#include "platform/devices/PrinterList.h"
#include "platform/MessageBox.h"
#include "shell/MainForm.h"
#include "shell/Settings.h"

#include <QComboBox>

#include <optional>

namespace {

QString currentPrinterName(const PrinterSnapshot& printers)
{
    const QString current = PrinterList::instance().currentPrinter();
    const QString name = current.isEmpty() ? printers.defaultPrinter : current;
    if (name.isEmpty())
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
    return name;
}

} // namespace

void Printing::GetPrinters()
{
    PrinterList& list = PrinterList::instance();
    QComboBox* cboPrinter = w.cboPrinter;
    try {
        // Until the print system has answered there is nothing to print on yet: the list
        // arrives on a later tick.
        const std::optional<PrinterSnapshot> latest = list.latest();
        if (!latest || !latest->answered)
            throw AppError(ErrorNumber::PrinterError, QStringLiteral("Printer error"));
        const PrinterSnapshot& printers = *latest;
        QString wanted = readSetting(Setting::PrinterDevice, QString::fromLatin1(SettingDefault::MainWindow::PrinterDevice));
        if (wanted.isEmpty())
            wanted = currentPrinterName(printers);

        const QString fillKey = printers.names.join(QChar(0)) + QChar(1) + wanted + QChar(1)
            + printers.defaultPrinter + QChar(1) + list.currentPrinter();
        if (fillKey == m_filledFrom && cboPrinter->count() == printers.names.size())
            return; // the same list with the same choice as on the last tick
        m_filledFrom.clear();

        cboPrinter->clear();
        bool found = false;
        for (int i = 0; i < printers.names.size(); ++i) {
            cboPrinter->addItem(printers.names.at(i));
            if (cboPrinter->itemText(i) == wanted) {
                cboPrinter->setCurrentIndex(i);
                found = true;
            }
        }
        if (!found) {
            const QString current = currentPrinterName(printers);
            for (int i = 0; i < cboPrinter->count(); ++i) {
                if (cboPrinter->itemText(i) == current)
                    cboPrinter->setCurrentIndex(i);
            }
        }
        // A list that arrives after the start (or after the print system stopped
        // answering) makes the list usable again.
        cboPrinter->setEnabled(true);
        m_filledFrom = fillKey;
        m_lastErrorShown.clear();
    } catch (const AppError& error) {
        m_filledFrom.clear();
        if (error.number() == ErrorNumber::PrinterError) {
            cboPrinter->setEnabled(false);
            w.cmdPrint->setEnabled(false);
            return;
        }
        if (error.description() != m_lastErrorShown) {
            m_lastErrorShown = error.description();
            MessageBox::show(&w, error.description(), QStringLiteral("Printer Error"), MessageBox::Icon::Critical);
        }
    }
}

