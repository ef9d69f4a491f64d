/*
 * The main window's own save dialog, reached through its MainForm reference. OK checks for a type
 * and a usable name, stores the path in w's holders and starts w's save timer, which writes once
 * this dialog has unloaded; Cancel only closes it; More... passes the name on and runs PhotoFiles'
 * system save.
 */
#include "canvas/frmSimpleSave.h"

#include "canvas/PhotoFiles.h"
#include "canvas/FileFlags.h"
#include "shell/ErrorTrap.h"
#include "shell/MainForm.h"

#include <QLineEdit>
#include <QTimer>

frmSimpleSave::frmSimpleSave(MainForm& owner, PhotoFiles& files)
    : SimpleSaveDialog(&owner, QStringLiteral("frmSimpleSave"), &mAnimFrame), w(owner), m_files(files)
{
    Form_Load();
}

void frmSimpleSave::cmdOK_Click()
{
    trapErrors(this, [this] {
        const QString path = savePath();
        // Returning here leaves the dialog up to correct.
        if (path.isEmpty() || txtFile->text().isEmpty() || !nameIsUsable())
            return; // no type or no name: nothing to hand back
        w.holders.txtSimpleSavePath = path;
        w.tmrSavePhoto->start();
        unload();
    });
}

void frmSimpleSave::cmdCancel_Click() { unload(); }

void frmSimpleSave::cmdAdvCMDLG_Click()
{
    ownFileFlags().gDialogFileName = txtFile->text();
    unload();
    m_files.SavePhoto();
}
