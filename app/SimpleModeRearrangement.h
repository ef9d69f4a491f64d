#pragma once

class MainWindow;

// The two roads into simple mode arrange the main window's buttons a little differently.
enum class SimpleModeRoad { Launcher, CommandLine };

// Hides the tools simple mode does not offer and moves the others up.
void RearrangeForSimpleMode(MainWindow& w, SimpleModeRoad road);

// Simple mode's shorter floating bars (the selection shapes on the launcher's road only).
// A bar ends after a whole button: a width that cut its last button would leave that
// button a strip at the end of its pager.
void SizeSimpleModeBars(MainWindow& w, SimpleModeRoad road);
