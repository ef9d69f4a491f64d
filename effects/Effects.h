#pragma once

class MainWindow;

// The effects and adjustments of the main window.
class Effects {
public:
    explicit Effects(MainWindow& window) : w(window) {}

    // Empties the colour-mode previews and makes the small working copy of the photo
    // (longer side 480 pixels) that previews start from.
    void CreateDummyPicture();

private:
    MainWindow& w;
};
