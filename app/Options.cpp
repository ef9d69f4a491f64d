#include "app/Options.h"

#include "shell/NotBuiltYet.h"

void Options::show() { notBuiltYet::reached("Options::show"); }
