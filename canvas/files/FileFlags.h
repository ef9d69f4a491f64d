#pragma once

#include <QImage>
#include <QString>

// What the open and save dialogs hand on. It changes only in canvas/files/. Kept for the whole
// run: the exit-time save dialog shows after the main window has closed.
struct FileFlags {
    QString gDialogFileName;  // name typed in an own dialog, handed to the system one
    bool gExitSaving = false; // the user chose to save at exit
    QImage gSavedPicture;     // the photo kept for saving after the main window closed
};

const FileFlags& fileFlags();
// For the canvas's own code only.
FileFlags& ownFileFlags();
