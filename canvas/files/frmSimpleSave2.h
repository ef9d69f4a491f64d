#pragma once

#include "canvas/files/SimpleSaveDialog.h"
#include "platform/CommonDialog.h"

class ImageSurface;

// The own save dialog on the way out, after Yes to "Save Changes?": the photo waits in
// gSavedPicture, which this dialog writes itself, and the main window stays in view
// behind it. Shown modally with no owner. OK saves (asking first when the file exists),
// closes the main window and brings the launcher back; a save that fails leaves the
// dialog for another try; Cancel (or closing the dialog) goes back to the main window
// with the photo and its changes; More... saves through the system save dialog
// (SavePhoto2), whose Cancel goes back the same way. With no main window left to go back
// to, Cancel ends the program as the user asked.
class frmSimpleSave2 : public SimpleSaveDialog {
    Q_OBJECT
public:
    frmSimpleSave2();

    // Shows a fresh dialog modally, with no owner; it takes the picture from gSavedPicture.
    static void showForExit();

    void LoadMySettings() override;
    void cmdOK_Click() override;
    void cmdCancel_Click() override;
    void cmdAdvCMDLG_Click() override;
    void SavePhoto2();

    // Holds the picture to save; never shown.
    ImageSurface* picSave = nullptr;
    // The system save dialog of More...
    CommonDialog CMDLG2;

    // The list entry the system dialog starts on: PNG.
    static constexpr int kSystemDialogPng = 4;

    static inline qint16 mAnimFrame = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void finishAtLauncher();
    void goBack();
    // Leaves with the user's answer taken; any other close is a Cancel.
    void leave();
    bool m_answered = false;
};
