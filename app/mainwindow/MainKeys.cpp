// The main window's keyboard shortcuts (part of MainCommands).

#include "app/mainwindow/MainCommands.h"
#include "app/Options.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/files/PhotoFiles.h"
#include "canvas/tools/CropTool.h"
#include "output/help/Help.h"
#include "output/Printing.h"
#include "platform/controls/MouseArguments.h"
#include "platform/desktop/KeyCodes.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/BusyGuard.h"
#include "shell/CommandRights.h"
#include "shell/MainForm.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

using mouseArguments::kAltKey;
using mouseArguments::kCtrlKey;
using mouseArguments::kShiftKey;

// A letter's key code is its capital's character code.
constexpr int kKeyC = 'C';
constexpr int kKeyO = 'O';
constexpr int kKeyP = 'P';
constexpr int kKeyS = 'S';
constexpr int kKeyV = 'V';
constexpr int kKeyY = 'Y';
constexpr int kKeyZ = 'Z';

} // namespace

bool MainCommands::textInputHasFocus() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &w)
        return false;
    if (auto* list = qobject_cast<QComboBox*>(focus))
        return list->isEditable();
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus)
        || qobject_cast<QAbstractSpinBox*>(focus);
}

void MainCommands::Form_KeyUp(int KeyCode, int Shift)
{
    using commandRights::Command;
    // Leaving is asked whatever holds the program: it waits for the work, as the close
    // button and the window manager's close do (ExitApp).
    if (KeyCode == keyCodes::kF4 && Shift == kAltKey) {
        ExitApp();
        return;
    }
    // Work under way: no other key starts or changes anything until it is done.
    if (BusyGuard::isBusy())
        return;
    // While the user types in a text box of the window (the resize panel's width and
    // height), the letters and Delete are the box's own editing keys, Ctrl held or not:
    // Z must not undo the photo and Delete must not cut it out. The command keys (Ctrl+O,
    // Ctrl+S, Ctrl+P, Ctrl+Shift+O, Alt+F4, F1) still work there.
    const bool typing = textInputHasFocus();

    // Every command key acts exactly when its button would (shell/CommandTable.h): not while
    // a tool holds the command, not without a photo (Save, Print, Copy), a printer (Print),
    // a picture on the clipboard (Paste) or a step to take (Undo, Redo). The clipboard and
    // history commands ask the table themselves, whoever calls them.
    if (KeyCode == kKeyO && Shift == (kCtrlKey | kShiftKey)) {
        if (commandRights::mayActNow(m_rights, Command::Options))
            m_areas.options.show();
    } else if (KeyCode == kKeyO && Shift == kCtrlKey) {
        // The Open button's question first: the letter must not drop a child's work.
        if (commandRights::mayActNow(m_rights, Command::Open))
            m_areas.files.OpenPhotosAskingFirst();
    } else if (KeyCode == kKeyS && Shift == kCtrlKey) {
        if (commandRights::mayActNow(m_rights, Command::Save))
            m_areas.files.SavePhotos();
    } else if (KeyCode == kKeyP && Shift == kCtrlKey) {
        if (commandRights::mayActNow(m_rights, Command::Print))
            m_areas.printing.PrintPhotos(); // in either mode, the panels left as they are
    } else if (KeyCode == keyCodes::kDelete && Shift == kCtrlKey) {
        // Ctrl+Delete never goes on to the plain Delete below, cut-out or not.
        if (toolFlags().gCutOutReady && !typing)
            m_areas.crop.DeleteSelection();
        return;
    }

    if (typing && KeyCode != keyCodes::kF1)
        return;
    ClipboardAndHistory& edits = m_areas.edits;
    switch (KeyCode) {
    case keyCodes::kDelete:
        if (toolFlags().gCutOutReady)
            m_areas.crop.InverseDelete();
        break;
    case kKeyC:
        // Through CopyPhoto, like the Copy button: the clipboard is emptied first and a
        // failure is ignored instead of reaching the user as an error.
        edits.CopyPhoto();
        break;
    case kKeyV:
        edits.PastePhoto();
        break;
    case kKeyY:
        edits.PerformRedo();
        break;
    case kKeyZ:
        edits.PerformUndo();
        break;
    case keyCodes::kF1:
        if (commandRights::mayActNow(m_rights, Command::Help))
            m_areas.help.LoadHelp();
        break;
    default:
        break;
    }
}
