#pragma once

#include <functional>

// Runs `work` on a thread of its own and returns when it has finished, rethrowing what it
// threw. Meanwhile the calling (user-interface) thread keeps handling its events except
// user input: windows repaint, timers tick and results posted by `work` arrive, while
// clicks and keys wait. For waits on networks and devices that must not freeze the window.
void runOffUiThread(const std::function<void()>& work);
