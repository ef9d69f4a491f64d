/*
 * Keeps one AppState, written through ownAppState and read through appState.
 */
#include "shell/AppState.h"

AppState& ownAppState()
{
    static AppState state;
    return state;
}

const AppState& appState() { return ownAppState(); }
