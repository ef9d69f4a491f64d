#pragma once

#include <QList>
#include <QString>

#include <cups/cups.h>

// The resolutions a printer prints at, as its queue tells them (the scheduler reads them
// from the driver's PPD, or from the printer itself for a driverless one). Qt's own list
// is of no use here: its CUPS backend reports 72 dpi for every printer.
namespace printerResolution {

// The resolution pages are painted at: the printer's best up to this, which is as fine as
// a photo print gains from.
inline constexpr int kMost = 600;

// Dots per inch the printer `printer` ("queue" or "queue/instance") supports, its default
// first; empty when the scheduler does not say.
QList<int> supported(http_t* connection, const QString& printer);

// The finest of `supported` up to kMost; kMost when all are finer or the printer says
// nothing.
int choose(const QList<int>& supported);

} // namespace printerResolution
