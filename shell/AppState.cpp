#include "shell/AppState.h"

namespace {
AppState& instance()
{
    static AppState state;
    return state;
}
} // namespace

AppState& appState() { return instance(); }

void resetAppStateForTests() { instance() = AppState{}; }
