#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class asxToolButton;
class DialogFrame;
class TitleStrip;

// What the program's own open and save dialogs share: the title strip showing the title
// and the folder the dialog works in, the name box, OK (enabled only with a name), Cancel,
// "More..." (which gives way to the system dialog), the three dividing lines, and the
// start folder as [MyDocs] chooses it. Each dialog builds and places its controls itself.
//
// Each showing is a fresh window, read afresh from the settings and the language file;
// OK, Cancel and More... close and destroy it.
class OwnFileDialog : public QWidget {
    Q_OBJECT
public:
    void txtFile_Change();

    TitleStrip* picTBar = nullptr;
    QLabel* lblCaption = nullptr;
    QLineEdit* txtFile = nullptr;
    asxToolButton* cmdOK = nullptr;
    asxToolButton* cmdCancel = nullptr;
    asxToolButton* cmdAdvCMDLG = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* Line3 = nullptr;
    DialogFrame* frame = nullptr;

    // Hidden holders: the folder the dialog works in, and [MyDocs] Value as read at load.
    QString txtPath;
    QString txtMyDox = QStringLiteral("1");

protected:
    OwnFileDialog(QWidget* owner, const QString& windowName);

    // Once the dialog has built its controls: the shared frame, with the window class's
    // own faces counter.
    void attachFrame(qint16* animFrame);

    // Reads [MyDocs] Value into txtMyDox and returns the folder it chooses: the working
    // folder ([Working Directory] Path) for "0", `documents` for any other value and when
    // no working folder is set. An unknown value used to leave the folder empty and hand
    // back a path at the root of the file system.
    QString startFolder(const QString& documents);

    // The title strip (and the window's title) show `title` and the folder, "Open - /home/ann".
    void showFolderInTitle(const QString& title);

    // `name` in the folder txtPath, with one separator between them, also after a folder
    // that ends in one (the root).
    QString pathInFolder(const QString& name) const;

    // Closes the window; it is destroyed at the next turn of the event loop.
    void unload();
};
