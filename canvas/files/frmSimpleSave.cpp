/*
 * The own save dialog of the main window, reached through PhotoFiles. OK checks for a type and a
 * usable name, stores the path in the holders and starts the save timer, so the photo is written
 * only after this dialog has unloaded; Cancel only closes it; More... passes the typed name on and
 * runs the main window's system save dialog.
 */
#include "canvas/files/frmSimpleSave.h"

#include "canvas/files/FileFlags.h"
#include "canvas/files/PhotoFiles.h"
#include "shell/ErrorTrap.h"
#include "shell/SettingsHolders.h"

#include <QLineEdit>
#include <QTimer>

frmSimpleSave::frmSimpleSave(PhotoFiles& files)
    : SimpleSaveDialog(files.parts().window, QStringLiteral("frmSimpleSave"), &mAnimFrame), m_files(files)
{
    Form_Load();
}

void frmSimpleSave::cmdOK_Click()
{
    trapErrors(this, [this] {
        const QString path = savePath();
        // Returning here leaves the dialog open, so the user can correct the name.
        if (path.isEmpty() || txtFile->text().isEmpty() || !nameIsUsable())
            return; // no type or no name: nothing to hand back
        m_files.parts().holders->txtSimpleSavePath = path;
        m_files.parts().tmrSavePhoto->start();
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
