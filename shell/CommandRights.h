#pragma once

#include "shell/CommandTable.h"
#include "shell/ToolButtons.h"

#include <QString>

#include <functional>

class ImageSurface;
class QComboBox;
class QWidget;
class asxToolButton;
class asxToolbar;

// Whether a command of the main window may act now, asked by every road that reaches it:
// its button's click, its key, the timers that grey and light its button, and the
// questions that lead on to it ("Save Changes?" to Save and Open). The answer is the
// table's (shell/CommandTable.h), worked out from the window's state: the work running, the
// tool now on, the photo, the history, the clipboard and the devices. A key acts exactly
// when its button would.
namespace commandRights {

// What the rights read and light in the main window. A window without a part (the launcher
// has none of the photo's) answers as if it held nothing: no photo, no history, no tool on.
struct Parts {
    QWidget* window = nullptr; // a refusal's notice shows over it
    asxToolButton* cmdOpen = nullptr;
    asxToolButton* cmdSave = nullptr;
    asxToolButton* cmdPrint = nullptr;
    asxToolButton* cmdScan = nullptr;
    asxToolbar* Toolbar1 = nullptr;            // Slide show, E-mail, Copy, Paste, Undo, Redo, Ideas, Help
    ToolButtons toolButtons{};                 // the tool column, in the table's tool order
    const ImageSurface* picCanvas = nullptr;   // its history: a step to undo or redo
    const QComboBox* cboSelect = nullptr;      // the chosen scanning source
    const QString* txtScannerButton = nullptr; // "0": the settings leave the scan button on
    HoldingTool* toolOn = nullptr;             // the tool now on, as far as it holds commands
};

// The facts the table answers from, as the window shows them now: those `asked` (the
// needs of the commands in question) looked up, the rest left false. Asking the
// clipboard means asking the X server and loading Qt's picture plugins: a command that
// does not need it (every one but Paste) does not pay for it.
Facts factsOf(const Parts& w, unsigned asked = ~0u);

Refusal refusal(const Parts& w, Command command);

// Whether a photo is on the canvas (`gPhotoLoaded`, which the canvas keeps above this layer),
// as the main window hands it over while it wires the areas. Without a reader there is none.
void readPhotoLoadedThrough(std::function<bool()> reader);

// Greys or lights the command's button (Open, Save, Print, Scan and the main toolbar's; the
// others have none, or are the tool column's, below). Running work is left out: the toolbar
// timer greys the bars and the print button for it as one, and lights them again as the work
// ends.
void showOnButton(const Parts& w, Command command);
// The same for every command with a button of its own.
void showOnButtons(const Parts& w);
// The tool column's buttons that the tool now on holds grey, or lights the others that a
// hold had greyed. Only where a hold begins or ends: a tool greys no button of its own.
void showOnToolButtons(const Parts& w);

// A tool that holds commands comes on, or the tool on ends; the buttons follow.
void toolHolds(const Parts& w, HoldingTool tool);
void toolEnded(const Parts& w);
// The tool on ends and the tool column's buttons it held light again.
void toolLetsGo(const Parts& w);

// A road that cannot go by a greyed look (a key, a timer, a question that leads on), or
// that comes as things change (a click on a button lit a moment ago): true when the command
// may act now. Otherwise it does nothing, and says why where the child could not know it by
// looking: that there is no printer, in a notice over the window.
bool mayActNow(const Parts& w, Command command);

// "No printer found attached to this computer."
QString noPrinterText();

// The clipboard sums Paste takes: a picture (2), its BMP form (4), or both (6).
bool pastable(int formatSum);

} // namespace commandRights
