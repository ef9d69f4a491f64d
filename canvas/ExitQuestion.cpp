#include "canvas/ExitQuestion.h"

#include "app/AppState.h"
#include "canvas/frmExit.h"
#include "canvas/frmSave.h"
#include "platform/DialogRunner.h"

void showExitQuestion()
{
    if (appState().gPhotoModified)
        DialogRunner::runModal(new frmSave());
    else
        DialogRunner::runModal(new frmExit());
}
