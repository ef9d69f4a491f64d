#include "canvas/frmSimpleSave.h"

#include "app/AppState.h"
#include "app/ErrorTrap.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoFiles.h"

#include <QLineEdit>
#include <QTimer>

frmSimpleSave::frmSimpleSave(MainWindow& owner)
    : SimpleSaveDialog(&owner, QStringLiteral("frmSimpleSave"), &mAnimFrame), w(owner)
{
    Form_Load();
}

void frmSimpleSave::cmdOK_Click()
{
    trapErrors(this, [this] {
        const QString path = savePath();
        if (path.isEmpty() || txtFile->text().isEmpty())
            return; // no type or no name: nothing to hand back
        w.holders.txtSimpleSavePath = path;
        w.tmrSavePhoto->start();
        unload();
    });
}

void frmSimpleSave::cmdCancel_Click() { unload(); }

void frmSimpleSave::cmdAdvCMDLG_Click()
{
    appState().gDialogFileName = txtFile->text();
    unload();
    w.files().SavePhoto();
}
