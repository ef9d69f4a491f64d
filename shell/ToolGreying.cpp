/*
 * Holds the buttons a running tool greyed, so that setEnabled refuses to enable them until
 * toolEnded empties the list.
 */
#include "shell/ToolGreying.h"

#include "platform/controls/asxToolButton.h"

namespace toolGreying {

void greyWhileToolIsOn(HeldButtons& held, std::initializer_list<asxToolButton*> buttons)
{
    for (asxToolButton* button : buttons) {
        button->setEnabled(false);
        // Checked first, so a button greyed twice is held only once.
        if (!held.contains(button))
            held.append(button);
    }
}

void toolEnded(HeldButtons& held) { held.clear(); }

void setEnabled(const HeldButtons& held, asxToolButton* button, bool enabled)
{
    button->setEnabled(enabled && !isHeld(held, button));
}

bool isHeld(const HeldButtons& held, const asxToolButton* button) { return held.contains(button); }

} // namespace toolGreying
