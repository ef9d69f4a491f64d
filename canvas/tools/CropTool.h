#pragma once

struct MainForm;

// The crop and cut-out tools (they share the crop panel).
class CropTool {
public:
    explicit CropTool(MainForm& form) : w(form) {}

    // With a closed cut-out outline: Ctrl+Delete deletes inside it, Delete around it.
    // Not built yet: they do nothing.
    void DeleteSelection();
    void InverseDelete();
    // The crop panel's close button; also run by the arrow tool after a finished
    // selection. Not built yet: it does nothing.
    void cmdpnlCropExit_Click();

private:
    [[maybe_unused]] MainForm& w;
};
