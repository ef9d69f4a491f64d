#pragma once

// What holds for the whole run, outside any window: the mode the launcher or the command
// line chose before the main window was built. Only the start-up code in app/ changes it;
// every layer reads it. The areas keep their own flags (canvas/PhotoFlags.h,
// canvas/tools/ToolFlags.h, effects/EffectFlags.h, ...).
struct AppState {
    bool gSimpleMode = false; // the main window runs in simple mode
};

const AppState& appState();
// For the start-up code only.
AppState& ownAppState();
