#include "canvas/PhotoFiles.h"

#include "canvas/frmOverwrite.h"
#include "canvas/frmSave.h"
#include "canvas/frmSimpleOpen.h"
#include "canvas/frmSimpleSave.h"
#include "canvas/frmSimpleSave2.h"
#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasTools.h"
#include "platform/AppError.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/DialogRunner.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/FileFlags.h"
#include "canvas/PhotoFlags.h"
#include "shell/PanelFlags.h"
#include "shell/basMisc.h"
#include "shell/BusyGuard.h"
#include "shell/CommandRights.h"
#include "shell/ErrorTrap.h"
#include "shell/MainForm.h"
#include "shell/MainSettings.h"
#include "shell/ProgramSteps.h"
#include "shell/Settings.h"
#include "shell/ToolPanels.h"

#include <QFileInfo>
#include <QTimer>

PhotoFiles::PhotoFiles(MainForm& form, PhotoDocument& photo, ToolPanels& panels, MainSettings& settings, CanvasTools& tools)
    : CMDLG2(&form), w(form), m_photo(photo), m_panels(panels), m_settings(settings), m_tools(tools)
{
    QObject::connect(w.cmdOpen, &asxToolButton::Click, &w, [this] { cmdOpen_Click(); });
    QObject::connect(w.cmdSave, &asxToolButton::Click, &w, [this] { cmdSave_Click(); });
    QObject::connect(w.tmrSavePhoto, &QTimer::timeout, &w, [this] { tmrSavePhoto_Timer(); });
}

// --- Buttons and the choice of dialogs ------------------------------------------------------

void PhotoFiles::cmdOpen_Click()
{
    if (!commandRights::mayActNow(w, commandRights::Command::Open))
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
    if (!commandRights::mayActNow(w, commandRights::Command::Save))
        return;
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
    SavePhotos();
}

void PhotoFiles::OpenPhotos()
{
    const QString style = w.holders.txtDlgs;
    if (systemDialogs(style)) {
        m_tools.cmdTool1_Click();
        LoadPhoto();
    } else if (ownDialogs(style)) {
        m_tools.cmdTool1_Click();
        OpenMyLumeno();
    } else {
        return;
    }
    // Whatever the dialog's outcome.
    w.Toolbar1->setButtonEnabled(MainForm::kEmailButton, true);
    w.Toolbar1->setButtonEnabled(MainForm::kCopyButton, true);
}

void PhotoFiles::OpenPhotos2()
{
    const QString style = w.holders.txtDlgs;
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
    const QString style = w.holders.txtDlgs;
    if (ownDialogs(style))
        SaveMyLumeno();
    else if (systemDialogs(style))
        SavePhoto();
}

// --- The system dialogs ------------------------------------------------------------------------

void PhotoFiles::LoadPhoto()
{
    trapErrorsExcept(&w, {{ErrorNumber::CancelError, kSilently}}, [this] {
        const QString myDocuments = GetSpecialFolderPath(kFolderMyDocuments);
        for (asxToolButton* button : w.toolButtons)
            if (button != w.cmdTool1)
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
    trapErrorsExcept(&w, {{0, cancelled}, {ErrorNumber::CancelError, cancelled}}, [&] {
        const QString myDocuments = GetSpecialFolderPath(kFolderMyDocuments);
        CMDLG2.CancelError = true;
        CMDLG2.DialogTitle = ReadLanguageText(QStringLiteral("Save"), QStringLiteral("Save"));
        CMDLG2.Filter = QString::fromLatin1(kSaveFilter);
        CMDLG2.FilterIndex = kSaveFilterJpeg;
        CMDLG2.Flags = CommonDialog::cdlOFNOverwritePrompt;
        w.holders.txtMyDox
            = readSetting(Setting::MyDocsValue, QString::fromLatin1(SettingDefault::FileDialogs::MyDocsValue));
        if (w.holders.txtMyDox == QLatin1String("0"))
            CMDLG2.InitDir = readSetting(Setting::WorkingDirectoryPath, myDocuments);
        else if (w.holders.txtMyDox == QLatin1String("1"))
            CMDLG2.InitDir = myDocuments;
        // Any other value leaves the folder of the last use.
        if (offerLastName)
            CMDLG2.FileName = fileFlags().gDialogFileName;
        CMDLG2.ShowSave();
        const QImage photo = w.picCanvas->Picture();
        picSaver.setPictureHandle(photo);
        picSaver.SaveFile(CMDLG2.FileName);
        // Only a file really written counts as saved.
        ownPhotoFlags().markPhotoUnchanged(photo);
        outcome = SaveOutcome::Saved;
    });
    return outcome;
}

// --- The own dialogs ---------------------------------------------------------------------------

void PhotoFiles::OpenMyLumeno() { DialogRunner::runModal(new frmSimpleOpen(w, *this, m_photo, frmSimpleOpen::Use::Open)); }

void PhotoFiles::OpenMyLumeno2()
{
    DialogRunner::runModal(new frmSimpleOpen(w, *this, m_photo, frmSimpleOpen::Use::AfterSaveQuestion));
}

void PhotoFiles::SaveMyLumeno() { DialogRunner::runModal(new frmSimpleSave(w, *this)); }

void PhotoFiles::SaveMyLumeno2()
{
    ownFileFlags().gSavedPicture = w.picCanvas->Picture();
    // The main window stays in view with the photo while the name is asked for: a saved
    // photo closes it for good, and a save that fails says the changes are still here,
    // which the child must be able to see.
    DialogRunner::runModal(new frmSimpleSave2());
}

void PhotoFiles::SaveBeforeOpen() { DialogRunner::runModal(new frmSave2(w, *this)); }

// --- The deferred save -------------------------------------------------------------------------

void PhotoFiles::tmrSavePhoto_Timer()
{
    // Other work under way: the timer keeps running and saves after it.
    if (BusyGuard::isBusy())
        return;
    // Stopped first: its ticks go on inside the overwrite question and the "Error" box,
    // and would ask again or repeat the failed save every 10 ms.
    w.tmrSavePhoto->stop();
    trapErrors(&w, [this] {
        const QString path = w.holders.txtSimpleSavePath;
        const QFileInfo existing(path);
        // Any file in the way is asked about, hidden ones too: the question costs a click,
        // a file replaced unasked may be a photo lost.
        if (existing.exists() && !existing.isDir()) {
            DialogRunner::runModal(new frmOverwrite(w));
            return;
        }
        const QImage photo = w.picCanvas->Picture();
        picSaver.setPictureHandle(photo);
        picSaver.SaveFile(path);
        ownPhotoFlags().markPhotoUnchanged(photo);
    });
}
