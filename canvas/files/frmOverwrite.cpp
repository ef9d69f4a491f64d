/*
 * Asks "Overwrite?" in one of two modes, chosen by the constructor. With the main window's parts,
 * Yes writes the canvas to txtSimpleSavePath itself. With a shared bool, Yes only records the
 * answer for confirmReplace. In either mode No closes the question and writes nothing.
 */
#include "canvas/files/frmOverwrite.h"

#include "platform/controls/asxToolButton.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "shell/ErrorTrap.h"
#include "shell/SettingsHolders.h"

#include <QLabel>
#include <QTimer>

namespace {
// Pairs of a language key and its default text, for the title, the prompt and the two buttons.
constexpr QuestionTexts kTexts{"DlgOverwriteTitle",  "Warning", "DlgOverwritePrompt", "Overwrite?",
                               "DlgOverwriteBtnYes", "Yes",     "DlgOverwriteBtnNo",  "No"};
} // namespace

frmOverwrite::frmOverwrite(const PhotoFileParts& parts)
    : QuestionWindow(parts.window, QStringLiteral("frmOverwrite"), &mAnimFrame, kTexts, CloseButton::None), m_parts(parts)
{
    connectButtons();
}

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
    // Called last, once prompt and buttons exist, so the texts land on the controls.
    Form_Load();
}

bool frmOverwrite::confirmReplace(QWidget* owner)
{
    // Shared with the window: it may outlive this call (a test's runner does not wait).
    auto replace = std::make_shared<bool>(false);
    DialogRunner::runModal(new frmOverwrite(owner, replace));
    return *replace;
}

void frmOverwrite::Form_Load() { LoadLanguage(); }

void frmOverwrite::LoadLanguage() { loadTexts(); }

void frmOverwrite::cmdYes_Click()
{
    // Only the private constructor sets m_replace, so its presence marks the question-alone mode.
    if (m_replace) {
        *m_replace = true;
        unload();
        return;
    }
    // A failed save leaves the question up, so the user can still answer No.
    trapErrors(this, [this] {
        m_parts.picCanvas->SaveFile(m_parts.holders->txtSimpleSavePath);
        ownPhotoFlags().markPhotoUnchanged(m_parts.picCanvas->Picture());
        // Runs only after the write has returned. A write that throws leaves the timer and the
        // question as they were.
        m_parts.tmrSavePhoto->stop();
        unload();
    });
}

void frmOverwrite::cmdNo_Click()
{
    // In the question-alone mode m_parts keeps its defaults, so there is no timer to stop.
    if (m_parts.tmrSavePhoto)
        m_parts.tmrSavePhoto->stop();
    unload();
}
