#pragma once

#include "shell/CommandRights.h"

#include <QtGlobal>

#include <array>
#include <functional>

class ImageSurface;
class PhotoDocument;
class QTimer;
class QWidget;
class asxToolbar;

// What copying, pasting, undo and redo work with in the main window.
struct ClipboardParts {
    QWidget* window = nullptr;      // errors show over it
    asxToolbar* Toolbar1 = nullptr; // Copy, Paste, Undo and Redo are its buttons
    ImageSurface* picCanvas = nullptr;
    ImageSurface* picThumb = nullptr; // the frames' copy, refreshed by a step
    QTimer* tmrClipboard = nullptr;
    // Where free resize began: a step in free resize puts the handles back there.
    const std::array<qint32, 4>* mResizeRect = nullptr;
    // Whether Copy, Paste, Undo and Redo may act now, and their buttons lit by the same rule.
    commandRights::Parts rights;
};

// Copying the whole photo to the clipboard, taking a picture from the clipboard as the new
// photo, keeping the Paste button in step with what the clipboard holds, and stepping the
// photo back and forth through the canvas's undo history.
class ClipboardAndHistory {
public:
    // Connects the clipboard timer.
    ClipboardAndHistory(const ClipboardParts& parts, PhotoDocument& photo);

    // Each of the four acts only when the command table lets it (shell/CommandTable.h):
    // whichever road asks, a button, a key or anything else. Paste, Undo and Redo change
    // the photo: asked while work holds the program (a signal, a timer, a key let through
    // during the work), they wait for it and act after it, on its result, if the table
    // lets them then.
    // Without a photo or a step to take nothing happens. A photo stepped to counts as
    // changed unless it is the one last opened or saved.
    void PerformUndo();
    void PerformRedo();

    // Replaces whatever the clipboard held with the whole photo. Failures are ignored.
    // Nothing without a photo.
    void CopyPhoto();
    // Takes the clipboard's picture as the new photo, only when the clipboard holds a
    // picture and neither text nor rich text, and no tool holds Paste (red-eye: it brings a
    // new photo as Open does); the photo before is one Undo away.
    void PastePhoto();

    // Every 100 ms: Copy, Paste, Undo and Redo are lit exactly when a click would act.
    void tmrClipboard_Timer();

    // The clipboard sums PastePhoto takes: a picture (2), its BMP form (4), or both (6).
    static bool pastable(int formatSum) { return commandRights::pastable(formatSum); }

private:
    void step(bool back);
    // `act` now when `command` may act, or after the work that holds the program.
    void actOrWaitForWork(commandRights::Command command, const std::function<void()>& act);

    ClipboardParts m_parts;
    PhotoDocument& m_photo;
};
