#pragma once

#include <QString>

// What the own save dialogs accept as a name: a file of the folder they show, one the
// open dialog lists again. `extension` is the one the chosen type appends (".jpg").
namespace saveNameCheck {

// Empty when the name will do; otherwise what is wrong with it, in words for the user.
QString problem(const QString& name, const QString& extension);

} // namespace saveNameCheck
