#pragma once

#include "canvas/files/PhotoFileParts.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/image/files/ImageBox.h"
#include "shell/CommandRights.h"
#include "shell/ToolButtons.h"

#include <array>

class CanvasTools;
class MainSettings;
class PhotoDocument;
class ToolPanels;
class asxToolButton;
class asxToolbar;

// The main window's controls the Open and Save buttons' area works with, besides what its
// dialogs share (PhotoFileParts).
struct PhotoFilesControls {
    asxToolButton* cmdOpen = nullptr;
    asxToolButton* cmdSave = nullptr;
    asxToolbar* Toolbar1 = nullptr; // E-mail and Copy light up once Open has run
    // The tool buttons, the arrow tool first; the system open dialog lights the others.
    ToolButtons toolButtons{};
    // Whether Open or Save may act now (shell/CommandRights.h), asked by their buttons, the
    // save timer and the "Save Changes?" question's way on; E-mail and Copy lit by its rule.
    commandRights::Parts rights;
};

// Opening and saving the main window's photo: the Open and Save buttons, the choice
// between the program's own dialogs and the system dialogs ([Dialogs] Style in txtDlgs:
// "0" own, "1" system, anything else does nothing), the system open and save dialogs
// through CMDLG2, and the deferred save that takes the own save dialog's answer.
class PhotoFiles {
public:
    // What became of a save through the system dialog.
    enum class SaveOutcome { Saved, Cancelled, Failed };

    // The filters of the system dialogs. Opening also offers the longer endings phones and
    // cameras give their photos.
    static constexpr const char* kOpenFilter = "All Supported Files (*.gif;*.jpg;*.jpeg;*.jpe;*.png;*.tif;*.tiff;*.bmp)"
                                               "|*.gif;*.jpg;*.jpeg;*.jpe;*.png;*.tif;*.tiff;*.bmp";
    static constexpr const char* kSaveFilter = "BMP Files (*.bmp)|*.bmp|GIF Files (*.gif)|*.gif|JPEG Files (*.jpg)|*.jpg|"
                                               "PNG Files (*.png)|*.png|TIF Files (*.tif)|*.tif|All Files (*.*)|*.*";
    static constexpr int kSaveFilterJpeg = 3;

    // The dialog style in txtDlgs: "0" the own dialogs, "1" the system dialogs.
    static bool ownDialogs(const QString& style) { return style == QLatin1String("0"); }
    static bool systemDialogs(const QString& style) { return style == QLatin1String("1"); }

    // Connects the Open and Save buttons and the save timer.
    PhotoFiles(const PhotoFileParts& parts, PhotoFilesControls controls, PhotoDocument& photo, ToolPanels& panels,
               MainSettings& settings, CanvasTools& tools);

    void cmdOpen_Click();
    // Every road that opens another photo over this one: "Save Changes?" first when it
    // has unsaved changes, else straight to the open dialog.
    void OpenPhotosAskingFirst();
    void cmdSave_Click();
    void OpenPhotos();
    void OpenPhotos2();
    void SavePhotos();

    // The system open dialog, then the new photo. Cancel is silent; other errors show
    // "Error".
    void LoadPhoto();
    // The system save dialog, then the file. Cancel is silent; a failed save shows
    // "Error" and keeps the photo's modified flag.
    SaveOutcome SavePhoto();
    // The same on the way out: no name is put in the dialog, and a finished save closes
    // the main window and brings the launcher back. Cancelled or failed, the main window
    // stays as it was and the caller decides.
    SaveOutcome SavePhoto2();

    void OpenMyLumeno();
    void OpenMyLumeno2();
    // The own save dialog over the main window; it only hands the path back.
    void SaveMyLumeno();
    // On the way out: keeps the picture in gSavedPicture and shows the own exit-time save
    // dialog over the main window, which stays in view: a save closes the main window and
    // brings the launcher back; a failed save leaves the dialog for another try; Cancel
    // goes back to the main window with the photo as it was.
    void SaveMyLumeno2();
    // "Save Changes?" before another photo opens over this one.
    void SaveBeforeOpen();

    void tmrSavePhoto_Timer();

    // Whether Open or Save may act now, for the questions that lead on to them.
    bool mayActNow(commandRights::Command command) const { return commandRights::mayActNow(m_controls.rights, command); }

    // What the open and save dialogs work with in the main window.
    const PhotoFileParts& parts() const { return m_parts; }

    // The system open and save dialogs of the main window; their settings carry over from
    // one use to the next.
    CommonDialog CMDLG2;
    // Writes the photo files.
    ImageBox picSaver;

private:
    SaveOutcome saveThroughSystemDialog(bool offerLastName);

    PhotoFileParts m_parts;
    PhotoFilesControls m_controls;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    MainSettings& m_settings;
    CanvasTools& m_tools;
};
