/*
 * Holds the three steps that app/ registers and runs them on request. A step that is not
 * registered does nothing, and returnToMainWindow then gives false. registerSteps replaces all
 * three at once, so passing an empty function clears that step.
 */
#include "shell/ProgramSteps.h"

namespace programSteps {

namespace {
StepFunction s_closeMainWindow;
StepFunction s_showLauncher;
std::function<bool()> s_returnToMainWindow;
} // namespace

void backToLauncher()
{
    closeMainWindow();
    showLauncher();
}

void closeMainWindow()
{
    if (s_closeMainWindow)
        s_closeMainWindow();
}

void showLauncher()
{
    if (s_showLauncher)
        s_showLauncher();
}

bool returnToMainWindow() { return s_returnToMainWindow && s_returnToMainWindow(); }

void registerSteps(StepFunction closeMainWindow, StepFunction showLauncher, std::function<bool()> returnToMainWindow)
{
    s_closeMainWindow = std::move(closeMainWindow);
    s_showLauncher = std::move(showLauncher);
    s_returnToMainWindow = std::move(returnToMainWindow);
}

} // namespace programSteps
