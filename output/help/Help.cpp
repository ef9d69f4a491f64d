/*
 * Passes both requests to helpWindows, over the stored window.
 */
#include "output/help/Help.h"

#include "output/help/HelpWindows.h"

void Help::LoadHelp() { helpWindows::LoadHelp(&w); }

void Help::ShowIdeas() { helpWindows::ShowIdeas(&w); }
