#pragma once

#include <QString>

// The user's folders as the desktop names them.
namespace userFolders {

// The documents folder from the XDG user dirs ($XDG_CONFIG_HOME/user-dirs.dirs), else the
// home folder; "" when neither exists.
QString documents();

QString home();

} // namespace userFolders
