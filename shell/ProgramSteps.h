#pragma once

#include <functional>

// Steps of the program's own road that the areas take without knowing the windows above
// them: app/ registers them when the program (or a test's main window) starts.
namespace programSteps {

using StepFunction = std::function<void()>;

// Closes the main window (with its areas) and shows the launcher.
void backToLauncher();
// Closes the main window; nothing else shows.
void closeMainWindow();
// Shows the launcher, loading it when it is not.
void showLauncher();
// Shows the main window again, as it was; false when there is none.
bool returnToMainWindow();

void registerSteps(StepFunction closeMainWindow, StepFunction showLauncher, std::function<bool()> returnToMainWindow);

} // namespace programSteps
