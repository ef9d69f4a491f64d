#pragma once

#include <functional>

// The program runs while one of its windows is visible. A window may be loaded but hidden
// (the launcher waits hidden while the main window is open), so Qt's "last window closed"
// is not enough: whenever a window hides or closes, the program looks whether any of its
// windows is still visible and ends when none is.
namespace programLifetime {

// Starts watching; `quit` ends the program (QCoreApplication::quit by default).
void watch(std::function<void()> quit = {});

// Ends the watch (tests).
void stopWatching();

} // namespace programLifetime
