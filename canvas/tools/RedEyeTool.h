#pragma once

struct MainForm;

// The red-eye brush and its panel.
class RedEyeTool {
public:
    explicit RedEyeTool(MainForm& form) : w(form) {}

    // The panel's close button; also run by the exit road. Not built yet: it does nothing.
    void cmdExitPnlRedEye_Click();
    // Takes the red out of the eye at picture pixel (x, y) with the brush radius.
    // Not built yet: it does nothing.
    void FixRedEyeAt(int x, int y, int radius);

private:
    [[maybe_unused]] MainForm& w;
};
