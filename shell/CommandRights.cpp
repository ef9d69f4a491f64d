#include "shell/CommandRights.h"

#include "platform/controls/asxToolButton.h"
#include "platform/devices/PrinterList.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/BusyGuard.h"
#include "shell/ToolGreying.h"

#include <optional>

namespace commandRights {
namespace {

asxToolButton* buttonOf(const Parts& w, Command command)
{
    switch (command) {
    case Command::Open:
        return w.cmdOpen;
    case Command::Save:
        return w.cmdSave;
    case Command::Print:
        return w.cmdPrint;
    }
    return nullptr;
}

// The printer list as last read, without waiting for the print system. A print system that
// does not answer has no printer to offer either: to a child both are "no printer".
bool printerPresent()
{
    const std::optional<PrinterSnapshot> printers = PrinterList::instance().latest();
    return printers && printers->answered && !printers->names.isEmpty();
}

std::function<bool()>& photoLoadedReader()
{
    static std::function<bool()> reader;
    return reader;
}

bool photoLoaded() { return photoLoadedReader() && photoLoadedReader()(); }

// What stands in the way apart from running work.
Refusal standingRefusal(const Parts& w, Command command)
{
    if (toolGreying::isHeld(*w.greyedByTool, buttonOf(w, command)))
        return Refusal::HeldByTool;
    if (command == Command::Open)
        return Refusal::None;
    if (!photoLoaded())
        return Refusal::NoPhoto;
    if (command == Command::Print && !printerPresent())
        return Refusal::NoPrinter;
    return Refusal::None;
}

} // namespace

void readPhotoLoadedThrough(std::function<bool()> reader) { photoLoadedReader() = std::move(reader); }

Refusal refusal(const Parts& w, Command command)
{
    if (BusyGuard::isBusy())
        return Refusal::WorkRunning;
    return standingRefusal(w, command);
}

void showOnButton(const Parts& w, Command command)
{
    buttonOf(w, command)->setEnabled(standingRefusal(w, command) == Refusal::None);
}

void showOnButtons(const Parts& w)
{
    for (const Command command : {Command::Open, Command::Save, Command::Print})
        showOnButton(w, command);
}

bool mayActNow(const Parts& w, Command command)
{
    const Refusal why = refusal(w, command);
    if (why == Refusal::NoPrinter)
        MessageBox::show(w.window, noPrinterText(), QStringLiteral("Notice"), MessageBox::Icon::Exclamation);
    return why == Refusal::None;
}

QString noPrinterText() { return QStringLiteral("No printer found attached to this computer."); }

} // namespace commandRights
