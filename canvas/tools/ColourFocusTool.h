#pragma once

struct MainForm;

// The colour-focus tool and its panel.
class ColourFocusTool {
public:
    explicit ColourFocusTool(MainForm& form) : w(form) {}

    // The panel's close button; also run by the exit road. Not built yet: it does nothing.
    void cmdExitBrio_Click();

private:
    [[maybe_unused]] MainForm& w;
};
