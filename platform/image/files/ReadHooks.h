#pragma once

#include <QSize>

#include <functional>

// What a picture reader tells its caller while it works.
struct ReadHooks {
    // The size of the picture as it will come out (turned upright), once the header is
    // read and before any picture memory is taken. May throw to refuse it.
    std::function<void(QSize)> sizeKnown;
    // 0 to 99 as the decoding goes on; called on the reader's thread.
    std::function<void(int percent)> progress;
};
