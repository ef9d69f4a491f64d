#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// Every command of the main window, what it needs before it may act and which tools hold it
// while they are on: one table, read by every road to a command (its button's greying, its
// key, the timers, the chained questions). The answer is worked out here from plain facts;
// shell/CommandRights.h reads the facts from the window.
namespace commandRights {

enum class Command {
    Open,
    Save,
    Print,
    Scan,
    Paste,
    Copy,
    Undo,
    Redo,
    Email,
    SlideShow,
    Help,
    Ideas,
    Options,
    Leave,
    // The tool column, cmdTool1..11 and cmdCropCut.
    ArrowTool,
    SelectionTool,
    CropTool,
    ResizeTool,
    RotationTool,
    RedEyeTool,
    FramesTool,
    ColourModesTool,
    AdjustmentsTool,
    EffectsTool,
    ColourFocusTool,
    CutOutTool,
    // An effect, adjustment or frame put on the photo (effects/EffectRunner).
    Effect,
};
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::Effect) + 1;

// A set of commands.
class Commands {
public:
    constexpr Commands() = default;
    constexpr Commands(std::initializer_list<Command> commands)
    {
        for (const Command command : commands)
            m_bits |= bit(command);
    }
    constexpr bool contains(Command command) const { return (m_bits & bit(command)) != 0; }

private:
    static constexpr std::uint64_t bit(Command command) { return std::uint64_t{1} << static_cast<unsigned>(command); }
    std::uint64_t m_bits = 0;
};

// What a command needs besides no work running (every command waits for running work).
enum Need : unsigned {
    kNothing = 0,
    kPhoto = 1,            // a photo on the canvas
    kPrinter = 2,          // a printer the print system lists
    kScanner = 4,          // a scanning source chosen and the scan button on in the settings
    kClipboardPicture = 8, // a picture on the clipboard and nothing else Paste would refuse
    kUndoStep = 16,        // a step back in the history
    kRedoStep = 32,        // a step forward
};

struct Row {
    Command command;
    unsigned needs;
    const char* name; // for messages of tests and logs
};

// One row per command, in Command's order.
inline constexpr Row kTable[] = {
    {Command::Open, kNothing, "Open"},
    {Command::Save, kPhoto, "Save"},
    {Command::Print, kPhoto | kPrinter, "Print"},
    {Command::Scan, kScanner, "Scan"},
    {Command::Paste, kClipboardPicture, "Paste"},
    {Command::Copy, kPhoto, "Copy"},
    {Command::Undo, kPhoto | kUndoStep, "Undo"},
    {Command::Redo, kPhoto | kRedoStep, "Redo"},
    {Command::Email, kPhoto, "E-mail"},
    {Command::SlideShow, kNothing, "Slide show"},
    {Command::Help, kNothing, "Help"},
    {Command::Ideas, kNothing, "Ideas"},
    {Command::Options, kNothing, "Options"},
    {Command::Leave, kNothing, "Leave"},
    {Command::ArrowTool, kPhoto, "Arrow tool"},
    {Command::SelectionTool, kPhoto, "Selection tool"},
    {Command::CropTool, kPhoto, "Crop tool"},
    {Command::ResizeTool, kPhoto, "Resize tool"},
    {Command::RotationTool, kPhoto, "Rotation tool"},
    {Command::RedEyeTool, kPhoto, "Red-eye tool"},
    {Command::FramesTool, kPhoto, "Frames"},
    {Command::ColourModesTool, kPhoto, "Colour modes"},
    {Command::AdjustmentsTool, kPhoto, "Adjustments"},
    {Command::EffectsTool, kPhoto, "Special effects"},
    {Command::ColourFocusTool, kPhoto, "Colour focus tool"},
    {Command::CutOutTool, kPhoto, "Cut-out tool"},
    // Reached only from a tool's bar or panel, which has asked for the photo already.
    {Command::Effect, kNothing, "Effect"},
};

constexpr const Row& rowOf(Command command) { return kTable[static_cast<std::size_t>(command)]; }

// The tools that hold commands while they are on; a tool not named here holds none.
enum class HoldingTool { None, RedEye, Crop, CutOut, ResizeByHandles, ResizeByPage, FreeRotation, ColourFocus };

struct Hold {
    HoldingTool tool;
    Commands holds;
};

// One declaration per holding tool, in HoldingTool's order. The arrow tool is never held:
// it is every tool's way out.
inline constexpr Hold kHolds[] = {
    {HoldingTool::None, {}},
    // Red-eye turns every left click on the canvas into a correction: nothing may bring
    // another photo under its panel or take the photo away while it is on.
    {HoldingTool::RedEye,
     {Command::Open, Command::Save, Command::Print, Command::Scan, Command::Paste, Command::SlideShow,
      Command::SelectionTool, Command::CropTool, Command::ResizeTool, Command::RotationTool, Command::RedEyeTool,
      Command::FramesTool, Command::ColourModesTool, Command::AdjustmentsTool, Command::EffectsTool,
      Command::ColourFocusTool, Command::CutOutTool, Command::Effect}},
    // The crop square is out until the photo is cropped or the panel closes.
    {HoldingTool::Crop,
     {Command::SelectionTool, Command::ResizeTool, Command::RotationTool, Command::RedEyeTool, Command::FramesTool,
      Command::ColourModesTool, Command::AdjustmentsTool, Command::EffectsTool, Command::ColourFocusTool,
      Command::CutOutTool}},
    // The lasso is drawn until a delete cuts along it or the panel closes.
    {HoldingTool::CutOut,
     {Command::SelectionTool, Command::CropTool, Command::ResizeTool, Command::RotationTool, Command::RedEyeTool,
      Command::FramesTool, Command::ColourModesTool, Command::AdjustmentsTool, Command::EffectsTool,
      Command::ColourFocusTool}},
    // The resize handles are out on the canvas.
    {HoldingTool::ResizeByHandles,
     {Command::SelectionTool, Command::CropTool, Command::RotationTool, Command::RedEyeTool, Command::FramesTool,
      Command::ColourModesTool, Command::AdjustmentsTool, Command::EffectsTool, Command::ColourFocusTool,
      Command::CutOutTool}},
    // The resize page is open; the cut-out, on the crop panel, is left as it was.
    {HoldingTool::ResizeByPage,
     {Command::SelectionTool, Command::CropTool, Command::RotationTool, Command::RedEyeTool, Command::FramesTool,
      Command::ColourModesTool, Command::AdjustmentsTool, Command::EffectsTool, Command::ColourFocusTool}},
    // The turning handles are out; one Undo brings back the photo from before all the turns.
    {HoldingTool::FreeRotation,
     {Command::SelectionTool, Command::CropTool, Command::ResizeTool, Command::RotationTool, Command::RedEyeTool,
      Command::FramesTool, Command::ColourModesTool, Command::AdjustmentsTool, Command::EffectsTool,
      Command::ColourFocusTool, Command::CutOutTool}},
    // The colour picker is on the canvas, and Apply reads the colour picked.
    {HoldingTool::ColourFocus,
     {Command::SelectionTool, Command::CropTool, Command::ResizeTool, Command::RotationTool, Command::RedEyeTool,
      Command::FramesTool, Command::ColourModesTool, Command::AdjustmentsTool, Command::EffectsTool, Command::CutOutTool}},
};

constexpr bool holds(HoldingTool tool, Command command)
{
    return kHolds[static_cast<std::size_t>(tool)].holds.contains(command);
}

// What the answer is worked out from.
struct Facts {
    bool workRunning = false;
    HoldingTool toolOn = HoldingTool::None;
    bool photo = false;
    bool printer = false;
    bool scanner = false;
    bool clipboardPicture = false;
    bool undoStep = false;
    bool redoStep = false;
};

// What stands in the way, the first found in this order.
enum class Refusal {
    None,
    WorkRunning,    // long work holds the program (shell/BusyGuard.h)
    HeldByTool,     // the tool now on holds the command
    NoPhoto,        // nothing to save, print, copy, send or work on
    NoPrinter,      // the print system lists no printer, or does not answer
    NoScanner,      // no scanning source chosen, or the scan button is off in the settings
    NothingToPaste, // the clipboard holds no picture Paste takes
    NothingToUndo,
    NothingToRedo,
};

constexpr Refusal refusal(Command command, const Facts& facts)
{
    if (facts.workRunning)
        return Refusal::WorkRunning;
    if (holds(facts.toolOn, command))
        return Refusal::HeldByTool;
    const unsigned needs = rowOf(command).needs;
    if ((needs & kPhoto) && !facts.photo)
        return Refusal::NoPhoto;
    if ((needs & kPrinter) && !facts.printer)
        return Refusal::NoPrinter;
    if ((needs & kScanner) && !facts.scanner)
        return Refusal::NoScanner;
    if ((needs & kClipboardPicture) && !facts.clipboardPicture)
        return Refusal::NothingToPaste;
    if ((needs & kUndoStep) && !facts.undoStep)
        return Refusal::NothingToUndo;
    if ((needs & kRedoStep) && !facts.redoStep)
        return Refusal::NothingToRedo;
    return Refusal::None;
}

} // namespace commandRights
