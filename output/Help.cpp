/*
 * Both help entry points only hand their own name to notBuiltYet::reached.
 */
#include "output/Help.h"

#include "shell/NotBuiltYet.h"

void Help::LoadHelp() { notBuiltYet::reached("Help::LoadHelp"); }

void Help::ShowIdeas() { notBuiltYet::reached("Help::ShowIdeas"); }
