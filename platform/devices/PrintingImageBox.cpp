/*
 * Prints the box's picture on one page. PrintImage checks the picture and the printer index
 * against the printer list's snapshot and gathers the job settings. It may show the system dialog
 * on a printer built within the print system's time limit. It then hands printJobs::printPage a
 * drawing callback, holding copies of the picture and flags, that places the picture with
 * placement().
 */
#include "platform/devices/PrintingImageBox.h"

#include "platform/AppError.h"
#include "platform/devices/PictureDrawing.h"
#include "platform/devices/PrintSystem.h"
#include "platform/devices/PrinterList.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/units/Rounding.h"

#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// About 39.37 inches to a metre, for turning the image's dots per metre into dots per inch.
constexpr double kInchesPerMetre = 1 / 0.0254;
constexpr double kPictureDpiWhenUnknown = 96;

int rounded(double value) { return static_cast<int>(roundHalfEven(value)); }

double pictureDpi(const QImage& picture)
{
    // A picture stored at 3780 dots per metre gives 3780 / 39.37 ≈ 96 dpi. One that records no
    // resolution (0) falls back to 96.
    const double dpi = picture.dotsPerMeterX() / kInchesPerMetre;
    return dpi >= 1 ? dpi : kPictureDpiWhenUnknown;
}

// The system print dialog, opened on the settings given; the printer as the user left it,
// or AppError 32755 when the dialog was closed without printing. Qt's printer asks the
// print system for its printers and the printer's driver as it is made, and libcups waits
// without end on a scheduler that stopped answering: it is made on a thread of its own,
// within the print system's time limit.
std::unique_ptr<QPrinter> askSystemDialog(const printJobs::JobSettings& settings, QWidget* owner)
{
    // The lambda copies the settings because it runs on another thread. A printer not made in time
    // throws notAnswering() here.
    std::unique_ptr<QPrinter> printer = printSystem::callWithTimeLimit<std::unique_ptr<QPrinter>>([settings] {
        auto made = std::make_unique<QPrinter>(QPrinter::HighResolution);
        made->setPrinterName(settings.printerName);
        made->setPageOrientation(settings.orientation);
        made->setCopyCount(std::max(1, settings.copies));
        made->setDocName(settings.documentName);
        return made;
    });

    // The QPointer turns null if the dialog is destroyed while it runs: the print then counts as
    // not accepted, and the delete does nothing.
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), owner);
    DialogRunner::runModal(dialog);
    const bool accepted = dialog && dialog->result() == QDialog::Accepted;
    delete dialog.data();
    if (!accepted)
        throw AppError(ErrorNumber::CancelError, QStringLiteral("Cancel"));
    return printer;
}

} // namespace

// The picture and the dialog owner stay as they were.
void PrintingImageBox::Reset()
{
    m_printerIndex = kNoPrinter;
    m_landscape = 0;
    m_copies = 1;
    m_centerImage = false;
    m_fitToPage = false;
    m_showPrintDialog = false;
    m_documentName.clear();
}

// For example, a 1000x500 picture at 100 dpi on a 600 dpi page with a 4800x6000 area: its own size
// would be 6000x3000, but the fit scale min(4.8, 12) = 4.8 caps it at 4800x2400, and centring puts
// its top at 1800.
QRect PrintingImageBox::placement(const QSize& picture, double pictureDpi, const QSize& printable, int pageDpi, bool centre,
                                  bool fit)
{
    // An empty size returns an empty rectangle before any division by zero.
    if (picture.isEmpty() || printable.isEmpty())
        return {};
    const double fitScale
        = std::min(double(printable.width()) / picture.width(), double(printable.height()) / picture.height());
    const double ownScale = pageDpi / pictureDpi;
    const double scale = fit ? fitScale : std::min(ownScale, fitScale);
    const double width = picture.width() * scale;
    const double height = picture.height() * scale;
    const double left = centre ? (printable.width() - width) / 2 : 0;
    const double top = centre ? (printable.height() - height) / 2 : 0;
    // Each side is at least one pixel, so a tiny picture still draws.
    return QRect(rounded(left), rounded(top), std::max(1, rounded(width)), std::max(1, rounded(height)));
}

void PrintingImageBox::PrintImage(const printJobs::Progress& progress)
{
    if (m_picture.isNull())
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("Invalid picture"));
    // This may wait for the first printer reading, and it throws 484 when the print system did not
    // answer.
    const PrinterSnapshot snapshot = PrinterList::instance().snapshot();
    const QStringList& printers = snapshot.names;
    if (printers.isEmpty())
        throw AppError(ErrorNumber::UnexpectedFailure, QStringLiteral("No printer found attached to this computer."));
    if (m_printerIndex != kNoPrinter && (m_printerIndex < 0 || m_printerIndex >= printers.size()))
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid property value"));

    printJobs::JobSettings settings;
    settings.printerName = m_printerIndex == kNoPrinter ? snapshot.defaultPrinter : printers.at(m_printerIndex);
    // Any value other than 1 prints portrait.
    settings.orientation = m_landscape == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    settings.copies = std::max(1, m_copies);
    settings.documentName = m_documentName;

    std::unique_ptr<QPrinter> configured;
    if (m_showPrintDialog)
        configured = askSystemDialog(settings, m_dialogOwner);

    // The job's thread gets its own copies: the box may be given new settings meanwhile.
    const QImage picture = m_picture;
    const double dpi = pictureDpi(picture);
    const bool centre = m_centerImage;
    const bool fit = m_fitToPage;
    printJobs::printPage(
        settings, std::move(configured),
        [picture, dpi, centre, fit](QPainter& dc, const QSize& printable, const printJobs::Progress& report) {
            // The page's own resolution, taken from the device the painter is on, sets the scale
            // for the picture's own size.
            const int pageDpi = dc.device()->logicalDpiX();
            DrawToDC(dc, picture, placement(picture.size(), dpi, printable, pageDpi, centre, fit), report);
        },
        progress);
}
