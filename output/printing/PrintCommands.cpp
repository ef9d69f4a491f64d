// The main window's print commands (the printer list is in Printing.cpp).
#include "output/Printing.h"

#include "canvas/PhotoFlags.h"
#include "shell/PanelFlags.h"
#include "shell/AppState.h"
#include "shell/BusyGuard.h"
#include "shell/CommandRights.h"
#include "shell/ErrorTrap.h"
#include "shell/MainSettings.h"
#include "shell/SettingsHolders.h"
#include "shell/ToolPanels.h"
#include "shell/panels/ProgressPanel.h"
#include "canvas/files/PhotoFiles.h"
#include "output/printing/PrintProgress.h"
#include "platform/controls/asxToolButton.h"
#include "output/printing/frmPrint.h"
#include "output/printing/frmPrint2.h"
#include "output/printing/frmSimplePrint.h"
#include "platform/AppError.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/devices/PrinterList.h"
#include "platform/image/view/ImageSurface.h"

#include <algorithm>
#include <utility>

// The parts are moved in and the rest are held by reference. The Print button is connected once
// here, with the button as the connection's context.
Printing::Printing(PrintingParts parts, ToolPanels& toolPanels, MainSettings& settings, PhotoFiles& files)
    : m_parts(std::move(parts)), m_toolPanels(toolPanels), m_settings(settings), m_files(files)
{
    QObject::connect(m_parts.cmdPrint, &asxToolButton::Click, m_parts.cmdPrint, [this] { cmdPrint_Click(); });
}

// Showing or hiding the panel always resets the bar to 0, and showing also raises the panel.
// Percentages are clamped, so 120 shows as 100 and -5 as 0.
PrintProgressView Printing::progressView() const
{
    ProgressPanel* panel = m_parts.pnlProgress;
    return {[panel](bool visible) {
                panel->pBar1->setValue(0);
                panel->setVisible(visible);
                if (visible)
                    panel->raise();
            },
            [panel](double percent) { panel->pBar1->setValue(std::clamp(percent, 0.0, 100.0)); }};
}

void Printing::PrintPhotos()
{
    // Does nothing without a loaded photo, or while something else holds the busy guard.
    if (!photoFlags().gPhotoLoaded || BusyGuard::isBusy())
        return;
    try {
        const PrintQuestionInputs inputs{m_parts.window, m_parts.picCanvas->Picture(), m_parts.holders->txtPrinter,
                                         progressView()};
        // "0" opens frmPrint and "1" opens frmPrint2. Any other value shows nothing.
        if (m_parts.holders->txtDlgs == QStringLiteral("0")) {
            m_settings.chkLMButtons();
            frmPrint::showFor(inputs);
        } else if (m_parts.holders->txtDlgs == QStringLiteral("1")) {
            m_settings.chkLMButtons();
            frmPrint2::showFor(inputs);
        }
    } catch (const AppError& error) {
        // UnexpectedFailure is what the question windows throw when no printer is installed, so it
        // gets the no-printer notice instead of an error box.
        if (error.number() == ErrorNumber::UnexpectedFailure)
            MessageBox::show(m_parts.window, commandRights::noPrinterText(), QStringLiteral("Notice"),
                             MessageBox::Icon::Exclamation);
        else
            MessageBox::showError(m_parts.window, error.description());
    } catch (const std::exception& error) {
        showTrappedError(m_parts.window, error);
    }
}

void Printing::cmdPrint_Click()
{
    // mayPrintNow gates the whole command. An open tool panel is hidden before any dialog appears.
    if (!m_parts.mayPrintNow())
        return;
    trapErrors(m_parts.window, [this] {
        if (panelFlags().gPanelOpen)
            m_toolPanels.HideBoxes();
        // Simple mode goes straight to the print questions. Otherwise the layout dialog opens,
        // given a callback back into AdvancedPrinting for its Advanced... button.
        if (appState().gSimpleMode) {
            PrintPhotos();
            return;
        }
        frmSimplePrint* dialog = frmSimplePrint::load({m_parts.window, progressView(), [this] { AdvancedPrinting(); }});
        dialog->picCanvas->setPicture(m_parts.picCanvas->Picture());
        // Must follow setPicture: UpdatePreviews copies picCanvas's picture into each preview.
        dialog->UpdatePreviews();
        DialogRunner::runModal(dialog);
    });
}

// Prints through the shared image box with its own print dialog, centred and fitted. If several
// printer names match, the last one wins. If none matches, the box keeps whatever index it already
// had.
void Printing::AdvancedPrinting()
{
    try {
        PrintingImageBox& picSaver = m_files.picSaver.printer();
        const QImage photo = m_parts.picCanvas->Picture();
        picSaver.setPictureHandle(photo);
        picSaver.setCenterImage(true);
        picSaver.setFitToPage(true);
        picSaver.setShowPrintDialog(true);
        const QStringList printers = PrinterList::instance().snapshot().names;
        for (int i = 0; i < printers.size(); ++i) {
            if (printers.at(i) == m_parts.holders->txtPrinter)
                picSaver.setPrinterIndex(i);
        }
        picSaver.setDialogOwner(m_parts.window);
        printWithProgress(progressView(), photo,
                          [&picSaver](const printJobs::Progress& progress) { picSaver.PrintImage(progress); });
    } catch (const AppError& error) {
        // Closing the print dialog counts as no error and shows nothing.
        if (error.number() != ErrorNumber::CancelError) // the user closed the print dialog
            MessageBox::showError(m_parts.window, error.description());
    } catch (const std::exception& error) {
        showTrappedError(m_parts.window, error);
    }
}
