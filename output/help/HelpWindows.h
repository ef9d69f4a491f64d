#pragma once

class QWidget;

// Opening the help and ideas windows, modal over their owner.
namespace helpWindows {

// "Help" over `owner`: the main window (its help key and F1) or the launcher.
void LoadHelp(QWidget* owner);

// "Lumeno Ideas" over the main window.
void ShowIdeas(QWidget* owner);

} // namespace helpWindows
