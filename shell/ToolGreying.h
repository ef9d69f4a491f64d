#pragma once

#include <QList>

#include <initializer_list>

class QWidget;
class asxToolButton;

// The buttons beside the main toolbar that a tool greys for as long as it is on (red-eye
// greys Open, Save, Print and Scan). Until the tool ends nothing brings them back: not the
// toolbar timer, not the scanner search, not the settings read again.
namespace toolGreying {

// The buttons held grey: the main window's `mGreyedByTool`.
using HeldButtons = QList<const QWidget*>;

// Greys the buttons and holds them grey.
void greyWhileToolIsOn(HeldButtons& held, std::initializer_list<asxToolButton*> buttons);
// The tool has ended: nothing is held any more (enabling the buttons is the tool's close).
void toolEnded(HeldButtons& held);
// Enables or disables the button, except that a button the tool now on greyed stays grey.
void setEnabled(const HeldButtons& held, asxToolButton* button, bool enabled);
// True while the tool now on holds the button grey.
bool isHeld(const HeldButtons& held, const asxToolButton* button);

} // namespace toolGreying
