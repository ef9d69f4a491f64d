#pragma once

#include <QString>

#include <functional>

struct MainForm;

// Whether one of the main window's file and printer commands may act now, decided here for
// every road that reaches it: its button's click, its key (Ctrl+O, Ctrl+S, Ctrl+P), and the
// toolbar timer that greys and lights its button. A key acts exactly when its button would.
namespace commandRights {

enum class Command { Open, Save, Print };

// What stands in the way, the first found in this order.
enum class Refusal {
    None,
    WorkRunning, // long work holds the program (shell/BusyGuard.h)
    HeldByTool,  // the tool now on holds the button grey (shell/ToolGreying.h: red-eye)
    NoPhoto,     // Save and Print: nothing to save or print
    NoPrinter,   // Print: the print system lists no printer, or does not answer
};

Refusal refusal(const MainForm& w, Command command);

// Whether a photo is on the canvas (`gPhotoLoaded`, which the canvas keeps above this layer),
// as the main window hands it over while it wires the areas. Without a reader there is none.
void readPhotoLoadedThrough(std::function<bool()> reader);

// Greys or lights the command's button. Running work is left out: the timer greys the bars
// and the print button for it as one, and lights them again as the work ends.
void showOnButton(MainForm& w, Command command);
// The same for Open, Save and Print.
void showOnButtons(MainForm& w);

// A road that cannot go by a greyed look (a key), or that comes as things change (a click
// on a button lit a moment ago): true when the command may act now. Otherwise it does
// nothing, and says why where the child could not know it by looking: that there is no
// printer, in a notice over the window.
bool mayActNow(MainForm& w, Command command);

// "No printer found attached to this computer."
QString noPrinterText();

} // namespace commandRights
