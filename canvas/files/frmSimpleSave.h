#pragma once

#include "canvas/files/SimpleSaveDialog.h"

class PhotoFiles;

// The own save dialog of the main window (the Save command, and Yes to "Save Changes?"
// before another photo opens), shown modally over it. OK hands the path to the main
// window, whose deferred save writes the photo once this dialog has closed and asks first
// when the file exists; Cancel hands nothing back; More... runs the main window's system
// save dialog with the name typed here.
class frmSimpleSave : public SimpleSaveDialog {
    Q_OBJECT
public:
    // Shown over the window of `files`.
    explicit frmSimpleSave(PhotoFiles& files);

    void cmdOK_Click() override;
    void cmdCancel_Click() override;
    void cmdAdvCMDLG_Click() override;

    static inline qint16 mAnimFrame = 0;

private:
    PhotoFiles& m_files;
};
