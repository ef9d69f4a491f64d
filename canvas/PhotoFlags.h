#pragma once

#include <QtGlobal>

class QImage;

// The photo on the canvas: whether there is one and whether it changed since it was
// opened or saved. It changes only in canvas/ (other areas ask through photoChanges::);
// everyone above reads it through photoFlags(). Kept for the whole run: a new main
// window sees what the previous one left, except what its set-up assigns.
struct PhotoFlags {
    bool gPhotoLoaded = false;   // a photo is on the canvas
    bool gPhotoModified = false; // changed since last loaded or saved
    // The photo as last opened or saved, by its pixels' identity: a picture written to
    // since, or another one, has a key of its own.
    qint64 gUnchangedPictureKey = 0;

    // The photo as it now is was just opened or saved.
    void markPhotoUnchanged(const QImage& photo);
    // Undo or redo brought this photo back: it counts as changed unless it is the one last
    // opened or saved, so work replaced by another photo is still asked about on leaving.
    void markSteppedPhoto(const QImage& photo);
};

const PhotoFlags& photoFlags();
// For the canvas's own code only.
PhotoFlags& ownPhotoFlags();

// What the areas above tell the canvas about its photo.
namespace photoChanges {
// Their work changed the photo on the canvas.
void markEdited();
// A main window about to show has no photo yet.
void forgetPhoto();
// A fresh main window starts with nothing to save.
void resetForNewWindow();
} // namespace photoChanges
