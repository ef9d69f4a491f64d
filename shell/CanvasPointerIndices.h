#pragma once

// The canvas pointers, by the index their pictures have always had in the window's
// `picTarget`. The main window (shell/MainForm.h) has them as its own names; an area that
// gives the canvas a pointer reads them here.
struct CanvasPointerIndices {
    enum CanvasPointer {
        kRedEyePointer = 0,
        kColourPickerPointer = 1,
        kPickedColourSwatch = 2,
        kSelectionPointer = 3,
        kLassoPointer = 4,
        kCropPointer = 5
    };
};
