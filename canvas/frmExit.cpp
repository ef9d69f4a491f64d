/*
 * The "Exit ?" question, with no owner and no close button. Yes unloads it and then brings the
 * launcher back; No only unloads it, which leaves the main window as it was.
 */
#include "canvas/frmExit.h"

#include "platform/controls/asxToolButton.h"
#include "shell/ProgramSteps.h"

#include <QLabel>

namespace {
// Pairs of language key and English default, for the title, the prompt and the Yes and No buttons.
constexpr QuestionTexts kTexts{"DlgExitTitle",  "Exit", "DlgExitPrompt", "Exit ?",
                               "DlgExitBtnYes", "Yes",  "DlgExitBtnNo",  "No"};
} // namespace

frmExit::frmExit() : QuestionWindow(nullptr, QStringLiteral("frmExit"), &mAnimFrame, kTexts, CloseButton::None)
{
    lblExit = prompt();
    lblExit->setObjectName(QStringLiteral("lblExit"));
    connect(cmdYes, &asxToolButton::Click, this, &frmExit::cmdYes_Click);
    connect(cmdNo, &asxToolButton::Click, this, &frmExit::cmdNo_Click);
    Form_Load();
}

void frmExit::Form_Load() { LoadLanguage(); }

void frmExit::LoadLanguage() { loadTexts(); }

void frmExit::cmdYes_Click()
{
    unload();
    programSteps::backToLauncher();
}

void frmExit::cmdNo_Click() { unload(); }
