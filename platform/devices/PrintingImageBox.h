#pragma once

#include "platform/devices/PrintJob.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

// The print members of the program's image box: it is handed a picture and the print
// settings, then prints the picture on one page. Settings stay until given again or Reset.
class PrintingImageBox {
public:
    static constexpr int kNoPrinter = -1;

    // Back to the settings of a fresh box: the default printer, portrait, one copy, at the
    // top left at the picture's own size, no print dialog, no document name.
    void Reset();

    QImage PictureHandle() const { return m_picture; }
    void setPictureHandle(const QImage& picture) { m_picture = picture; }

    // A position in the installed printers' list, counted from 0; kNoPrinter prints on the
    // system's default printer (the first one listed when the system names none).
    int PrinterIndex() const { return m_printerIndex; }
    void setPrinterIndex(int index) { m_printerIndex = index; }
    // 1 landscape, 0 portrait.
    int Landscape() const { return m_landscape; }
    void setLandscape(int landscape) { m_landscape = landscape; }
    int Copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = copies; }
    bool CenterImage() const { return m_centerImage; }
    void setCenterImage(bool centre) { m_centerImage = centre; }
    bool FitToPage() const { return m_fitToPage; }
    void setFitToPage(bool fit) { m_fitToPage = fit; }
    bool ShowPrintDialog() const { return m_showPrintDialog; }
    void setShowPrintDialog(bool show) { m_showPrintDialog = show; }
    QString DocumentName() const { return m_documentName; }
    void setDocumentName(const QString& name) { m_documentName = name; }

    // The window the system print dialog opens over.
    void setDialogOwner(QWidget* owner) { m_dialogOwner = owner; }

    // Prints the picture with the settings given (printJobs::printPage). With the print
    // dialog on, the dialog shows first (through the dialog runner) starting from these
    // settings; closing it without printing throws AppError 32755 (cancelled).
    void PrintImage(const printJobs::Progress& progress = {});

    // Where the picture lands on the printable area (device pixels): fitted to it with its
    // proportions kept, or at its own size (its own resolution, 96 dpi when it has none, in
    // the page's) shrunk when larger than the area; centred or at the top left.
    static QRect placement(const QSize& picture, double pictureDpi, const QSize& printable, int pageDpi, bool centre,
                           bool fit);

private:
    QImage m_picture;
    int m_printerIndex = kNoPrinter;
    int m_landscape = 0;
    int m_copies = 1;
    bool m_centerImage = false;
    bool m_fitToPage = false;
    bool m_showPrintDialog = false;
    QString m_documentName;
    QPointer<QWidget> m_dialogOwner;
};
