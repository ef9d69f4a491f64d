/*
 * The "Overwrite?" question, built in two ways. Built over MainForm, Yes writes the canvas to the
 * holders' txtSimpleSavePath, marks the photo unchanged and stops the save timer, while No stops
 * the timer only. Built with a shared flag through confirmReplace, Yes only sets the flag, and
 * nothing is written here.
 */
#include "canvas/frmOverwrite.h"

#include "platform/controls/asxToolButton.h"
#include "platform/DialogRunner.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "shell/ErrorTrap.h"
#include "shell/MainForm.h"

#include <QLabel>
#include <QTimer>

namespace {
constexpr QuestionTexts kTexts{"DlgOverwriteTitle",  "Warning", "DlgOverwritePrompt", "Overwrite?",
                               "DlgOverwriteBtnYes", "Yes",     "DlgOverwriteBtnNo",  "No"};
} // namespace

// The main-window form: w is set, m_replace stays empty.
frmOverwrite::frmOverwrite(MainForm& owner)
    : QuestionWindow(&owner, QStringLiteral("frmOverwrite"), &mAnimFrame, kTexts, CloseButton::None), w(&owner)
{
    connectButtons();
}

// The shared-flag form: w stays null, so the No button touches no timer.
frmOverwrite::frmOverwrite(QWidget* owner, std::shared_ptr<bool> replace)
    : QuestionWindow(owner, QStringLiteral("frmOverwrite"), &mAnimFrame, kTexts, CloseButton::None),
      m_replace(std::move(replace))
{
    connectButtons();
}

void frmOverwrite::connectButtons()
{
    lblExit = prompt();
    lblExit->setObjectName(QStringLiteral("lblExit"));
    connect(cmdYes, &asxToolButton::Click, this, &frmOverwrite::cmdYes_Click);
    connect(cmdNo, &asxToolButton::Click, this, &frmOverwrite::cmdNo_Click);
    Form_Load();
}

bool frmOverwrite::confirmReplace(QWidget* owner)
{
    // Shared with the window: it may outlive this call (a test's runner does not wait).
    auto replace = std::make_shared<bool>(false);
    DialogRunner::runModal(new frmOverwrite(owner, replace));
    // False unless Yes was pressed; No leaves the flag as it was made.
    return *replace;
}

void frmOverwrite::Form_Load() { LoadLanguage(); }

void frmOverwrite::LoadLanguage() { loadTexts(); }

void frmOverwrite::cmdYes_Click()
{
    // The flag form only answers; the caller does the writing.
    if (m_replace) {
        *m_replace = true;
        unload();
        return;
    }
    // A failed save leaves the question up, so the user can still answer No.
    trapErrors(this, [this] {
        w->picCanvas->SaveFile(w->holders.txtSimpleSavePath);
        ownPhotoFlags().markPhotoUnchanged(w->picCanvas->Picture());
        // The timer is stopped only after a write that succeeds; a throw leaves it running and the
        // question open.
        w->tmrSavePhoto->stop();
        unload();
    });
}

void frmOverwrite::cmdNo_Click()
{
    // w is null in the shared-flag form.
    if (w)
        w->tmrSavePhoto->stop();
    unload();
}
