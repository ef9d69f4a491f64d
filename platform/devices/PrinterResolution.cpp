/*
 * Asks the scheduler over the given connection for one queue's default and supported resolutions,
 * as an IPP Get-Printer-Attributes request, and picks the resolution pages are painted at.
 * supported() turns each value into dots per inch and keeps the distinct positive ones in the
 * order of the attribute names asked for, so the default comes first. choose() then takes the
 * finest of them up to kMost.
 */
#include "platform/devices/PrinterResolution.h"

#include "platform/devices/CupsApi.h"

#include <algorithm>
#include <cmath>

namespace printerResolution {
namespace {

constexpr double kCentimetresPerInch = 2.54;

int dotsPerInch(ipp_attribute_t* attribute, int index)
{
    int across = 0;
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    // ippGetResolution returns the horizontal value and fills in the vertical one and the units. A
    // vertical value of zero or less leaves the horizontal one to count alone, so 600x300 gives
    // 300 and 600x0 gives 600.
    across = cupsApi().ippGetResolution(attribute, index, &down, &units);
    // The coarser direction is what every dot of a picture gets.
    const int dots = std::min(across, down > 0 ? down : across);
    // Per-centimetre values become per inch, rounded: 118 dots per cm × 2.54 = 299.72, which gives
    // 300.
    return units == IPP_RES_PER_CM ? static_cast<int>(std::lround(dots * kCentimetresPerInch)) : dots;
}

} // namespace

QList<int> supported(http_t* connection, const QString& printer)
{
    const CupsApi& cups = cupsApi();
    // Only the queue part counts, since the scheduler knows queues and not instances:
    // "Office/draft" asks about "Office".
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    char uri[HTTP_MAX_URI] = {};
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                          queue.constData());
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kWanted[] = {"printer-resolution-default", "printer-resolution-supported"};
    // Asking for just these two attributes keeps the answer small.
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
    // cupsDoRequest frees the request itself, so only the answer is deleted below.
    ipp_t* answer = cups.cupsDoRequest(connection, request, "/");

    QList<int> found;
    for (const char* name : kWanted) {
        ipp_attribute_t* attribute = cups.ippFindAttribute(answer, name, IPP_TAG_RESOLUTION);
        for (int i = 0; attribute && i < cups.ippGetCount(attribute); ++i) {
            const int dpi = dotsPerInch(attribute, i);
            // A default that also appears among the supported values is kept once, at its first
            // place.
            if (dpi > 0 && !found.contains(dpi))
                found << dpi;
        }
    }
    cups.ippDelete(answer);
    return found;
}

// For example, {1200, 600, 300} gives 600, {300, 150} gives 300, and {1200} or an empty list gives
// kMost.
int choose(const QList<int>& supported)
{
    int best = 0;
    for (int dpi : supported) {
        if (dpi <= kMost && dpi > best)
            best = dpi;
    }
    // A printer finer than that scales the page up itself, at no loss a photo would show.
    return best > 0 ? best : kMost;
}

} // namespace printerResolution
