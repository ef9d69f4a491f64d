#include "shell/ToolGreying.h"

#include "platform/controls/asxToolButton.h"
#include "shell/MainForm.h"

namespace toolGreying {

void greyWhileToolIsOn(MainForm& w, std::initializer_list<asxToolButton*> buttons)
{
    for (asxToolButton* button : buttons) {
        button->setEnabled(false);
        if (!w.mGreyedByTool.contains(button))
            w.mGreyedByTool.append(button);
    }
}

void toolEnded(MainForm& w) { w.mGreyedByTool.clear(); }

void setEnabled(MainForm& w, asxToolButton* button, bool enabled) { button->setEnabled(enabled && !isHeld(w, button)); }

bool isHeld(const MainForm& w, const asxToolButton* button) { return w.mGreyedByTool.contains(button); }

} // namespace toolGreying
