#pragma once

// What the user guide says: pages of rows, each row a picture from the program's own
// icons, a name and a sentence or two. Kept apart from the drawing so the words are
// easy to change.

struct GuideRow {
    const char* icon; // under the installation folder, e.g. "icons/open.svg"; "" for none
    const char* name;
    const char* text;
};

struct GuidePage {
    const char* title;
    const char* intro;
    unsigned colour; // the page's banner, 0xRRGGBB
    const GuideRow* rows;
    int rowCount;
};

const GuidePage* guidePages(int& count);
