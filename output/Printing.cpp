#include "output/Printing.h"

#include "platform/AppError.h"
#include "platform/controls/asxToolButton.h"
#include "platform/devices/PrinterList.h"
#include "platform/MessageBox.h"
#include "shell/Settings.h"

#include <QComboBox>

#include <optional>

namespace {

// The printer printing goes to now; nothing without any printer.
std::optional<QString> currentPrinterName(const PrinterSnapshot& printers)
{
    const QString current = PrinterList::instance().currentPrinter();
    const QString name = current.isEmpty() ? printers.defaultPrinter : current;
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

bool Printing::GetPrinters(ini::Freshness freshness)
{
    PrinterList& list = PrinterList::instance();
    QComboBox* cboPrinter = m_parts.cboPrinter;
    // No printer to print on, or no answer from the print system (yet: the list arrives on
    // a later tick): the list and the print button are disabled, silently. Asked ten times
    // a second, this is no error to raise.
    const auto noPrinter = [&] {
        m_filledFrom.clear();
        cboPrinter->setEnabled(false);
        m_parts.cmdPrint->setEnabled(false);
        return false;
    };
    try {
        const std::optional<PrinterSnapshot> latest = list.latest();
        if (!latest || !latest->answered)
            return noPrinter();
        const PrinterSnapshot& printers = *latest;
        const std::optional<QString> current = currentPrinterName(printers);
        QString wanted
            = readSetting(Setting::PrinterDevice, QString::fromLatin1(SettingDefault::MainWindow::PrinterDevice), freshness);
        if (wanted.isEmpty()) {
            if (!current)
                return noPrinter();
            wanted = *current;
        }

        const QString fillKey = printers.names.join(QChar(0)) + QChar(1) + wanted + QChar(1) + printers.defaultPrinter
            + QChar(1) + list.currentPrinter();
        if (fillKey == m_filledFrom && cboPrinter->count() == printers.names.size())
            return true; // the same list with the same choice as on the last tick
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
            if (!current)
                return noPrinter();
            for (int i = 0; i < cboPrinter->count(); ++i) {
                if (cboPrinter->itemText(i) == *current)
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
        if (error.number() == ErrorNumber::PrinterError)
            return noPrinter();
        if (error.description() != m_lastErrorShown) {
            m_lastErrorShown = error.description();
            MessageBox::show(m_parts.window, error.description(), QStringLiteral("Printer Error"),
                             MessageBox::Icon::Critical);
        }
    }
    return true;
}
