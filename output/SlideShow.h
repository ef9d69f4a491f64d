#pragma once

struct MainForm;

// The slide show of a folder of photos.
class SlideShow {
public:
    explicit SlideShow(MainForm& form) : w(form) {}

    // The Slideshow button: pick a folder, then the slide show. Not built yet: it does
    // nothing.
    void SetupSlideShow();

private:
    [[maybe_unused]] MainForm& w;
};
