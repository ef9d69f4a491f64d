#include "canvas/files/frmSimpleSave2.h"

#include "canvas/files/frmOverwrite.h"
#include "canvas/files/PhotoFiles.h"
#include "platform/AppError.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/dialogs/MessageBox.h"
#include "canvas/files/FileFlags.h"
#include "canvas/PhotoFlags.h"
#include "shell/basMisc.h"
#include "shell/ErrorTrap.h"
#include "shell/ProgramLifetime.h"
#include "shell/ProgramSteps.h"
#include "shell/Settings.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>

frmSimpleSave2::frmSimpleSave2()
    : SimpleSaveDialog(nullptr, QStringLiteral("frmSimpleSave2"), &mAnimFrame), picSave(new ImageSurface(this))
{
    Form_Load();
}

void frmSimpleSave2::showForExit() { DialogRunner::runModal(new frmSimpleSave2()); }

void frmSimpleSave2::LoadMySettings()
{
    SimpleSaveDialog::LoadMySettings();
    // Taken whatever became of the settings: this dialog is the picture's last holder.
    const QImage& kept = fileFlags().gSavedPicture;
    if (!kept.isNull())
        picSave->setPicture(kept);
}

void frmSimpleSave2::cmdOK_Click()
{
    // A failed save leaves the dialog up for another try.
    trapErrors(this, [this] {
        const QString path = savePath();
        if (path.isEmpty() || txtFile->text().isEmpty() || !nameIsUsable())
            return;
        // Every other save road asks before it replaces a file; this one, the last chance
        // to keep the photo, must not lose another one. No comes back to this dialog.
        const QFileInfo existing(path);
        if (existing.exists() && !existing.isDir() && !frmOverwrite::confirmReplace(this))
            return;
        picSave->SaveFile(path);
        ownPhotoFlags().markPhotoUnchanged(fileFlags().gSavedPicture);
        leave();
        finishAtLauncher();
    });
}

void frmSimpleSave2::cmdCancel_Click()
{
    leave();
    goBack();
}

void frmSimpleSave2::closeEvent(QCloseEvent* event)
{
    SimpleSaveDialog::closeEvent(event);
    // The window manager's close button: the same as Cancel.
    if (!m_answered && event->isAccepted()) {
        m_answered = true;
        goBack();
    }
}

void frmSimpleSave2::leave()
{
    m_answered = true;
    unload();
}

void frmSimpleSave2::goBack()
{
    ownFileFlags().gExitSaving = false;
    // Nothing is saved and nothing ends: the photo is still open with its changes.
    if (!programSteps::returnToMainWindow())
        programLifetime::endProgram(); // no window left to go back to
}

void frmSimpleSave2::cmdAdvCMDLG_Click()
{
    ownFileFlags().gDialogFileName = txtFile->text();
    leave();
    SavePhoto2();
}

void frmSimpleSave2::SavePhoto2()
{
    bool calledOff = false;
    const auto cancelled = [&calledOff](const AppError&) { calledOff = true; };
    const bool saved = trapErrorsExcept(nullptr, {{ErrorNumber::CancelError, cancelled}}, [&] {
        const QString documents = GetSpecialFolderPath(kFolderMyDocuments);
        CMDLG2.CancelError = true;
        CMDLG2.DialogTitle = ReadLanguageText(QStringLiteral("Save"), QStringLiteral("Save"));
        CMDLG2.Filter = QString::fromLatin1(PhotoFiles::kSaveFilter);
        CMDLG2.FilterIndex = kSystemDialogPng;
        CMDLG2.Flags = CommonDialog::cdlOFNOverwritePrompt;
        // The working folder, whatever [MyDocs] says.
        CMDLG2.InitDir = readSetting(Setting::WorkingDirectoryPath, documents);
        CMDLG2.FileName = fileFlags().gDialogFileName;
        CMDLG2.ShowSave();
        picSave->SaveFile(CMDLG2.FileName);
        ownPhotoFlags().markPhotoUnchanged(fileFlags().gSavedPicture);
    });
    if (saved) {
        leave();
        finishAtLauncher();
        return;
    }
    if (calledOff) {
        leave();
        goBack(); // called off, as the dialog's own Cancel
        return;
    }
    // The save failed: the dialog comes back over the main window, still holding the
    // picture, so the user can save elsewhere or go back to the photo.
    showForExit();
}

void frmSimpleSave2::finishAtLauncher() { programSteps::backToLauncher(); }
