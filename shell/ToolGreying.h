#pragma once

#include <initializer_list>

class asxToolButton;
struct MainForm;

// The buttons beside the main toolbar that a tool greys for as long as it is on (red-eye
// greys Open, Save, Print and Scan). Until the tool ends nothing brings them back: not the
// toolbar timer, not the scanner search, not the settings read again.
namespace toolGreying {

// Greys the buttons and holds them grey.
void greyWhileToolIsOn(MainForm& w, std::initializer_list<asxToolButton*> buttons);
// The tool has ended: nothing is held any more (enabling the buttons is the tool's close).
void toolEnded(MainForm& w);
// Enables or disables the button, except that a button the tool now on greyed stays grey.
void setEnabled(MainForm& w, asxToolButton* button, bool enabled);
// True while the tool now on holds the button grey.
bool isHeld(const MainForm& w, const asxToolButton* button);

} // namespace toolGreying
