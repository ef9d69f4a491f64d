/*
 * Shared machinery of the two simple-mode "Print ?" windows. loadAndShow first checks that a
 * printer exists, then builds the window and runs Form_Load, which reads the two print-lock
 * settings and then the texts. It then shows the window modally. A subclass's Yes calls
 * printAndClose, which configures PhotoPrinter, prints under printWithProgress and closes. No
 * closes without printing. Each window keeps its own copy of the inputs it was given.
 */
#include "output/printing/PrintQuestion.h"

#include "output/OutputFlags.h"
#include "shell/CommandRights.h"
#include "shell/ErrorTrap.h"
#include "shell/Settings.h"
#include "shell/basMisc.h"
#include "platform/AppError.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/asxToolButton.h"
#include "platform/devices/PrinterList.h"

#include <QLabel>

namespace {

// Every setting read here falls back to a Latin-1 default when absent.
QString setting(SettingKey key, const char* fallback) { return readSetting(key, QString::fromLatin1(fallback)); }

// Language keys paired with their default texts for the prompt and the two buttons.
QuestionTexts printTexts() { return {"", "", "DlgPrintPrompt", "Print ?", "DlgPrintBtnYes", "Yes", "DlgPrintBtnNo", "No"}; }

} // namespace

PrintQuestion::PrintQuestion(const QString& windowName, qint16* animFrame, const PrintQuestionInputs& inputs)
    : QuestionWindow(inputs.owner, windowName, animFrame, printTexts(), CloseButton::None), m_inputs(inputs)
{
    // The base window's prompt label is kept as lblPrint and given that object name.
    lblPrint = prompt();
    lblPrint->setObjectName(QStringLiteral("lblPrint"));
    // Any print dialog the image box opens is owned by this window.
    PhotoPrinter.setDialogOwner(this);
    // Calls through the virtual function, so the subclass's Yes runs.
    connect(cmdYes, &asxToolButton::Click, this, [this] { cmdYes_Click(); });
    connect(cmdNo, &asxToolButton::Click, this, &PrintQuestion::cmdNo_Click);
}

qint16 PrintQuestion::printTimerValue(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 5 " gives 5. An empty string, "abc" or "70000" (beyond
    // qint16) give 1.
    const qint16 value = text.trimmed().toShort(&ok);
    return ok ? value : 1;
}

void PrintQuestion::requirePrinter()
{
    // Checked before any window is built, so with no printers nothing opens.
    if (PrinterList::instance().snapshot().names.isEmpty())
        throw AppError(ErrorNumber::UnexpectedFailure, commandRights::noPrinterText());
}

void PrintQuestion::Form_Load()
{
    using namespace SettingDefault::PrintWindows;
    txtPrintTimer = setting(Setting::PrinterTimed, PrinterTimed);
    txtCountDown = setting(Setting::PrinterTimer, PrinterTimer);
    // Written to the shared output flags on every load, so the question opened last sets the
    // value.
    ownOutputFlags().gPrintTimer = printTimerValue(txtCountDown);
    LoadLanguage();
}

void PrintQuestion::LoadLanguage()
{
    // A failure here is reported by trapErrors and goes no further. Controls it did not reach keep
    // their earlier captions.
    trapErrors(this, [this] {
        const QString printer = printerUsed();
        lblTitle->setText(printer); // a device name, shown as it is
        setWindowTitle(printer);
        setCaption(*lblPrint, ReadLanguageText(QStringLiteral("DlgPrintPrompt"), QStringLiteral("Print ?")));
        cmdYes->setCaption(ReadLanguageText(QStringLiteral("DlgPrintBtnYes"), QStringLiteral("Yes")));
        cmdNo->setCaption(ReadLanguageText(QStringLiteral("DlgPrintBtnNo"), QStringLiteral("No")));
    });
}

QString PrintQuestion::printerUsed() const
{
    // The configured printer when it is installed, else the one the image box falls back
    // on: with no printer chosen in the options the title named nothing.
    const PrinterSnapshot printers = PrinterList::instance().snapshot();
    // Example: with "Office" configured but not installed, the title shows the default printer's
    // name instead.
    return printers.names.contains(m_inputs.printerDevice) ? m_inputs.printerDevice : printers.defaultPrinter;
}

void PrintQuestion::cmdNo_Click() { unload(); }

void PrintQuestion::printAndClose(const std::function<void()>& more)
{
    trapErrors(this, [this, &more] {
        const QImage& photo = m_inputs.photo;
        PhotoPrinter.setPictureHandle(photo);
        const QStringList printers = PrinterList::instance().snapshot().names;
        for (int i = 0; i < printers.size(); ++i) {
            if (printers.at(i) == m_inputs.printerDevice)
                PhotoPrinter.setPrinterIndex(i);
        }
        // A square photo counts as landscape: 1000 × 1000 gives 1.
        PhotoPrinter.setLandscape(photo.width() >= photo.height() ? 1 : 0);
        PhotoPrinter.setDocumentName(ReadLanguageText(QStringLiteral("ApplicationName"), QStringLiteral("Lumeno")));
        // Subclass settings follow the shared ones. The print dialog is switched off after them,
        // so no subclass can turn it on.
        more();
        PhotoPrinter.setShowPrintDialog(false);
        printWithProgress(m_inputs.progress, photo,
                          [this](const printJobs::Progress& progress) { PhotoPrinter.PrintImage(progress); });
        // Reached only when printing did not throw. On failure trapErrors shows the error and the
        // window stays open.
        unload();
    });
}

// Deletes a window whose load fails and rethrows, so loadAndShow never shows a half-loaded window.
void PrintQuestion::loadOrDiscard()
{
    try {
        Form_Load();
    } catch (...) {
        delete this;
        throw;
    }
}

void PrintQuestion::showModal(QWidget* window) { DialogRunner::runModal(window); }
