#pragma once

#include "platform/devices/PrintJob.h"

#include <QImage>

#include <functional>

// The main window's progress panel, as a print drives it.
struct PrintProgressView {
    std::function<void(bool visible)> showPanel;
    std::function<void(double percent)> setPercent;
};

// Photos from this size on show the progress panel while they print.
inline constexpr qint64 kLargePhotoPixels = 2'000'000;

// Runs `print` (which prints through printJobs) with the busy guard held and the progress
// panel up for a large photo; the panel goes again however the print ends.
void printWithProgress(const PrintProgressView& view, const QImage& photo,
                       const std::function<void(const printJobs::Progress&)>& print);
