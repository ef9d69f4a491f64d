#include "canvas/files/PhotoFiles.h"

#include "canvas/files/frmOverwrite.h"
#include "canvas/files/frmSave.h"
#include "canvas/files/frmSimpleOpen.h"
#include "canvas/files/frmSimpleSave.h"
#include "canvas/files/frmSimpleSave2.h"
#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasTools.h"
#include "platform/AppError.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/files/FileFlags.h"
#include "canvas/PhotoFlags.h"
#include "shell/PanelFlags.h"
#include "shell/basMisc.h"
#include "shell/BusyGuard.h"
#include "shell/CommandRights.h"
#include "shell/ErrorTrap.h"
#include "shell/MainSettings.h"
#include "shell/ProgramSteps.h"
#include "shell/Settings.h"
#include "shell/SettingsHolders.h"
#include "shell/ToolPanels.h"

#include <QFileInfo>
#include <QTimer>

#include <utility>

PhotoFiles::PhotoFiles(const PhotoFileParts& parts, PhotoFilesControls controls, PhotoDocument& photo, ToolPanels& panels,
                       MainSettings& settings, CanvasTools& tools)
    : CMDLG2(parts.window), m_parts(parts), m_controls(std::move(controls)), m_photo(photo), m_panels(panels),
      m_settings(settings), m_tools(tools)
{
    QObject::connect(m_controls.cmdOpen, &asxToolButton::Click, m_parts.window, [this] { cmdOpen_Click(); });
    QObject::connect(m_controls.cmdSave, &asxToolButton::Click, m_parts.window, [this] { cmdSave_Click(); });
    QObject::connect(m_parts.tmrSavePhoto, &QTimer::timeout, m_parts.window, [this] { tmrSavePhoto_Timer(); });
}

// --- Buttons and the choice of dialogs ------------------------------------------------------

void PhotoFiles::cmdOpen_Click()
{
    if (!commandRights::mayActNow(m_controls.rights, commandRights::Command::Open))
        return;
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
    OpenPhotosAskingFirst();
}

void PhotoFiles::OpenPhotosAskingFirst()
{
    if (photoFlags().gPhotoModified)
        SaveBeforeOpen();
    else
        OpenPhotos();
}

void PhotoFiles::cmdSave_Click()
{
    if (!commandRights::mayActNow(m_controls.rights, commandRights::Command::Save))
        return;
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
    SavePhotos();
}

void PhotoFiles::OpenPhotos()
{
    const QString style = m_parts.holders->txtDlgs;
    if (systemDialogs(style)) {
        m_tools.cmdTool1_Click();
        LoadPhoto();
    } else if (ownDialogs(style)) {
        m_tools.cmdTool1_Click();
        OpenMyLumeno();
    } else {
        return;
    }
    // Whatever the dialog's outcome, as far as the table lets them (a photo to send or copy).
    commandRights::showOnButton(m_controls.rights, commandRights::Command::Email);
    commandRights::showOnButton(m_controls.rights, commandRights::Command::Copy);
}

void PhotoFiles::OpenPhotos2()
{
    const QString style = m_parts.holders->txtDlgs;
    if (systemDialogs(style)) {
        LoadPhoto();
        m_tools.cmdTool1_Click();
    } else if (ownDialogs(style)) {
        OpenMyLumeno2();
        m_tools.cmdTool1_Click();
    }
}

void PhotoFiles::SavePhotos()
{
    if (!photoFlags().gPhotoLoaded)
        return;
    const QString style = m_parts.holders->txtDlgs;
    if (ownDialogs(style))
        SaveMyLumeno();
    else if (systemDialogs(style))
        SavePhoto();
}

// --- The system dialogs ------------------------------------------------------------------------

void PhotoFiles::LoadPhoto()
{
    trapErrorsExcept(m_parts.window, {{ErrorNumber::CancelError, kSilently}}, [this] {
        const QString myDocuments = GetSpecialFolderPath(kFolderMyDocuments);
        for (asxToolButton* button : m_controls.toolButtons)
            if (button != m_controls.toolButtons.front()) // the arrow tool
                button->setEnabled(true);
        CMDLG2.CancelError = true;
        CMDLG2.DialogTitle = ReadLanguageText(QStringLiteral("Open"), QStringLiteral("Open"));
        CMDLG2.Filter = QString::fromLatin1(kOpenFilter);
        // The working folder, whatever [MyDocs] says.
        CMDLG2.InitDir = readSetting(Setting::WorkingDirectoryPath, myDocuments);
        CMDLG2.FileName = fileFlags().gDialogFileName;
        CMDLG2.ShowOpen();
        m_photo.SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, CMDLG2.FileName);
    });
}

PhotoFiles::SaveOutcome PhotoFiles::SavePhoto() { return saveThroughSystemDialog(true); }

PhotoFiles::SaveOutcome PhotoFiles::SavePhoto2()
{
    const SaveOutcome outcome = saveThroughSystemDialog(false);
    if (outcome == SaveOutcome::Saved)
        programSteps::backToLauncher();
    return outcome;
}

PhotoFiles::SaveOutcome PhotoFiles::saveThroughSystemDialog(bool offerLastName)
{
    SaveOutcome outcome = SaveOutcome::Failed;
    const auto cancelled = [&outcome](const AppError&) { outcome = SaveOutcome::Cancelled; };
    trapErrorsExcept(m_parts.window, {{0, cancelled}, {ErrorNumber::CancelError, cancelled}}, [&] {
        const QString myDocuments = GetSpecialFolderPath(kFolderMyDocuments);
        CMDLG2.CancelError = true;
        CMDLG2.DialogTitle = ReadLanguageText(QStringLiteral("Save"), QStringLiteral("Save"));
        CMDLG2.Filter = QString::fromLatin1(kSaveFilter);
        CMDLG2.FilterIndex = kSaveFilterJpeg;
        CMDLG2.Flags = CommonDialog::cdlOFNOverwritePrompt;
        m_parts.holders->txtMyDox
            = readSetting(Setting::MyDocsValue, QString::fromLatin1(SettingDefault::FileDialogs::MyDocsValue));
        if (m_parts.holders->txtMyDox == QLatin1String("0"))
            CMDLG2.InitDir = readSetting(Setting::WorkingDirectoryPath, myDocuments);
        else if (m_parts.holders->txtMyDox == QLatin1String("1"))
            CMDLG2.InitDir = myDocuments;
        // Any other value leaves the folder of the last use.
        if (offerLastName)
            CMDLG2.FileName = fileFlags().gDialogFileName;
        CMDLG2.ShowSave();
        const QImage photo = m_parts.picCanvas->Picture();
        picSaver.setPictureHandle(photo);
        picSaver.SaveFile(CMDLG2.FileName);
        // Only a file really written counts as saved.
        ownPhotoFlags().markPhotoUnchanged(photo);
        outcome = SaveOutcome::Saved;
    });
    return outcome;
}

// --- The own dialogs ---------------------------------------------------------------------------

void PhotoFiles::OpenMyLumeno() { DialogRunner::runModal(new frmSimpleOpen(*this, m_photo, frmSimpleOpen::Use::Open)); }

void PhotoFiles::OpenMyLumeno2()
{
    DialogRunner::runModal(new frmSimpleOpen(*this, m_photo, frmSimpleOpen::Use::AfterSaveQuestion));
}

void PhotoFiles::SaveMyLumeno() { DialogRunner::runModal(new frmSimpleSave(*this)); }

void PhotoFiles::SaveMyLumeno2()
{
    ownFileFlags().gSavedPicture = m_parts.picCanvas->Picture();
    // The main window stays in view with the photo while the name is asked for: a saved
    // photo closes it for good, and a save that fails says the changes are still here,
    // which the child must be able to see.
    DialogRunner::runModal(new frmSimpleSave2());
}

void PhotoFiles::SaveBeforeOpen() { DialogRunner::runModal(new frmSave2(*this)); }

// --- The deferred save -------------------------------------------------------------------------

void PhotoFiles::tmrSavePhoto_Timer()
{
    // Other work under way: the timer keeps running and saves after it.
    if (BusyGuard::isBusy())
        return;
    // Stopped first: its ticks go on inside the overwrite question and the "Error" box,
    // and would ask again or repeat the failed save every 10 ms. A save the table refuses
    // now (a tool came on that holds it, the photo went) is not made later behind the
    // child's back: the photo keeps its changed mark.
    m_parts.tmrSavePhoto->stop();
    if (!commandRights::mayActNow(m_controls.rights, commandRights::Command::Save))
        return;
    trapErrors(m_parts.window, [this] {
        const QString path = m_parts.holders->txtSimpleSavePath;
        const QFileInfo existing(path);
        // Any file in the way is asked about, hidden ones too: the question costs a click,
        // a file replaced unasked may be a photo lost.
        if (existing.exists() && !existing.isDir()) {
            DialogRunner::runModal(new frmOverwrite(m_parts));
            return;
        }
        const QImage photo = m_parts.picCanvas->Picture();
        picSaver.setPictureHandle(photo);
        picSaver.SaveFile(path);
        ownPhotoFlags().markPhotoUnchanged(photo);
    });
}
