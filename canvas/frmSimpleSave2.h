#pragma once

#include "canvas/SimpleSaveDialog.h"
#include "platform/CommonDialog.h"

class ImageSurface;

// The own save dialog on the way out, after Yes to "Save Changes?": the main window is
// already closed and the photo waits in gSavedPicture, which this dialog writes itself.
// Shown modally with no owner. OK saves (asking first when the file exists) and brings
// the launcher back; Cancel ends the program without saving; More... saves through the
// system save dialog (SavePhoto2).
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

private:
    void finishAtLauncher();
};
