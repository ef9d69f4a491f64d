#pragma once

// The leak check at the end of a test process can deadlock inside the sanitizer when a
// library's own thread (SANE's test backend reads on one) still holds the allocator's lock
// as the process ends. A process that loads such a library skips that last check; its
// leaks during the test are still caught by every other test process.
namespace leakCheck {
void skipAtExit();
// Checks after all: the process loaded such a library but started none of its threads.
void checkAtExit();
} // namespace leakCheck
