/*
 * Copies the input picture row by row into an output of the same size, with the band runner
 * splitting the rows and reporting progress.
 */
#include "platform/effects/EngineJob.h"

void copyPicture(const EngineJob& job, QImage& out, int fromPercent, int toPercent)
{
    const ConstPixelRows in(job.input);
    const PixelRows dst(out);
    const size_t rowBytes = static_cast<size_t>(in.width) * sizeof(QRgb);
    job.runner.run(in.height, fromPercent, toPercent, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            std::memcpy(dst.row(y), in.row(y), rowBytes);
    });
}
