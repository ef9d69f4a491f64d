/*
 * Computes toolbar widths in twips from where the bar's visible buttons sit. The left offset of
 * the first visible button also serves as the margin after the last one.
 */
#include "shell/design/ToolbarFit.h"

#include "platform/controls/asxToolbar.h"
#include "platform/units/Twips.h"

namespace {

// The bar's margin before its first place, also kept after its last one; -1 when no
// place shows.
int margin(const asxToolbar& bar)
{
    for (int index = 1; index <= bar.ButtonCount(); ++index)
        if (bar.ButtonVisible(index))
            return bar.buttonRect(index).left();
    return -1;
}

} // namespace

float widthToFit(const asxToolbar& bar)
{
    int last = 0;
    for (int index = 1; index <= bar.ButtonCount(); ++index)
        if (bar.ButtonVisible(index))
            last = index;
    if (last == 0)
        return 0;
    const QRect end = bar.buttonRect(last);
    // Example: a last place at left 200 px and 24 px wide, with the first place at 4 px, gives 228
    // px, then converted to twips.
    return twips::fromPixelsX(end.left() + end.width() + margin(bar));
}

float widthShowingWholeButtons(const asxToolbar& bar, float twips)
{
    const int edge = twips::toPixelsX(twips);
    for (int index = 1; index <= bar.ButtonCount(); ++index) {
        if (!bar.ButtonVisible(index) || bar.ButtonStyle(index) == ToolbarButton::Separator)
            continue;
        const QRect place = bar.buttonRect(index);
        // Only the first visible non-separator button that straddles the edge counts; a button
        // that ends exactly at the edge is already whole.
        if (place.left() < edge && place.left() + place.width() > edge)
            return twips::fromPixelsX(place.left() + place.width() + margin(bar));
    }
    return twips;
}
