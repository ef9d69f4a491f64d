#pragma once

#include "canvas/ChangeQueue.h"
#include "canvas/tools/CanvasPointers.h"
#include "platform/image/files/AdmittedPicture.h"
#include "platform/image/files/PhotoLoader.h"
#include "shell/CommandRights.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ImageSurface;
class MainSettings;
class ProgressPanel;
class QTimer;
class QWidget;
class asxPager;
class asxPanel;
struct SettingsHolders;

// What the photo works with in the main window: the window its messages are shown over, the
// canvas and the photo's copies (the one without frame, the effects' small working copy), the
// tool column and its pager that show with the first photo, the status bar,
// the progress panel of a long read, the canvas pointers' pictures, and the load timer with
// the holder that names the photo the own Open dialog chose.
struct PhotoDocumentParts {
    QWidget* window = nullptr;
    ImageSurface* picCanvas = nullptr;
    ImageSurface* picThumb = nullptr;
    ImageSurface* pic2nd = nullptr;
    asxPager* Pager1 = nullptr;
    asxPanel* SidePanel1 = nullptr;
    asxPanel* SBar = nullptr;
    ProgressPanel* pnlProgress = nullptr;
    const canvasPointers::Pictures* picTarget = nullptr;
    QTimer* tmrLoadPhoto = nullptr;
    const SettingsHolders* holders = nullptr;
};

// The one photo of the main window: the new-photo steps every road to a new photo ends
// in, the fit of the canvas after a change of size, and the status line. Whenever the
// canvas gets another picture (a new photo, a paste, undo, redo) it announces it, and
// the areas above that keep copies of the photo refresh them.
class PhotoDocument : public QObject {
    Q_OBJECT
public:
    // The roads a file's photo arrives by; they differ in a few steps.
    enum class Road { StartUp, OwnOpenDialog, SystemOpenDialog };
    // Where a new photo comes from.
    enum class Source { File, StartUp, Paste, Scan };

    // Connects the load timer.
    PhotoDocument(const PhotoDocumentParts& parts, commandRights::Parts rights, MainSettings& settings);
    ~PhotoDocument() override;

    // Reads the file first, off the window's thread: the window repaints meanwhile, a large
    // photo shows its progress and the busy guard holds clicks and keys back. Only a
    // picture that could be read replaces the photo (with an undo point for the photo
    // before). Short of memory, the history gives up what it can (its newest step stays)
    // and the file is read again. A file that cannot be read shows "Error" with the reason
    // and leaves the canvas and the flags as they were; so does the program ending
    // meanwhile, without a word. Returns whether the new photo is on the canvas.
    bool SetupNewPhoto(Road road, const QString& path);

    // The photo chosen in the own Open dialog, read from the moment it is chosen so that
    // its OK and the load timer find it ready, or nearly so. Nothing of it shows until the
    // timer takes it; another choice drops it, and so does DropReadAhead().
    void ReadAhead(const QString& path);
    void DropReadAhead();
    // The photo being read ahead, or read and waiting ("" for none), and whether its read
    // has ended.
    QString pathReadAhead() const { return m_chosenPhoto.request().path; }
    bool readAheadEnded() const { return m_chosenPhoto.photoDone(); }

    // The photo named on the command line, read in the background (begun at program start
    // when it could be) while the window is built and shown: a quick reduced picture shows
    // as soon as there is one, and the photo takes its place through the same steps as
    // SetupNewPhoto's. A photo that arrives after the user has opened or pasted another
    // is dropped. `done` runs when the road is over, after any "Error" box.
    void OpenStartupPhoto(const QString& path, std::function<void()> done);

    // The paste road: the clipboard's picture comes in as every new photo does (adopt).
    // The busy guard is held from the wait for the picture to its place on the canvas: a
    // start-up photo read meanwhile was asked for first and comes in first, so the pasted
    // one leaves it one Undo away. When no picture can be taken from the clipboard nothing
    // changes and the "Error" box says so. Returns whether the pasted picture is on the canvas.
    bool SetupPastedPhoto();

    // The one way a new photo comes in, whatever brought it (a file, the start-up photo, a
    // paste, a scan), with the busy guard held by the caller: the photo before, when there is
    // one now (after any wait), stays one Undo away; the picture goes on the canvas and its
    // copies; the tool column and the canvas show; the lasso outline and the drag mode go;
    // the flags say a photo is loaded and whether it is changed (a file's picture as read is
    // not, a pasted or scanned one was never saved); the buttons follow the command table and
    // the status line gives its size. A photo before that cannot be kept for Undo keeps its
    // place: nothing changes, and the error says why.
    void adopt(const AdmittedPicture& picture, Source source);

    // A change to the photo that may come while other work holds the program (a command
    // a signal or a timer delivers, the start-up photo): it runs now, or waits for that work
    // and runs after it, on its result (ChangeQueue). Returns whether it ran now.
    bool submitChange(ChangeQueue::Change change) { return m_changes.submit(std::move(change)); }

    // The start-up photo has been read and waits for the work that holds the program.
    bool startupPhotoWaiting() const { return m_startupWaitsForWork; }

    void ResizePicCanvas();
    void ShowPhotoSizeInStatusBar();
    // The same line for a size the photo is about to take.
    void ShowPhotoSizeInStatusBar(int width, int height);
    void tmrLoadPhoto_Timer();

    // The canvas pointer for the colour picker and the red-eye brush.
    void ColorPickerMode();
    void setRDMode(bool on);
    bool RDMode() const { return m_rdMode; }

    // Tells the areas that keep copies of the photo that the canvas has another picture.
    void announcePictureChanged() { emit PictureChanged(); }

    // `gPhotoLoaded` set: the canvas holds a photo (read, pasted or scanned). The Save
    // button, greyed until then as there is nothing to save, comes alive with the first.
    void markPhotoLoaded();

signals:
    void PictureChanged();

private:
    // The picture in the file (the one read ahead when it is this file); a large one shows
    // the progress display while it decodes. Nothing when the program ends meanwhile.
    std::optional<AdmittedPicture> readShowingProgress(const QString& path);
    // The same, read again as long as the history can give up memory for it.
    std::optional<AdmittedPicture> readMakingRoom(const QString& path);
    // The start-up photo, read, comes in (or says why it could not be read). The caller holds
    // the busy guard.
    void takeStartupPhoto();
    std::function<std::vector<QSize>(QSize)> smallPicturesOfNewPhoto() const;
    void showStartupPreview();
    void finishStartupPhoto();

    PhotoDocumentParts m_parts;
    commandRights::Parts m_rights; // Save and Print wait for a photo
    MainSettings& m_settings;
    ChangeQueue m_changes;
    bool m_rdMode = false;
    bool m_readingNewPhoto = false;
    bool m_startupWaitsForWork = false;
    std::function<void()> m_startupDone;
    // The status line as it was before the start-up photo's stand-in showed its size.
    std::optional<QString> m_statusBeforeStandIn;
    // Last: they go first, their reads stopped and waited for.
    std::unique_ptr<PhotoLoader> m_startupRead;
    PhotoLoader m_chosenPhoto; // the photo a dialog chose: read ahead, or read when asked
};
