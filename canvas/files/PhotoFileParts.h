#pragma once

class ImageSurface;
class QTimer;
class QWidget;
struct SettingsHolders;

// What the open and save dialogs work with in the main window: the window they are shown
// over, its holders (the dialog style, the paths a dialog hands back), the canvas the
// deferred save writes, and the timers that load or save once a dialog has closed.
struct PhotoFileParts {
    QWidget* window = nullptr;
    SettingsHolders* holders = nullptr;
    ImageSurface* picCanvas = nullptr;
    QTimer* tmrLoadPhoto = nullptr;
    QTimer* tmrSavePhoto = nullptr;
};
