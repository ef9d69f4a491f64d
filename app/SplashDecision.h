#pragma once

#include <QString>

// After the splash has loaded: go on to the launcher after the usual delay, or first
// show the low-resolution notice on a screen of at most 800 x 600 pixels.
enum class SplashNext { Launcher, LowResolutionNotice };

// "0" never shows the notice; "1" shows it on a small screen. Any other text (a hand-edited
// settings file) is taken as "1": otherwise neither road would start and the program
// would hang on the splash.
SplashNext decideSplashNext(const QString& displayMessageValue, long screenWidthPixels, long screenHeightPixels);
