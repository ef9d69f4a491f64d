#include "shell/design/ToolbarFit.h"

#include "platform/controls/asxToolbar.h"
#include "platform/Twips.h"

float widthToFit(const asxToolbar& bar)
{
    int first = 0;
    int last = 0;
    for (int index = 1; index <= bar.ButtonCount(); ++index) {
        if (!bar.ButtonVisible(index))
            continue;
        if (first == 0)
            first = index;
        last = index;
    }
    if (last == 0)
        return 0;
    // The bar's margin before its first place, repeated after the last.
    const int margin = bar.buttonRect(first).left();
    const QRect end = bar.buttonRect(last);
    return twips::fromPixelsX(end.left() + end.width() + margin);
}
