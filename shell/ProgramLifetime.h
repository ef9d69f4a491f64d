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

// Ends the program now, whichever windows are still loaded: the user chose to leave
// (the exit-time save cancelled). Through the watch's `quit`, else QCoreApplication::quit;
// the event loop returns and the program closes normally.
void endProgram();

} // namespace programLifetime
