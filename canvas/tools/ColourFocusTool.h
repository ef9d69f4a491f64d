#pragma once

#include "platform/Colour.h"

struct MainForm;

// The colour-focus tool and its panel.
class ColourFocusTool {
public:
    explicit ColourFocusTool(MainForm& form) : w(form) {}

    // The panel's close button; also run by the exit road. Not built yet: it does nothing.
    void cmdExitBrio_Click();

    // `mPickedColour`: the pixel the colour picker took from the canvas (red in the low
    // byte), also shown in the panel's swatch.
    ColourValue mPickedColour = 0;

private:
    [[maybe_unused]] MainForm& w;
};
