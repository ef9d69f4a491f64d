#pragma once

#include <QImage>
#include <QString>

// The program-wide flags and values. They live for the whole run, outside any window: a
// new main window sees what the previous one left, except what its set-up assigns.
struct AppState {
    bool gSimpleMode = false;      // the main window runs in simple mode
    bool gPhotoLoaded = false;     // a photo is on the canvas
    bool gPhotoModified = false;   // changed since last loaded or saved
    bool gPanelOpen = false;       // a sliding tool panel has been slid in
    bool gPanelDragging = false;   // a panel is dragged by its banner
    qint32 gPanelDragOffsetX = 0;  // twips: pointer distance from the banner's left edge
    qint16 gToolMode = 1;          // 1 normal and crop, 2 cut-out
    bool gSelectActive = false;    // a selection tool is armed; effects act on it
    qint16 gSelectShape = 0;       // 1 rectangle, 2 ellipse, 3 lasso
    bool gCutOutReady = false;     // the Delete keys may cut out
    bool gCropMode = false;
    bool gCropReady = false;
    bool gColourPickMode = false;
    bool gFreeResizeMode = false;
    bool gFreeRotateMode = false;
    qint16 gCurrentSFX = 0;        // the special effect last chosen, 1 to 12
    bool gAdvancedSFXApplied = false;
    bool gAdjustOpen = false;
    qint16 gBCSKind = 1;           // 1 brightness, 2 contrast, 3 saturation
    qint16 gReflectDir = 1;
    qint16 gTextureTiled = 0;
    bool gScanAutomatic = false;
    bool gNoProgress = false;      // previews are being built: no progress panel
    bool gShowProgress = false;    // the effect engine's progress may show the panel
    bool gPerspectiveDone = false;
    bool gFXReady = false;
    bool gScannerButtonDisabled = false;
    qint16 gPrintTimer = 0;
    QString gTempDir;              // folder of the e-mail copy of the photo
    QString gDialogFileName;       // name typed in an own dialog, handed to the system one
    bool gExitSaving = false;      // the user chose to save at exit
    QImage gSavedPicture;          // the photo kept for saving after the main window closed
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
