/*
 * Supplies the shared parts of the own open and save dialogs: a window destroyed on close and a
 * DialogFrame attached after the derived dialog builds its controls. It also gives helpers that
 * choose the start folder, show that folder in the title and join it with a name.
 */
#include "canvas/files/OwnFileDialog.h"

#include "platform/controls/asxToolButton.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/ControlNames.h"
#include "shell/DialogFrame.h"
#include "shell/Settings.h"
#include "shell/TitleStrip.h"

#include <QLabel>
#include <QLineEdit>

OwnFileDialog::OwnFileDialog(QWidget* owner, const QString& windowName) : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(windowName);
}

void OwnFileDialog::attachFrame(qint16* animFrame)
{
    // The names and the frame use the controls the derived dialog has already created, so this
    // must come after they are built.
    nameControls({{lblCaption, "lblCaption"},
                  {txtFile, "txtFile"},
                  {cmdOK, "cmdOK"},
                  {cmdCancel, "cmdCancel"},
                  {cmdAdvCMDLG, "cmdAdvCMDLG"}});
    frame = new DialogFrame(this, dialogFrameTraits(objectName()), {picTBar, lblCaption, cmdOK, cmdCancel, animFrame});
}

void OwnFileDialog::txtFile_Change() { cmdOK->setEnabled(!txtFile->text().isEmpty()); }

QString OwnFileDialog::startFolder(const QString& documents)
{
    txtMyDox = readSetting(Setting::MyDocsValue, QString::fromLatin1(SettingDefault::FileDialogs::MyDocsValue));
    QString folder = documents;
    if (txtMyDox == QLatin1String("0"))
        folder = readSetting(Setting::WorkingDirectoryPath, documents);
    return folder.isEmpty() ? documents : folder;
}

void OwnFileDialog::showFolderInTitle(const QString& title)
{
    lblCaption->setText(captionText(title) + QStringLiteral(" - ") + txtPath);
    setWindowTitle(lblCaption->text());
}

QString OwnFileDialog::pathInFolder(const QString& name) const
{
    // For example, "/home/u" and "a.jpg" give "/home/u/a.jpg", and "/" gives "/a.jpg".
    return txtPath.endsWith(QLatin1Char('/')) ? txtPath + name : txtPath + QLatin1Char('/') + name;
}

void OwnFileDialog::unload() { frame->closeWindow(); }
