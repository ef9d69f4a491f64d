#pragma once

struct MainForm;

// The red-eye brush and its panel.
class RedEyeTool {
public:
    explicit RedEyeTool(MainForm& form) : w(form) {}

    // The panel's close button; also run by the exit road. Not built yet: it does nothing.
    void cmdExitPnlRedEye_Click();

private:
    [[maybe_unused]] MainForm& w;
};
