/*
 * Custom pointers ride Qt's application-wide override-cursor stack, replacing its top entry
 * instead of pushing another.
 */
#include "platform/desktop/ScreenPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace screenPointer {

void setCustom(const QCursor& cursor)
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
}

void setDefault()
{
    // Overrides nest, so one restore could uncover an older one.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace screenPointer
