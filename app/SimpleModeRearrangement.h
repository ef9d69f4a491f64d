#pragma once

class MainWindow;

// The two roads into simple mode arrange the main window's buttons a little differently.
enum class SimpleModeRoad { Launcher, CommandLine };

// Hides the tools simple mode does not offer and moves the others up.
void RearrangeForSimpleMode(MainWindow& w, SimpleModeRoad road);
