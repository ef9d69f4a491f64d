#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>
#include <utility>

// Gives controls the names of the members that hold them (`cmdOpen`, `FT4`), so a report
// of the screen, or a person reading one, finds them by the names the code uses.
inline void nameControls(std::initializer_list<std::pair<QObject*, const char*>> controls)
{
    for (const auto& [control, name] : controls) {
        if (control)
            control->setObjectName(QString::fromLatin1(name));
    }
}
