#include "canvas/frmSimpleSave.h"

#include "app/AppState.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoFiles.h"
#include "platform/AppError.h"
#include "platform/MessageBox.h"

#include <QLineEdit>
#include <QTimer>

frmSimpleSave::frmSimpleSave(MainWindow& owner)
    : SimpleSaveDialog(&owner, QStringLiteral("frmSimpleSave"), &mAnimFrame), w(owner)
{
    Form_Load();
}

void frmSimpleSave::cmdOK_Click()
{
    try {
        const QString path = savePath();
        if (path.isEmpty() || txtFile->text().isEmpty())
            return; // no type or no name: nothing to hand back
        w.holders.txtSimpleSavePath = path;
        w.tmrSavePhoto->start();
        unload();
    } catch (const AppError& error) {
        MessageBox::showError(this, error.description());
    } catch (const std::exception& error) {
        MessageBox::showError(this, QString::fromLocal8Bit(error.what()));
    }
}

void frmSimpleSave::cmdCancel_Click() { unload(); }

void frmSimpleSave::cmdAdvCMDLG_Click()
{
    appState().gDialogFileName = txtFile->text();
    unload();
    w.files().SavePhoto();
}
