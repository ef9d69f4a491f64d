#include "canvas/files/frmSave.h"

#include "canvas/files/FileFlags.h"
#include "canvas/files/PhotoFiles.h"
#include "canvas/PhotoFlags.h"
#include "platform/controls/asxToolButton.h"
#include "shell/ProgramSteps.h"
#include "shell/SettingsHolders.h"

#include <QLabel>
#include <QTimer>

namespace {
constexpr QuestionTexts kTexts{"DlgSaveTitle",  "Save", "DlgSavePrompt", "Save Changes?",
                               "DlgSaveBtnYes", "Yes",  "DlgSaveBtnNo",  "No"};
} // namespace

// --- frmSave: on the way out ----------------------------------------------------------------

frmSave::frmSave(PhotoFiles& files)
    : QuestionWindow(nullptr, QStringLiteral("frmSave"), &mAnimFrame, kTexts, CloseButton::OnTitleStrip),
      m_window(files.parts().window), m_files(files)
{
    lblSave = prompt();
    lblSave->setObjectName(QStringLiteral("lblSave"));
    connect(cmdYes, &asxToolButton::Click, this, &frmSave::cmdYes_Click);
    connect(cmdNo, &asxToolButton::Click, this, &frmSave::cmdNo_Click);
    connect(cmdExit, &asxToolButton::Click, this, &frmSave::cmdExit_Click);
    Form_Load();
}

void frmSave::Form_Load() { LoadLanguage(); }

void frmSave::LoadLanguage() { loadTexts(); }

void frmSave::cmdYes_Click()
{
    if (!m_window || !m_files.mayActNow(commandRights::Command::Save)) {
        unload(); // no photo left to save, or nothing may save it now
        return;
    }
    const QString style = m_files.parts().holders->txtDlgs;
    if (PhotoFiles::ownDialogs(style)) {
        ownFileFlags().gExitSaving = true;
        unload();
        // Keeps the picture and asks for the name over the main window; its OK ends at
        // the launcher and its Cancel goes back to the photo.
        m_files.SaveMyLumeno2();
    } else if (PhotoFiles::systemDialogs(style)) {
        ownFileFlags().gExitSaving = true;
        unload();
        switch (m_files.SavePhoto2()) {
        case PhotoFiles::SaveOutcome::Saved:
            break; // the main window is closed and the launcher is back
        case PhotoFiles::SaveOutcome::Cancelled:
            // Cancel in the save dialog means "go back": the main window stays, with the
            // photo and its unsaved-changes flag; nothing ends.
            ownFileFlags().gExitSaving = false;
            break;
        case PhotoFiles::SaveOutcome::Failed:
            // "Error" has been shown. Closing now would lose the photo: the main window
            // stays, with the photo and its unsaved-changes flag.
            break;
        }
    }
    // Any other dialog style: the question stays.
}

void frmSave::cmdNo_Click()
{
    unload();
    programSteps::backToLauncher();
}

void frmSave::cmdExit_Click() { unload(); }

// --- frmSave2: before another photo is opened ----------------------------------------------------

frmSave2::frmSave2(PhotoFiles& files)
    : QuestionWindow(files.parts().window, QStringLiteral("frmSave2"), &mAnimFrame, kTexts, CloseButton::OnTitleStrip),
      m_files(files)
{
    lblSave = prompt();
    lblSave->setObjectName(QStringLiteral("lblSave"));
    connect(cmdYes, &asxToolButton::Click, this, &frmSave2::cmdYes_Click);
    connect(cmdNo, &asxToolButton::Click, this, &frmSave2::cmdNo_Click);
    connect(cmdExit, &asxToolButton::Click, this, &frmSave2::cmdExit_Click);
    Form_Load();
}

void frmSave2::Form_Load() { LoadLanguage(); }

void frmSave2::LoadLanguage() { loadTexts(); }

void frmSave2::cmdYes_Click()
{
    // Each step the answer leads on to asks its own right to act, as its button would:
    // the question was asked a moment ago, and the answer may come after things changed.
    using commandRights::Command;
    const QString style = m_files.parts().holders->txtDlgs;
    if ((PhotoFiles::systemDialogs(style) || PhotoFiles::ownDialogs(style)) && !m_files.mayActNow(Command::Save)) {
        unload();
        return;
    }
    if (PhotoFiles::systemDialogs(style)) {
        unload();
        // Cancelled, the user still goes on to open; failed, the photo would be replaced
        // with its changes unsaved, so nothing is opened and the photo stays.
        if (m_files.SavePhoto() != PhotoFiles::SaveOutcome::Failed && m_files.mayActNow(Command::Open))
            m_files.LoadPhoto();
    } else if (PhotoFiles::ownDialogs(style)) {
        unload();
        // The own save dialog only hands its answer back (and starts the deferred save).
        // The save runs now, before anything can open over the photo: failed, or the
        // answer to "Overwrite?" was No, the changes are still unsaved and nothing opens.
        // Cancelled, the user still goes on to open, as with the system dialogs.
        m_files.SaveMyLumeno();
        if (m_files.parts().tmrSavePhoto->isActive()) {
            m_files.tmrSavePhoto_Timer();
            if (photoFlags().gPhotoModified)
                return;
        }
        if (m_files.mayActNow(Command::Open))
            m_files.OpenMyLumeno2();
    }
    // Any other dialog style: the question stays.
}

void frmSave2::cmdNo_Click()
{
    unload();
    if (m_files.mayActNow(commandRights::Command::Open))
        m_files.OpenPhotos2();
}

void frmSave2::cmdExit_Click() { unload(); }
