#pragma once

#include <QString>

// How the program starts: from the command line to the splash, the launcher or the main
// window.
namespace basMain {

// Dispatches on the whole command line. Returns false when no window was opened and the
// program is to end with a failure: a line that names no existing photo, which a message
// box has named.
bool Main(const QString& commandLine);

void StartSimpleMode();
void WriteSimpleModeDefaults();
void StartAdvancedMode(const QString& photoPath);

// Shows the main window, freshly loaded or not, in its usual size.
void ShowMainWindow();

} // namespace basMain
