#pragma once

#include <QString>

class QAbstractButton;
class QLabel;

// Captions follow the access-key convention of the language file: "&&" stands for one
// ampersand and a single "&" marks the next letter as an access key. The program shows
// captions without access keys, so the marker is dropped ("Black && White" shows
// "Black & White", "&Open" shows "Open"). Hint texts and messages are not captions: they
// show "&" as written.
QString captionText(const QString& caption);

// Shows a caption on a label: as plain text (never read as markup), markers resolved.
void setCaption(QLabel& label, const QString& caption);

// Shows a caption on an option button or check box, markers resolved, without giving the
// button an access key.
void setCaption(QAbstractButton& button, const QString& caption);

// A hint text as Qt's tooltip should get it so that it shows exactly as written: Qt would
// read a text that looks like markup ("<b>") as rich text, so such a text is handed over
// escaped. Other texts pass unchanged.
QString plainToolTip(const QString& text);

// The text such a button shows (its text() holds every "&" doubled).
QString shownCaption(const QAbstractButton& button);
