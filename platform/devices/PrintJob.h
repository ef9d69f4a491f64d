#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

// One printed page, handed to the print system (CUPS) as a finished PDF.
//
// The page is painted with QPainter on a QPrinter set up for the chosen printer (its paper,
// printable area and resolution), written to a private file and only then sent: a failure
// while painting sends nothing, so no half page comes out. Everything that talks to the
// print system or paints runs on a thread of its own; the caller's thread waits with its
// events running except user input, so the window repaints and its timers tick. A print
// system that stops answering ends the wait with an error instead of a hang (its call is
// left behind); the painting, which uses the caller's painter, is always waited for.
namespace printJobs {

// Percent done, 0 to 100.
using Progress = std::function<void(double percent)>;

// Paints the page. `printable` is the printable area in device pixels; the painter's origin
// is its top-left corner. Runs on the job's thread; `progress` may be called from there.
// Throwing cancels the job.
using PagePainter = std::function<void(QPainter& dc, const QSize& printable, const Progress& progress)>;

struct JobSettings {
    QString printerName; // empty: the system's default printer (the first one when none is)
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
    QString documentName; // the job's name in the print queue
};

// Prints one page and returns once the print system has taken the job. `configured` is a
// printer already set up by the system print dialog (printer, copies, orientation and the
// dialog's other choices), or nullptr to set one up from `settings`. The page is painted
// at the printer's own resolution (printerResolution). `progress` is called on the
// caller's thread while the page is painted. Each call on the print system is limited by
// printSystem::answerTimeoutMs().
// Throws AppError: no printer (0x8000FFFF), a printer that is missing or does not answer
// (484), what the painter threw, or the print system's refusal.
void printPage(const JobSettings& settings, std::unique_ptr<QPrinter> configured, const PagePainter& paint,
               const Progress& progress = {});

} // namespace printJobs
