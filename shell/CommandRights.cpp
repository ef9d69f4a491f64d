/*
 * Reads the main window's state into Facts and lets the table in CommandTable.h decide whether a
 * command may act, then greys or lights buttons from that answer. factsOf looks up only the facts
 * a command's row needs, so the printer list and the clipboard are skipped unless they are asked
 * for. refusal and mayActNow count running work. The button paths use standingRefusal, which
 * leaves running work out. The photo reader must be handed in through readPhotoLoadedThrough
 * before any photo can be reported.
 */
#include "shell/CommandRights.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/devices/PrinterList.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/image/view/ImageSurface.h"
#include "shell/BusyGuard.h"
#include "shell/ErrorTrap.h"
#include "shell/MainToolbarButtons.h"

#include <QComboBox>

#include <optional>

namespace commandRights {
namespace {

// rowOf indexes kTable by the command's value, so a row out of place or missing would answer for
// another command; this stops the build instead.
constexpr bool oneRowPerCommandInOrder()
{
    for (std::size_t i = 0; i < std::size(kTable); ++i)
        if (static_cast<std::size_t>(kTable[i].command) != i)
            return false;
    return std::size(kTable) == kCommandCount;
}
static_assert(oneRowPerCommandInOrder(), "the table has one row per command, in the commands' order");

// holds() indexes kHolds by the tool's value, so each declaration must sit at its tool's index.
constexpr bool oneHoldPerToolInOrder()
{
    for (std::size_t i = 0; i < std::size(kHolds); ++i)
        if (static_cast<std::size_t>(kHolds[i].tool) != i)
            return false;
    return true;
}
static_assert(oneHoldPerToolInOrder(), "the holds are declared once per tool, in the tools' order");

// The tool commands run from ArrowTool to CutOutTool without a gap, so tool button i maps to
// command kFirstTool + i: i = 2 gives CropTool.
constexpr std::size_t kFirstTool = static_cast<std::size_t>(Command::ArrowTool);
static_assert(static_cast<std::size_t>(Command::CutOutTool) - kFirstTool + 1 == std::tuple_size_v<ToolButtons>,
              "one tool command per button of the tool column, in its order");

// The main toolbar's button of a command, 0 for none.
int toolbarButtonOf(Command command)
{
    switch (command) {
    case Command::SlideShow:
        return MainToolbarButtons::kSlideShowButton;
    case Command::Email:
        return MainToolbarButtons::kEmailButton;
    case Command::Copy:
        return MainToolbarButtons::kCopyButton;
    case Command::Paste:
        return MainToolbarButtons::kPasteButton;
    case Command::Undo:
        return MainToolbarButtons::kUndoButton;
    case Command::Redo:
        return MainToolbarButtons::kRedoButton;
    case Command::Ideas:
        return MainToolbarButtons::kIdeasButton;
    case Command::Help:
        return MainToolbarButtons::kHelpButton;
    default:
        return 0;
    }
}

asxToolButton* buttonOf(const Parts& w, Command command)
{
    switch (command) {
    case Command::Open:
        return w.cmdOpen;
    case Command::Save:
        return w.cmdSave;
    case Command::Print:
        return w.cmdPrint;
    case Command::Scan:
        return w.cmdScan;
    default:
        return nullptr;
    }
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
    // Stays empty until readPhotoLoadedThrough fills it; photoLoaded tests it before calling, so
    // without a reader there is no photo.
    static std::function<bool()> reader;
    return reader;
}

bool photoLoaded() { return photoLoadedReader() && photoLoadedReader()(); }

bool clipboardHoldsPicture()
{
    int sum = 0; // a clipboard that cannot be read holds nothing to paste
    // If the read fails, sum stays 0, which pastable refuses.
    ignoreErrors([&sum] { sum = clipboard::formatSum(); });
    return pastable(sum);
}

// What stands in the way apart from running work.
Refusal standingRefusal(const Parts& w, Command command)
{
    // Running work is cleared after the lookup, so a button is never greyed for it here; the
    // toolbar timer handles that.
    Facts facts = factsOf(w, rowOf(command).needs);
    facts.workRunning = false;
    return commandRights::refusal(command, facts);
}

} // namespace

bool pastable(int formatSum)
{
    // The sum must equal one of the three exactly, so a clipboard that also holds any other format
    // is refused.
    return formatSum == clipboard::kBitmap || formatSum == clipboard::kDeviceIndependentBitmap
        || formatSum == (clipboard::kBitmap | clipboard::kDeviceIndependentBitmap);
}

void readPhotoLoadedThrough(std::function<bool()> reader) { photoLoadedReader() = std::move(reader); }

Facts factsOf(const Parts& w, unsigned asked)
{
    Facts facts;
    facts.workRunning = BusyGuard::isBusy();
    // A window without the tool pointer answers as if no tool were on, so nothing is held.
    facts.toolOn = w.toolOn ? *w.toolOn : HoldingTool::None;
    facts.photo = w.picCanvas && photoLoaded();
    // The default `asked` of ~0u looks everything up; a row's needs leave the printer and
    // clipboard false unless named.
    facts.printer = (asked & kPrinter) != 0 && printerPresent();
    // A scanner counts only with a source chosen (index not -1) and the setting text exactly "0";
    // a missing part means no scanner.
    facts.scanner = w.cboSelect && w.cboSelect->currentIndex() != -1 && w.txtScannerButton
        && *w.txtScannerButton == QLatin1String("0");
    facts.clipboardPicture = (asked & kClipboardPicture) != 0 && clipboardHoldsPicture();
    if (w.picCanvas) {
        facts.undoStep = w.picCanvas->history().undoCount() > 0;
        facts.redoStep = w.picCanvas->history().redoCount() > 0;
    }
    return facts;
}

Refusal refusal(const Parts& w, Command command)
{
    return commandRights::refusal(command, factsOf(w, rowOf(command).needs));
}

void showOnButton(const Parts& w, Command command)
{
    // A button from buttonOf wins; otherwise the main toolbar's index is used, and a command with
    // neither is left untouched.
    const bool lit = standingRefusal(w, command) == Refusal::None;
    if (asxToolButton* button = buttonOf(w, command))
        button->setEnabled(lit);
    else if (const int index = toolbarButtonOf(command); index != 0 && w.Toolbar1)
        w.Toolbar1->setButtonEnabled(index, lit);
}

void showOnButtons(const Parts& w)
{
    for (const Row& row : kTable)
        showOnButton(w, row.command);
}

void showOnToolButtons(const Parts& w)
{
    for (std::size_t i = 0; i < w.toolButtons.size(); ++i) {
        const auto command = static_cast<Command>(kFirstTool + i);
        if (asxToolButton* button = w.toolButtons[i])
            button->setEnabled(standingRefusal(w, command) != Refusal::HeldByTool);
    }
}

void toolHolds(const Parts& w, HoldingTool tool)
{
    *w.toolOn = tool;
    // Every command button is refreshed before the tool column, because a hold can grey both.
    showOnButtons(w);
    showOnToolButtons(w);
}

void toolEnded(const Parts& w)
{
    if (w.toolOn)
        *w.toolOn = HoldingTool::None;
}

void toolLetsGo(const Parts& w)
{
    // Only the tool column is refreshed; toolEnded alone refreshes nothing.
    toolEnded(w);
    showOnToolButtons(w);
}

bool mayActNow(const Parts& w, Command command)
{
    // Unlike the button paths, this counts running work; only NoPrinter brings a notice, and other
    // refusals stay silent.
    const Refusal why = refusal(w, command);
    if (why == Refusal::NoPrinter)
        MessageBox::show(w.window, noPrinterText(), QStringLiteral("Notice"), MessageBox::Icon::Exclamation);
    return why == Refusal::None;
}

QString noPrinterText() { return QStringLiteral("No printer found attached to this computer."); }

} // namespace commandRights
