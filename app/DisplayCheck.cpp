/*
 * Returns the missing-display text only when QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY are all
 * unset or empty, and an empty string otherwise.
 */
#include "app/DisplayCheck.h"

#include <QtGlobal>

QString missingDisplayMessage()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return QStringLiteral("Lumeno needs a graphical display, but none was found "
                          "(neither DISPLAY nor WAYLAND_DISPLAY is set).");
}
