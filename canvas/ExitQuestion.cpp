#include "canvas/ExitQuestion.h"

#include "canvas/frmExit.h"
#include "canvas/frmSave.h"
#include "platform/dialogs/DialogRunner.h"
#include "shell/AppState.h"

void showExitQuestion(MainForm& form, PhotoFiles& files)
{
    if (appState().gPhotoModified)
        DialogRunner::runModal(new frmSave(form, files));
    else
        DialogRunner::runModal(new frmExit());
}
