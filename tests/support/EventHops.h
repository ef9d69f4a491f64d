#pragma once

#include <QTimer>

#include <functional>
#include <memory>

// Calls `atTheEnd` once the calling thread's event loop has run `hops` events, each posted
// by the one before. Work that keeps the loop free all through gets to the end of them;
// work that only lets events run now and then does not, so a test of "the window keeps
// going while it works" sees the difference.
inline void afterEventHops(int hops, std::function<void()> atTheEnd)
{
    auto end = std::make_shared<std::function<void()>>(std::move(atTheEnd));
    auto hop = std::make_shared<std::function<void(int)>>();
    *hop = [end, weakHop = std::weak_ptr<std::function<void(int)>>(hop)](int left) {
        if (left == 0) {
            (*end)();
            return;
        }
        if (auto next = weakHop.lock())
            QTimer::singleShot(0, [next, left] { (*next)(left - 1); });
    };
    (*hop)(hops);
}
