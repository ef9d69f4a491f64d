#pragma once

#include <QSize>

#include <functional>
#include <stop_token>

// What a picture reader tells its caller while it works, and how the caller stops it.
struct ReadHooks {
    // The size of the picture as it will come out (turned upright), once the header is
    // read and before any picture memory is taken. May throw to refuse it.
    std::function<void(QSize)> sizeKnown;
    // 0 to 99 as the decoding goes on; called on the reader's thread.
    std::function<void(int percent)> progress;
    // The read is no longer wanted once this is asked to stop: the picture gate then ends
    // it with ReadStopped at its next step (a large picture's next progress report).
    std::stop_token stop;
};

// The one way a read ends because nobody wants its picture any more. Not an error: no
// road shows it, and it is not an AppError or a std::exception, so nothing that turns
// errors into messages catches it on the way.
struct ReadStopped {};
