/*
 * Setting up the slide show only reports that unbuilt code was reached.
 */
#include "output/SlideShow.h"

#include "shell/NotBuiltYet.h"

void SlideShow::SetupSlideShow() { notBuiltYet::reached("SlideShow::SetupSlideShow"); }
