#pragma once

class PhotoDocument;
struct MainForm;

// The effects and adjustments of the main window.
class Effects {
public:
    // Keeps the previews' working copy in step with the photo.
    Effects(MainForm& form, PhotoDocument& photo);

    // Empties the colour-mode previews and makes the small working copy of the photo
    // (longer side 480 pixels) that previews start from.
    void CreateDummyPicture();

    // The close buttons of the effect-settings and the adjust (colour manager) panels;
    // also run by the exit road. Not built yet: they do nothing.
    void cmdpnlSFXExit_Click();
    void cmdExitColMgr_Click();

private:
    MainForm& w;
};
