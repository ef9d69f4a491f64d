#include "canvas/frmExit.h"

#include "app/frmLauncher.h"
#include "app/mainwindow/MainWindow.h"
#include "platform/controls/asxToolButton.h"

namespace {
constexpr QuestionTexts kTexts{"DlgExitTitle", "Exit",  "DlgExitPrompt", "Exit ?",
                               "DlgExitBtnYes", "Yes", "DlgExitBtnNo",  "No"};
} // namespace

frmExit::frmExit() : QuestionWindow(nullptr, QStringLiteral("frmExit"), &mAnimFrame, kTexts, CloseButton::None)
{
    lblExit = prompt();
    connect(cmdYes, &asxToolButton::Click, this, &frmExit::cmdYes_Click);
    connect(cmdNo, &asxToolButton::Click, this, &frmExit::cmdNo_Click);
    Form_Load();
}

void frmExit::Form_Load() { LoadLanguage(); }

void frmExit::LoadLanguage() { loadTexts(); }

void frmExit::cmdYes_Click()
{
    unload();
    MainWindow::unload();
    frmLauncher::load().show();
}

void frmExit::cmdNo_Click() { unload(); }
