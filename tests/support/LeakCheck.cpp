#include "support/LeakCheck.h"

#include <atomic>

namespace {
std::atomic<bool> skipFinalCheck{false};
} // namespace

// Asked by LeakSanitizer just before its final check.
extern "C" __attribute__((visibility("default"), used)) int __lsan_is_turned_off() { return skipFinalCheck.load() ? 1 : 0; }

void leakCheck::skipAtExit() { skipFinalCheck = true; }

void leakCheck::checkAtExit() { skipFinalCheck = false; }
