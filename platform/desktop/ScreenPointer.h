#pragma once

class QCursor;

// The pointer over all of the program's windows (the splash animates it; the launcher,
// the main window and the welcome window put the default pointer back).
namespace screenPointer {

// Shows `cursor` over every window of the program, replacing any custom pointer.
void setCustom(const QCursor& cursor);

// Back to each widget's own pointer: every custom pointer set so far is removed.
void setDefault();

} // namespace screenPointer
