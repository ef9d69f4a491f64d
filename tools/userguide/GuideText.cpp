/*
 * Holds every word of the user guide as constant tables: four pages, each with a title, an
 * introduction, a banner colour and an array of rows. Each row pairs an icon path relative to the
 * installation folder with a name and a description. The parents' rows leave the icon empty, so
 * they are drawn as text only. guidePages hands out the page table and its length, and the PDF
 * writer draws the pages in this order, with the first one as the cover.
 */
#include "GuideText.h"

#include <iterator>

namespace {

// Rows of the first page, which the writer draws as the cover under the logo; an icon path that
// does not exist in the installation folder prints a warning and leaves its tinted bubble empty.
const GuideRow kStart[] = {
    {"icons/simple-mode.svg", "Simple Mode",
     "Seven big buttons and effects that happen at once. Best for younger children."},
    {"icons/advanced-mode.svg", "Advanced Mode",
     "All the tools, with settings panels to choose exactly how strong an effect is."},
    {"icons/help-videos.svg", "Help",
     "Opens this guide (or the videos, when they are installed). F1 does the same anywhere."},
};

// Shortcut names in these texts are words only; nothing here binds a key, so they have to be kept
// in step with the program by hand.
const GuideRow kToolbar[] = {
    {"icons/open.svg", "Open", "Choose a photo. The picture buttons show the sample photos. Ctrl+O."},
    {"icons/save.svg", "Save", "Keep your photo. Lumeno asks before it replaces a file. Ctrl+S."},
    {"icons/undo.svg", "Undo", "Oops? Takes back the last change. Press it again to go further back. Z."},
    {"icons/redo.svg", "Redo", "Puts back what Undo took away. Y."},
    {"icons/copy.svg", "Copy", "Copies the whole photo, ready to paste into another program. C."},
    {"icons/paste.svg", "Paste", "Brings in a picture you copied somewhere else. V."},
    {"icons/print.svg", "Print", "Prints the photo, fitted to the page. Ctrl+P."},
    {"icons/email.svg", "E-mail", "Sends the photo to family and friends (ask a grown-up first)."},
    {"icons/scan.svg", "Scan", "Brings in a drawing or an old photo from a scanner."},
    {"icons/slideshow.svg", "Slideshow",
     "Choose a folder and watch its photos one after another on the whole screen. Space pauses, "
     "Escape or a click ends the show."},
    {"icons/ideas.svg", "Ideas", "Things to make with a photo: cards, comics, treasure maps and more."},
    {"icons/help.svg", "Help", "This guide. F1 opens it too."},
};

// Fourteen rows make this the longest page, and the writer never starts a new page inside a row
// list, so all of this text must still fit on one A4 page.
const GuideRow kTools[] = {
    {"icons/tool-arrow.svg", "Arrow", "Puts every tool away, so you can start afresh."},
    {"icons/tool-select-rect.svg", "Box selection", "Drag a box: effects then change only what is inside."},
    {"icons/tool-select-ellipse.svg", "Round selection", "Drag a circle or an oval instead of a box."},
    {"icons/tool-select-lasso.svg", "Lasso", "Draw round any shape with the mouse, like a pencil."},
    {"icons/tool-crop.svg", "Crop", "Keeps only the part you choose and cuts the rest away."},
    {"icons/tool-cutout.svg", "Cut-out", "Cuts a shape out of the photo."},
    {"icons/tool-resize.svg", "Resize", "Makes the photo bigger or smaller."},
    {"icons/tool-rotate.svg", "Rotate", "Turns the photo a quarter, a half, or as far as you like."},
    {"icons/tool-frames.svg", "Frames", "Puts a frame round the photo. A new frame replaces the old one."},
    {"icons/tool-basic-effects.svg", "Colour", "Black and white, grey, old-fashioned sepia, or upside-down colours."},
    {"icons/tool-brightness.svg", "Brightness", "Lighter or darker, more or less contrast, brighter colours."},
    {"icons/tool-special-effects.svg", "Special Effects",
     "Twelve magic tricks: oil painting, mosaic, tracing, reflection and more."},
    {"icons/tool-redeye.svg", "Red eye", "Mends eyes that came out red in a flash photo."},
    {"icons/tool-colour-focus.svg", "Colour focus", "Keeps one part in colour and turns the rest grey."},
};

// Empty icon strings make drawRow skip the coloured bubble and start the name at the left margin.
// The "Fifteen pictures" text is written out in words and has to agree with the fifteen entries of
// kScenes.
const GuideRow kParents[] = {
    {"", "Nothing is lost",
     "Lumeno changes a file only when your child saves, asks before replacing a file, and asks "
     "before closing with unsaved changes. Undo takes back any change."},
    {"", "Keys",
     "F1 help, Ctrl+O open, Ctrl+S save, Ctrl+P print, Ctrl+Shift+O options, Z undo, Y redo, "
     "C copy, V paste, Alt+F4 leave. In the slide show: Space pauses, Escape ends."},
    {"", "Settings",
     "Press Ctrl+Shift+O in the main window to open the options. They set the "
     "slide-show delay, the printer, the sender's e-mail address, the scanner and whether "
     "effects show their settings panels. Everything is kept in Lumeno.ini beside the program."},
    {"", "E-mail",
     "The E-mail button shows when it is switched on in the options, where the sender's "
     "address is set too. The mail server is set in Lumeno.ini, under [Mail Server]: Host "
     "names the server (left empty, each address's own mail server is used) and Port its "
     "port (25 unless set)."},
    {"", "Sample photos",
     "Fifteen pictures to play with are in the folder My Photos beside the program; the "
     "picture buttons of Lumeno's own Open dialog show them."},
    {"", "Ideas",
     "The Ideas button opens a page of things to make together, with a page of tips for "
     "grown-ups at its end."},
};

// Each rowCount comes from std::size of its own array, so a row can be added or removed without
// any other change; banner colours are 0xRRGGBB, and the writer adds full opacity.
const GuidePage kPages[] = {
    {"Welcome to Lumeno!",
     "Lumeno is a photo editor for children. Open a photo, change it with big friendly tools "
     "and effects, then save it, print it, send it or show it as a slide show. When Lumeno "
     "starts, pick a mode:",
     0xFFCE3A, kStart, int(std::size(kStart))},
    {"The buttons along the top", "These buttons work on the whole photo. Hold the mouse over a button to see its name.",
     0x3DA5FF, kToolbar, int(std::size(kToolbar))},
    {"The tools down the side",
     "Click a tool, then click or drag on the photo. Effects work on the whole photo, or only "
     "inside a selection when you have made one.",
     0x5BD16B, kTools, int(std::size(kTools))},
    {"For parents", "A few things worth knowing.", 0x9D6BFF, kParents, int(std::size(kParents))},
};

} // namespace

// Sets count to 4 through the reference and returns a pointer to static tables that last for the
// whole program, so callers neither copy nor free them.
const GuidePage* guidePages(int& count)
{
    count = int(std::size(kPages));
    return kPages;
}
