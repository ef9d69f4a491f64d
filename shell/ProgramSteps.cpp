#include "shell/ProgramSteps.h"

namespace programSteps {

namespace {
StepFunction s_closeMainWindow;
StepFunction s_showLauncher;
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

void registerSteps(StepFunction closeMainWindow, StepFunction showLauncher)
{
    s_closeMainWindow = std::move(closeMainWindow);
    s_showLauncher = std::move(showLauncher);
}

} // namespace programSteps
