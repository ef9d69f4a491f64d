/*
 * Only the exact text "0" skips the notice. Otherwise the screen must exceed both 800 and 600, so
 * a 1024 x 600 screen still gets the notice.
 */
#include "app/SplashDecision.h"

SplashNext decideSplashNext(const QString& displayMessageValue, long screenWidthPixels, long screenHeightPixels)
{
    if (displayMessageValue == QLatin1String("0"))
        return SplashNext::Launcher;
    if (screenWidthPixels > 800 && screenHeightPixels > 600)
        return SplashNext::Launcher;
    return SplashNext::LowResolutionNotice;
}
