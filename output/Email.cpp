#include "output/Email.h"

#include "shell/NotBuiltYet.h"

void Email::send() { notBuiltYet::reached("Email::send"); }
