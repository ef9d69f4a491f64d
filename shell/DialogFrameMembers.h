#pragma once

#include <QStringView>

// How the shared frame behaves in each of the program's small windows. One table for all
// of them, so a window cannot drift from the others by accident.
enum class EscapeRule {
    Never,                     // Escape does nothing here
    FromAnyControl,            // the window sees keys before its controls
    OnlyWithoutFocusedControl, // only while none of the window's controls has the focus
};

struct DialogFrameTraits {
    bool dragByTitleStrip = false;
    bool titleLabelDrags = false; // the launcher's title label drags like the strip
    int animatedButtons = 0;      // 0: no animation timer; 1: affirmative only; 2: both
    EscapeRule escape = EscapeRule::Never;
};

// The traits of the window with this name ("frmExit", "frmLauncher", ...). A name that is
// not one of the frame's windows gets no drag, no animation and no Escape.
DialogFrameTraits dialogFrameTraits(QStringView windowName);

// True when the name is one of the frame's windows.
bool isDialogFrameMember(QStringView windowName);
