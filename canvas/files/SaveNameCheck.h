#pragma once

#include <QString>

// What the own save dialogs accept as a name: a file of the folder they show, one the
// open dialog lists again. `extension` is the one the chosen type appends (".jpg").
namespace saveNameCheck {

// Empty when the name will do; otherwise what is wrong with it, in words for the user.
QString problem(const QString& name, const QString& extension);

// The file's name: the name with the type's extension, unless the name already ends with
// it (in any case): "beach.jpg" stays "beach.jpg", "beach.png" becomes "beach.png.jpg".
QString fileName(const QString& name, const QString& extension);

} // namespace saveNameCheck
