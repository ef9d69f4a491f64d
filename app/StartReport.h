#pragma once

// For finding where the start's time goes (platform/system/StartTrace): when marks are
// asked for, the main window's first steps on the screen are marked too: its first
// resize, the first time its window is exposed and the first paint of the window.
namespace startReport {

void installWhenAsked();

} // namespace startReport
