#include "canvas/PhotoFiles.h"

#include "app/AppState.h"
#include "app/ErrorTrap.h"
#include "app/Settings.h"
#include "app/basMisc.h"
#include "app/frmLauncher.h"
#include "app/mainwindow/MainSettings.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/ToolPanels.h"
#include "canvas/PhotoDocument.h"
#include "canvas/frmOverwrite.h"
#include "canvas/frmSave.h"
#include "canvas/frmSimpleOpen.h"
#include "canvas/frmSimpleSave.h"
#include "canvas/frmSimpleSave2.h"
#include "platform/AppError.h"
#include "platform/DialogRunner.h"
#include "platform/MessageBox.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/image/ImageSurface.h"

#include <QFileInfo>
#include <QTimer>

PhotoFiles::PhotoFiles(MainWindow& window) : CMDLG2(&window), w(window) {}

void PhotoFiles::connectSignals()
{
    QObject::connect(w.cmdOpen, &asxToolButton::Click, &w, [this] { cmdOpen_Click(); });
    QObject::connect(w.cmdSave, &asxToolButton::Click, &w, [this] { cmdSave_Click(); });
    QObject::connect(w.tmrSavePhoto, &QTimer::timeout, &w, [this] { tmrSavePhoto_Timer(); });
}

// --- Buttons and the choice of dialogs ------------------------------------------------------

void PhotoFiles::cmdOpen_Click()
{
    if (appState().gPanelOpen)
        w.toolPanels().HideBoxes();
    if (appState().gPhotoModified)
        SaveBeforeOpen();
    else
        OpenPhotos();
}

void PhotoFiles::cmdSave_Click()
{
    if (appState().gPanelOpen)
        w.toolPanels().HideBoxes();
    SavePhotos();
}

void PhotoFiles::OpenPhotos()
{
    const QString style = w.holders.txtDlgs;
    if (systemDialogs(style)) {
        resetTools();
        LoadPhoto();
    } else if (ownDialogs(style)) {
        resetTools();
        OpenMyLumeno();
    } else {
        return;
    }
    // Whatever the dialog's outcome.
    w.Toolbar1->setButtonEnabled(MainWindow::kEmailButton, true);
    w.Toolbar1->setButtonEnabled(MainWindow::kCopyButton, true);
}

void PhotoFiles::OpenPhotos2()
{
    const QString style = w.holders.txtDlgs;
    if (systemDialogs(style)) {
        LoadPhoto();
        resetTools();
    } else if (ownDialogs(style)) {
        OpenMyLumeno2();
        resetTools();
    }
}

void PhotoFiles::SavePhotos()
{
    if (!appState().gPhotoLoaded)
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
    try {
        const QString myDocuments = GetSpecialFolderPath(kFolderMyDocuments);
        for (asxToolButton* button : w.toolButtons())
            if (button != w.cmdTool1)
                button->setEnabled(true);
        CMDLG2.CancelError = true;
        CMDLG2.DialogTitle = ReadLanguageText(QStringLiteral("Open"), QStringLiteral("Open"));
        CMDLG2.Filter = QString::fromLatin1(kOpenFilter);
        // The working folder, whatever [MyDocs] says.
        CMDLG2.InitDir = readSetting(Setting::WorkingDirectoryPath, myDocuments);
        CMDLG2.FileName = appState().gDialogFileName;
        CMDLG2.ShowOpen();
        w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, CMDLG2.FileName);
    } catch (const AppError& error) {
        if (error.number() != ErrorNumber::CancelError)
            MessageBox::showError(&w, error.description());
    } catch (const std::exception& error) {
        showTrappedError(&w, error);
    }
}

PhotoFiles::SaveOutcome PhotoFiles::SavePhoto() { return saveThroughSystemDialog(true); }

PhotoFiles::SaveOutcome PhotoFiles::SavePhoto2()
{
    const SaveOutcome outcome = saveThroughSystemDialog(false);
    if (outcome == SaveOutcome::Saved) {
        MainWindow::unload();
        frmLauncher::load().show();
    }
    return outcome;
}

PhotoFiles::SaveOutcome PhotoFiles::saveThroughSystemDialog(bool offerLastName)
{
    try {
        const QString myDocuments = GetSpecialFolderPath(kFolderMyDocuments);
        CMDLG2.CancelError = true;
        CMDLG2.DialogTitle = ReadLanguageText(QStringLiteral("Save"), QStringLiteral("Save"));
        CMDLG2.Filter = QString::fromLatin1(kSaveFilter);
        CMDLG2.FilterIndex = kSaveFilterJpeg;
        CMDLG2.Flags = CommonDialog::cdlOFNOverwritePrompt;
        w.holders.txtMyDox = readSetting(Setting::MyDocsValue, QString::fromLatin1(SettingDefault::FileDialogs::MyDocsValue));
        if (w.holders.txtMyDox == QLatin1String("0"))
            CMDLG2.InitDir = readSetting(Setting::WorkingDirectoryPath, myDocuments);
        else if (w.holders.txtMyDox == QLatin1String("1"))
            CMDLG2.InitDir = myDocuments;
        // Any other value leaves the folder of the last use.
        if (offerLastName)
            CMDLG2.FileName = appState().gDialogFileName;
        CMDLG2.ShowSave();
        picSaver.setPictureHandle(w.picCanvas->Picture());
        picSaver.SaveFile(CMDLG2.FileName);
        // Only a file really written counts as saved.
        appState().gPhotoModified = false;
        return SaveOutcome::Saved;
    } catch (const AppError& error) {
        if (error.number() == 0 || error.number() == ErrorNumber::CancelError)
            return SaveOutcome::Cancelled;
        MessageBox::showError(&w, error.description());
    } catch (const std::exception& error) {
        showTrappedError(&w, error);
    }
    return SaveOutcome::Failed;
}

// --- The own dialogs ---------------------------------------------------------------------------

void PhotoFiles::OpenMyLumeno()
{
    DialogRunner::runModal(new frmSimpleOpen(w, frmSimpleOpen::Use::Open));
}

void PhotoFiles::OpenMyLumeno2()
{
    DialogRunner::runModal(new frmSimpleOpen(w, frmSimpleOpen::Use::AfterSaveQuestion));
}

void PhotoFiles::SaveMyLumeno() { DialogRunner::runModal(new frmSimpleSave(w)); }

void PhotoFiles::SaveMyLumeno2()
{
    appState().gSavedPicture = w.picCanvas->Picture();
    // The dialog takes the picture before the main window goes: should building it fail,
    // the photo is still open in the main window.
    auto* exitSaveDialog = new frmSimpleSave2();
    // This area goes with the main window: nothing of it is used after this line.
    MainWindow::unload();
    DialogRunner::runModal(exitSaveDialog);
}

void PhotoFiles::SaveBeforeOpen() { DialogRunner::runModal(new frmSave2(w)); }

// --- The deferred save -------------------------------------------------------------------------

void PhotoFiles::tmrSavePhoto_Timer()
{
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
        picSaver.setPictureHandle(w.picCanvas->Picture());
        picSaver.SaveFile(path);
        appState().gPhotoModified = false;
    });
}

// --- The arrow tool's reset ----------------------------------------------------------------------

void PhotoFiles::resetTools()
{
    if (cmdTool1_Click)
        cmdTool1_Click();
    else
        resetToolsBuiltSoFar();
}

void PhotoFiles::resetToolsBuiltSoFar()
{
    AppState& g = appState();
    if (!g.gPhotoLoaded)
        return;
    // Each step on its own: one that fails does not keep the others from running.
    auto step = [](auto&& action) {
        try {
            action();
        } catch (...) {
        }
    };
    step([this] { w.toolPanels().ResetTools(); });
    step([this] {
        for (asxToolButton* button : w.toolButtons())
            if (button != w.cmdTool1)
                button->setEnabled(true);
    });
    g.gSelectActive = false;
    g.gFreeResizeMode = false;
    g.gFreeRotateMode = false;
    g.gColourPickMode = false;
    step([this] { w.photo().ColorPickerMode(); });
    step([this] {
        w.picCanvas->setMouseMode(0);
        w.picCanvas->SetSelection(0, 0, 0, 0);
        w.picCanvas->setSelectionShape(0);
        w.picCanvas->setMousePointer(ImageView::kDefaultPointer);
    });
    step([this] { w.settings().chkLMButtons(); });
    if (g.gPanelOpen)
        step([this] { w.toolPanels().HideBoxes(); });
    step([this] { w.picCanvas->setMousePointer(ImageView::kDefaultPointer); });
}
