// The main window's print commands (the printer list is in Printing.cpp).
#include "output/Printing.h"

#include "canvas/PhotoFlags.h"
#include "shell/PanelFlags.h"
#include "shell/AppState.h"
#include "shell/BusyGuard.h"
#include "shell/CommandRights.h"
#include "shell/ErrorTrap.h"
#include "shell/MainSettings.h"
#include "shell/MainForm.h"
#include "shell/ToolPanels.h"
#include "shell/panels/ProgressPanel.h"
#include "canvas/PhotoFiles.h"
#include "output/printing/PrintProgress.h"
#include "platform/controls/asxToolButton.h"
#include "output/printing/frmPrint.h"
#include "output/printing/frmPrint2.h"
#include "output/printing/frmSimplePrint.h"
#include "platform/AppError.h"
#include "platform/DialogRunner.h"
#include "platform/MessageBox.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/devices/PrinterList.h"
#include "platform/image/view/ImageSurface.h"

#include <algorithm>

Printing::Printing(MainForm& form, ToolPanels& toolPanels, MainSettings& settings, PhotoFiles& files)
    : w(form), m_toolPanels(toolPanels), m_settings(settings), m_files(files)
{
    QObject::connect(w.cmdPrint, &asxToolButton::Click, w.cmdPrint, [this] { cmdPrint_Click(); });
}

PrintProgressView Printing::progressView() const
{
    MainForm* window = &w;
    return {[window](bool visible) {
                window->pnlProgress->pBar1->setValue(0);
                window->pnlProgress->setVisible(visible);
                if (visible)
                    window->pnlProgress->raise();
            },
            [window](double percent) { window->pnlProgress->pBar1->setValue(std::clamp(percent, 0.0, 100.0)); }};
}

void Printing::PrintPhotos()
{
    if (!photoFlags().gPhotoLoaded || BusyGuard::isBusy())
        return;
    try {
        const PrintQuestionInputs inputs{&w, w.picCanvas->Picture(), w.holders.txtPrinter, progressView()};
        if (w.holders.txtDlgs == QStringLiteral("0")) {
            m_settings.chkLMButtons();
            frmPrint::showFor(inputs);
        } else if (w.holders.txtDlgs == QStringLiteral("1")) {
            m_settings.chkLMButtons();
            frmPrint2::showFor(inputs);
        }
    } catch (const AppError& error) {
        if (error.number() == ErrorNumber::UnexpectedFailure)
            MessageBox::show(&w, commandRights::noPrinterText(), QStringLiteral("Notice"), MessageBox::Icon::Exclamation);
        else
            MessageBox::showError(&w, error.description());
    } catch (const std::exception& error) {
        showTrappedError(&w, error);
    }
}

void Printing::cmdPrint_Click()
{
    if (!commandRights::mayActNow(w, commandRights::Command::Print))
        return;
    trapErrors(&w, [this] {
        if (panelFlags().gPanelOpen)
            m_toolPanels.HideBoxes();
        if (appState().gSimpleMode) {
            PrintPhotos();
            return;
        }
        frmSimplePrint* dialog = frmSimplePrint::load({&w, progressView(), [this] { AdvancedPrinting(); }});
        dialog->picCanvas->setPicture(w.picCanvas->Picture());
        dialog->UpdatePreviews();
        DialogRunner::runModal(dialog);
    });
}

void Printing::AdvancedPrinting()
{
    try {
        PrintingImageBox& picSaver = m_files.picSaver.printer();
        const QImage photo = w.picCanvas->Picture();
        picSaver.setPictureHandle(photo);
        picSaver.setCenterImage(true);
        picSaver.setFitToPage(true);
        picSaver.setShowPrintDialog(true);
        const QStringList printers = PrinterList::instance().snapshot().names;
        for (int i = 0; i < printers.size(); ++i) {
            if (printers.at(i) == w.holders.txtPrinter)
                picSaver.setPrinterIndex(i);
        }
        picSaver.setDialogOwner(&w);
        printWithProgress(progressView(), photo,
                          [&picSaver](const printJobs::Progress& progress) { picSaver.PrintImage(progress); });
    } catch (const AppError& error) {
        if (error.number() != ErrorNumber::CancelError) // the user closed the print dialog
            MessageBox::showError(&w, error.description());
    } catch (const std::exception& error) {
        showTrappedError(&w, error);
    }
}
