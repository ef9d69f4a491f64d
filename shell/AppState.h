#pragma once

#include <QImage>
#include <QString>

// `gSelectShape`: the selection shape last chosen on the shape bar.
namespace selectShape {
inline constexpr qint16 kNone = 0; // none chosen yet, or the selection dropped
inline constexpr qint16 kRectangle = 1;
inline constexpr qint16 kEllipse = 2;
inline constexpr qint16 kLasso = 3;
} // namespace selectShape

// `gToolMode`: how the canvas tools treat the selection.
namespace toolMode {
inline constexpr qint16 kNormal = 1; // the shapes and crop
inline constexpr qint16 kCutOut = 2; // the lasso or the cut-out tool
} // namespace toolMode

// The program-wide flags and values. They live for the whole run, outside any window: a
// new main window sees what the previous one left, except what its set-up assigns.
struct AppState {
    bool gSimpleMode = false;     // the main window runs in simple mode
    bool gPhotoLoaded = false;    // a photo is on the canvas
    bool gPhotoModified = false;  // changed since last loaded or saved
    bool gPanelOpen = false;      // a sliding tool panel has been slid in
    bool gPanelDragging = false;  // a panel is dragged by its banner
    qint32 gPanelDragOffsetX = 0; // twips: pointer distance from the banner's left edge
    qint16 gToolMode = toolMode::kNormal;
    bool gSelectActive = false; // a selection tool is armed; effects act on it
    qint16 gSelectShape = selectShape::kNone;
    bool gCutOutReady = false; // the Delete keys may cut out
    bool gCropMode = false;
    bool gCropReady = false;
    bool gColourPickMode = false;
    bool gFreeResizeMode = false;
    bool gFreeRotateMode = false;
    qint16 gCurrentSFX = 0; // the special effect last chosen, 1 to 12
    bool gAdvancedSFXApplied = false;
    bool gAdjustOpen = false;
    qint16 gBCSKind = 1; // 1 brightness, 2 contrast, 3 saturation
    qint16 gReflectDir = 1;
    qint16 gTextureTiled = 0;
    bool gScanAutomatic = false;
    bool gNoProgress = false;   // previews are being built: no progress panel
    bool gShowProgress = false; // the effect engine's progress may show the panel
    bool gPerspectiveDone = false;
    bool gFXReady = false;
    bool gScannerButtonDisabled = false;
    qint16 gPrintTimer = 0;
    QString gTempDir;         // folder of the e-mail copy of the photo
    QString gDialogFileName;  // name typed in an own dialog, handed to the system one
    bool gExitSaving = false; // the user chose to save at exit
    QImage gSavedPicture;     // the photo kept for saving after the main window closed
    // The photo as last opened or saved, by its pixels' identity: a picture written to
    // since, or another one, has a key of its own.
    qint64 gUnchangedPictureKey = 0;

    // The photo as it now is was just opened or saved.
    void markPhotoUnchanged(const QImage& photo);
    // Undo or redo brought this photo back: it counts as changed unless it is the one last
    // opened or saved, so work replaced by another photo is still asked about on leaving.
    void markSteppedPhoto(const QImage& photo);
};

// The one instance for the run.
AppState& appState();

// Tests start from a fresh state.
void resetAppStateForTests();
