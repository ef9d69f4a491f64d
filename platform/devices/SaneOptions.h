#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The few device settings the scanner dialog offers, read from the device's own options:
// the scan mode, the resolution and the scan area. What a device does not offer (or
// offers read-only) is left out.
struct ScannerChoices {
    struct Number {
        int option = -1;    // the device's option number; -1: not offered
        bool fixed = false; // SANE fixed-point rather than whole numbers
        double minimum = 0;
        double maximum = 0;
        double step = 0;      // 0: any value in the range
        QList<double> values; // a list of allowed values instead of a range
        double value = 0;

        bool offered() const { return option >= 0; }
    };

    int modeOption = -1;
    QStringList modes;
    QString mode;
    Number resolution;
    std::array<Number, 4> area; // left, top, right, bottom edges, in millimetres

    bool offersMode() const { return modeOption >= 0 && !modes.isEmpty(); }
    bool offersArea() const;
};

// The resolution a device scans at, in dots per inch across and down; 0 where it does not
// say.
struct ScanResolution {
    double across = 0;
    double down = 0;
};

namespace saneOptions {

ScannerChoices read(void* handle);

// `now` (as the device offers its settings now) holding the values chosen in `earlier`
// wherever the device still takes them; the rest as they are.
ScannerChoices withValuesOf(ScannerChoices now, const ScannerChoices& earlier);

// What the device will scan at, as its options stand: its resolution, or its resolutions
// across and down where it keeps them apart.
ScanResolution resolution(void* handle);

// Sets the mode first (other options may change with it), then the resolution and the
// area. Returns the device's complaint, or an empty text when all were taken.
QString apply(void* handle, const ScannerChoices& choices);

} // namespace saneOptions
