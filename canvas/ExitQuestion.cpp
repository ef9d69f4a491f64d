#include "canvas/ExitQuestion.h"

#include "canvas/frmExit.h"
#include "canvas/frmSave.h"
#include "platform/DialogRunner.h"
#include "canvas/PhotoFlags.h"

void showExitQuestion(MainForm& form, PhotoFiles& files)
{
    if (photoFlags().gPhotoModified)
        DialogRunner::runModal(new frmSave(form, files));
    else
        DialogRunner::runModal(new frmExit());
}
