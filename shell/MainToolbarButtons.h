#pragma once

// The main toolbar's buttons the program addresses by index. The main window has them as
// its own names (`MainForm::kCopyButton`); an area that only greys or lights them reads
// them here.
struct MainToolbarButtons {
    static constexpr int kSimpleModeSpacerButton = 9;
    static constexpr int kSlideShowButton = 13;
    static constexpr int kEmailSeparatorButton = 14;
    static constexpr int kEmailButton = 15;
    static constexpr int kCopyButton = 17;
    static constexpr int kPasteButton = 18;
    static constexpr int kUndoButton = 20;
    static constexpr int kRedoButton = 21;
    static constexpr int kIdeasButton = 23;
    static constexpr int kHelpButton = 24;
};
