#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class asxToolButton;
class DialogFrame;
class TitleStrip;

// What the program's two own save dialogs share: the user types a name and picks one of
// six file types, and the path is the photo folder, the name and the type's extension.
// "More..." gives way to the system save dialog. How each ends (OK, Cancel, More...) is
// its own: frmSimpleSave hands the path to the main window, frmSimpleSave2 saves the
// picture kept from the closed main window itself.
//
// Each showing is a fresh window, read afresh from the settings and the language file;
// OK, Cancel and More... close and destroy it.
class SimpleSaveDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTypeCount = 6;
    static constexpr int kJpegType = 1;
    // "JPEG Files (*.jpg)" and ".jpg" for index 1; empty outside 0 to 5.
    static QString typeItem(int index);
    static QString typeExtension(int index);

    void Form_Load();
    virtual void LoadMySettings();
    void LoadLanguage();

    void txtFile_Change();
    virtual void cmdOK_Click() = 0;
    virtual void cmdCancel_Click() = 0;
    virtual void cmdAdvCMDLG_Click() = 0;

    // The folder, "/", the name and the selected type's extension, always appended (the
    // name is taken as typed, dots and all). Empty when no type is selected.
    QString savePath() const;

    TitleStrip* picTBar = nullptr;
    QLabel* lblCaption = nullptr;
    QLabel* lblFile = nullptr;
    QLineEdit* txtFile = nullptr;
    QLabel* lblFileType = nullptr;
    QComboBox* cboFilter = nullptr;
    asxToolButton* cmdOK = nullptr;
    asxToolButton* cmdCancel = nullptr;
    asxToolButton* cmdAdvCMDLG = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* Line3 = nullptr;
    DialogFrame* frame = nullptr;

    // Hidden holders: the folder to save in, and [MyDocs] Value as read at load.
    QString txtPath;
    QString txtMyDox = QStringLiteral("1");

protected:
    // `animFrame`: the window class's own frame counter. The derived window calls
    // Form_Load once it is built.
    SimpleSaveDialog(QWidget* owner, const QString& windowName, qint16* animFrame);

    // Closes the window; it is destroyed at the next turn of the event loop.
    void unload();

    // The user's documents folder as looked up at load.
    QString myDocuments() const { return m_myDocuments; }

private:
    void buildControls();

    QString m_myDocuments;
};
