/*
 * Reads a SANE device's scan mode, resolution and scan-area options into ScannerChoices, and
 * writes them back. read() walks option numbers from 1 up to the count that option 0 reports and
 * keeps active, settable options with the standard names. withValuesOf() carries earlier choices
 * over to a fresh read where the device still allows them. apply() sets mode, then resolution,
 * then the four edges, and stops at the first failure. resolution() reads the dpi currently set.
 */
#include "platform/devices/SaneOptions.h"

#include "platform/devices/SaneApi.h"
#include "platform/devices/SaneDevice.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>

#include <cmath>
#include <cstring>

namespace {

// Returns nullptr for an option that is missing, inactive or read-only.
const SANE_Option_Descriptor* usable(SANE_Handle handle, int option)
{
    const SANE_Option_Descriptor* d = saneApi().get_option_descriptor(handle, option);
    if (!d || !SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap))
        return nullptr;
    return d;
}

// Under the SANE standard, option 0 holds the number of options. A failed read gives 0, so
// callers' loops run no times.
int optionCount(SANE_Handle handle)
{
    SANE_Int count = 0;
    if (saneApi().control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return count;
}

// Fixed-point words carry 16 fraction bits: SANE_FIX(1.5) is 98304. Integer options round to the
// nearest whole number, so 299.6 is written as 300.
double fromWord(SANE_Word word, bool fixed) { return fixed ? SANE_UNFIX(word) : double(word); }
SANE_Word toWord(double value, bool fixed) { return fixed ? SANE_FIX(value) : SANE_Word(std::nearbyint(value)); }

ScannerChoices::Number readNumber(SANE_Handle handle, int option, const SANE_Option_Descriptor& d)
{
    ScannerChoices::Number number;
    // Only single-word numbers are read. An array option comes back as constructed, without the
    // option number that marks it read.
    if ((d.type != SANE_TYPE_INT && d.type != SANE_TYPE_FIXED) || d.size != sizeof(SANE_Word))
        return number;
    SANE_Word value = 0;
    if (saneApi().control_option(handle, option, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
        return number;
    number.fixed = d.type == SANE_TYPE_FIXED;
    number.value = fromWord(value, number.fixed);
    if (d.constraint_type == SANE_CONSTRAINT_RANGE && d.constraint.range) {
        number.minimum = fromWord(d.constraint.range->min, number.fixed);
        number.maximum = fromWord(d.constraint.range->max, number.fixed);
        number.step = fromWord(d.constraint.range->quant, number.fixed);
    } else if (d.constraint_type == SANE_CONSTRAINT_WORD_LIST && d.constraint.word_list) {
        // Element 0 of the word list is the count and the values follow: {3, 75, 150, 300} gives
        // 75, 150 and 300.
        for (int i = 1; i <= d.constraint.word_list[0]; ++i)
            number.values.append(fromWord(d.constraint.word_list[i], number.fixed));
        if (number.values.isEmpty())
            return number;
    } else {
        // A number with no range or list offers nothing to check a choice against, so it is left
        // without its option number.
        return number;
    }
    number.option = option;
    return number;
}

QString setWord(SANE_Handle handle, int option, SANE_Word word)
{
    const SANE_Status status = saneApi().control_option(handle, option, SANE_ACTION_SET_VALUE, &word, nullptr);
    return status == SANE_STATUS_GOOD ? QString() : saneStatusText(status);
}

QString setText(SANE_Handle handle, int option, const SANE_Option_Descriptor& d, const QString& text)
{
    QByteArray value = text.toLocal8Bit();
    // The text must fit with its terminating zero: a size of 8 allows at most 7 bytes.
    if (value.size() >= d.size)
        return saneStatusText(SANE_STATUS_INVAL);
    // The value is padded with zeros to the full option size, which the backend reads.
    value.resize(d.size, '\0');
    const SANE_Status status = saneApi().control_option(handle, option, SANE_ACTION_SET_VALUE, value.data(), nullptr);
    return status == SANE_STATUS_GOOD ? QString() : saneStatusText(status);
}

} // namespace

bool ScannerChoices::offersArea() const
{
    for (const Number& edge : area)
        if (!edge.offered())
            return false;
    return true;
}

namespace saneOptions {

ScannerChoices read(void* handle)
{
    ScannerChoices choices;
    const int count = optionCount(handle);
    const char* areaNames[] = {SANE_NAME_SCAN_TL_X, SANE_NAME_SCAN_TL_Y, SANE_NAME_SCAN_BR_X, SANE_NAME_SCAN_BR_Y};
    for (int option = 1; option < count; ++option) {
        const SANE_Option_Descriptor* d = usable(handle, option);
        if (!d || !d->name)
            continue;
        if (std::strcmp(d->name, SANE_NAME_SCAN_MODE) == 0 && d->type == SANE_TYPE_STRING
            && d->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
            // The backend writes the current mode into this buffer of the option's full size.
            QByteArray value(d->size, '\0');
            if (saneApi().control_option(handle, option, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
                continue;
            for (const SANE_String_Const* entry = d->constraint.string_list; entry && *entry; ++entry)
                choices.modes.append(QString::fromLocal8Bit(*entry));
            choices.mode = QString::fromLocal8Bit(value.constData());
            choices.modeOption = option;
        } else if (std::strcmp(d->name, SANE_NAME_SCAN_RESOLUTION) == 0) {
            choices.resolution = readNumber(handle, option, *d);
        } else {
            // Area edges count only when given in millimetres.
            for (int edge = 0; edge < 4; ++edge)
                if (std::strcmp(d->name, areaNames[edge]) == 0 && d->unit == SANE_UNIT_MM)
                    choices.area[edge] = readNumber(handle, option, *d);
        }
    }
    return choices;
}

ScannerChoices withValuesOf(ScannerChoices now, const ScannerChoices& earlier)
{
    if (now.offersMode() && now.modes.contains(earlier.mode))
        now.mode = earlier.mode;
    auto take = [](ScannerChoices::Number& number, const ScannerChoices::Number& chosen) {
        if (!number.offered() || !chosen.offered())
            return;
        // A range checks only the bounds, not the step. With 50 to 600, an earlier 1200 leaves the
        // fresh value in place. A list needs an exact match.
        const bool taken = number.values.isEmpty() ? chosen.value >= number.minimum && chosen.value <= number.maximum
                                                   : number.values.contains(chosen.value);
        if (taken)
            number.value = chosen.value;
    };
    take(now.resolution, earlier.resolution);
    for (std::size_t edge = 0; edge < now.area.size(); ++edge)
        take(now.area[edge], earlier.area[edge]);
    return now;
}

ScanResolution resolution(void* handle)
{
    ScanResolution dpi;
    const int count = optionCount(handle);
    for (int option = 1; option < count; ++option) {
        const SANE_Option_Descriptor* d = saneApi().get_option_descriptor(handle, option);
        // Unlike read(), this also takes read-only options, since it only reads the value that is
        // set.
        if (!d || !d->name || !SANE_OPTION_IS_ACTIVE(d->cap) || d->unit != SANE_UNIT_DPI
            || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size != sizeof(SANE_Word))
            continue;
        const bool both = std::strcmp(d->name, SANE_NAME_SCAN_RESOLUTION) == 0;
        const bool across = std::strcmp(d->name, SANE_NAME_SCAN_X_RESOLUTION) == 0;
        const bool down = std::strcmp(d->name, SANE_NAME_SCAN_Y_RESOLUTION) == 0;
        if (!both && !across && !down)
            continue;
        SANE_Word word = 0;
        if (saneApi().control_option(handle, option, SANE_ACTION_GET_VALUE, &word, nullptr) != SANE_STATUS_GOOD)
            continue;
        const double value = fromWord(word, d->type == SANE_TYPE_FIXED);
        // Resolutions kept apart win over the one for both, whichever comes first.
        if (both || across)
            dpi.across = both && dpi.across > 0 ? dpi.across : value;
        // With a resolution of 600 and an x-resolution of 300, across ends as 300 in either order,
        // while down, having no option of its own, is 600.
        if (both || down)
            dpi.down = both && dpi.down > 0 ? dpi.down : value;
    }
    return dpi;
}

// The mode goes first, and each option's usability is checked again just before setting, since
// setting one option can change which others are active.
QString apply(void* handle, const ScannerChoices& choices)
{
    if (choices.offersMode()) {
        if (const SANE_Option_Descriptor* d = usable(handle, choices.modeOption))
            if (QString failure = setText(handle, choices.modeOption, *d, choices.mode); !failure.isEmpty())
                return failure;
    }
    auto setNumber = [handle](const ScannerChoices::Number& number) {
        if (!number.offered() || !usable(handle, number.option))
            return QString();
        return setWord(handle, number.option, toWord(number.value, number.fixed));
    };
    if (QString failure = setNumber(choices.resolution); !failure.isEmpty())
        return failure;
    // The area is set only when all four edges are offered, so no edge is set on its own.
    if (choices.offersArea())
        for (const ScannerChoices::Number& edge : choices.area)
            if (QString failure = setNumber(edge); !failure.isEmpty())
                return failure;
    // An empty string means every offered choice was set.
    return {};
}

} // namespace saneOptions
