/*
 * Asks on leaving: the save question when the photo has unsaved changes, else the plain exit
 * question, each run modal.
 */
#include "canvas/ExitQuestion.h"

#include "canvas/frmExit.h"
#include "canvas/files/frmSave.h"
#include "platform/dialogs/DialogRunner.h"
#include "canvas/PhotoFlags.h"

void showExitQuestion(PhotoFiles& files)
{
    if (photoFlags().gPhotoModified)
        DialogRunner::runModal(new frmSave(files));
    else
        DialogRunner::runModal(new frmExit());
}
