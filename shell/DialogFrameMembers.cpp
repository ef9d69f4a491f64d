/*
 * Maps each small window's name to how the shared frame behaves in it, through one fixed table
 * searched by name; a name not in the table gets default traits.
 */
#include "shell/DialogFrameMembers.h"

#include <QtGlobal>

#include <iterator>

namespace {

struct Member {
    const char16_t* name;
    DialogFrameTraits traits;
};

// Fields in order: drag by the strip, title label drags, number of animated buttons, Escape rule;
// kNotDraggable still animates both buttons.
constexpr DialogFrameTraits kTwoButtons{true, false, 2, EscapeRule::Never};
constexpr DialogFrameTraits kTwoButtonsEscape{true, false, 2, EscapeRule::FromAnyControl};
constexpr DialogFrameTraits kNotDraggable{false, false, 2, EscapeRule::Never};
constexpr DialogFrameTraits kOneButton{true, false, 1, EscapeRule::Never};

const Member kMembers[] = {
    {u"frmOptions", kTwoButtons},
    {u"frmSimpleOpen", kTwoButtons},
    {u"frmSimpleOpen2", kTwoButtons},
    {u"frmSimpleSave", kTwoButtons},
    {u"frmSimpleSave2", kTwoButtons},
    {u"frmExit", kTwoButtonsEscape},
    {u"frmSave", kTwoButtonsEscape},
    {u"frmSave2", kTwoButtonsEscape},
    {u"frmOverwrite", kTwoButtons},
    {u"frmPrint", kTwoButtonsEscape},
    {u"frmPrint2", {true, false, 2, EscapeRule::OnlyWithoutFocusedControl}},
    {u"frmSimplePrint", kTwoButtons},
    {u"frmHelp", kTwoButtonsEscape},
    {u"frmEmail", kNotDraggable},
    {u"frmWelcome", kNotDraggable},
    {u"frmSamples", kOneButton},
    {u"frmMessage", kOneButton},
    {u"frmLauncher", {true, true, 0, EscapeRule::Never}},
};

// Linear search with an exact, case-sensitive comparison; a name listed twice would get the first
// entry's traits.
const Member* find(QStringView windowName)
{
    for (const Member& member : kMembers)
        if (windowName == QStringView(member.name))
            return &member;
    return nullptr;
}

} // namespace

DialogFrameTraits dialogFrameTraits(QStringView windowName)
{
    const Member* member = find(windowName);
    // Default traits: no drag, animatedButtons 0 so no animation timer, and EscapeRule::Never.
    return member ? member->traits : DialogFrameTraits{};
}

bool isDialogFrameMember(QStringView windowName) { return find(windowName) != nullptr; }
