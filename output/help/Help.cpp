#include "output/help/Help.h"

#include "output/help/HelpWindows.h"
#include "shell/MainForm.h"

void Help::LoadHelp() { helpWindows::LoadHelp(&w); }

void Help::ShowIdeas() { helpWindows::ShowIdeas(&w); }
