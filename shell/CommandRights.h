#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class asxToolButton;

// Whether one of the main window's file and printer commands may act now, decided here for
// every road that reaches it: its button's click, its key (Ctrl+O, Ctrl+S, Ctrl+P), and the
// toolbar timer that greys and lights its button. A key acts exactly when its button would.
namespace commandRights {

enum class Command { Open, Save, Print };

// What the rights read and light in the main window: its three file and printer buttons,
// the buttons the tool now on holds grey, and the window a refusal's notice is shown over.
struct Parts {
    QWidget* window = nullptr;
    asxToolButton* cmdOpen = nullptr;
    asxToolButton* cmdSave = nullptr;
    asxToolButton* cmdPrint = nullptr;
    const QList<const QWidget*>* greyedByTool = nullptr;
};

// What stands in the way, the first found in this order.
enum class Refusal {
    None,
    WorkRunning, // long work holds the program (shell/BusyGuard.h)
    HeldByTool,  // the tool now on holds the button grey (shell/ToolGreying.h: red-eye)
    NoPhoto,     // Save and Print: nothing to save or print
    NoPrinter,   // Print: the print system lists no printer, or does not answer
};

Refusal refusal(const Parts& w, Command command);

// Whether a photo is on the canvas (`gPhotoLoaded`, which the canvas keeps above this layer),
// as the main window hands it over while it wires the areas. Without a reader there is none.
void readPhotoLoadedThrough(std::function<bool()> reader);

// Greys or lights the command's button. Running work is left out: the timer greys the bars
// and the print button for it as one, and lights them again as the work ends.
void showOnButton(const Parts& w, Command command);
// The same for Open, Save and Print.
void showOnButtons(const Parts& w);

// A road that cannot go by a greyed look (a key), or that comes as things change (a click
// on a button lit a moment ago): true when the command may act now. Otherwise it does
// nothing, and says why where the child could not know it by looking: that there is no
// printer, in a notice over the window.
bool mayActNow(const Parts& w, Command command);

// "No printer found attached to this computer."
QString noPrinterText();

} // namespace commandRights
