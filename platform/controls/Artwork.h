#pragma once

#include <QIcon>
#include <QString>

// The program's pictures are SVG files beside the program (copied from assets/). They are
// drawn afresh at whatever size a button asks for, so they stay sharp at every scale.
namespace artwork {

// The folder the pictures are read from: the folder holding the program file.
QString folder();

// The picture in the file at `relativePath` under folder() (for example
// "icons/tool-crop.svg"). The same path always gives the same icon object, so two
// buttons showing one picture can be compared. A missing or broken file gives a null
// icon and a warning; nothing fails.
QIcon icon(const QString& relativePath);

// True when the file exists and is a drawable SVG picture.
bool isValid(const QString& relativePath);

} // namespace artwork
