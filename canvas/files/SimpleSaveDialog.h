#pragma once

#include "canvas/files/OwnFileDialog.h"

class QComboBox;

// What the program's two own save dialogs share: the user types a name and picks one of
// six file types, and the path is the photo folder, the name and the type's extension.
// How each ends (OK, Cancel, More...) is its own: frmSimpleSave hands the path to the
// main window, frmSimpleSave2 saves the picture kept from the closed main window itself.
class SimpleSaveDialog : public OwnFileDialog {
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

    virtual void cmdOK_Click() = 0;
    virtual void cmdCancel_Click() = 0;
    virtual void cmdAdvCMDLG_Click() = 0;

    // The folder, "/", the name and the selected type's extension, unless the name typed
    // ends with it already (saveNameCheck::fileName). Empty when no type is selected.
    QString savePath() const;
    // False, after telling the user what is wrong with it, for a name that would not make
    // a file the open dialog lists in the folder shown.
    bool nameIsUsable();

    QLabel* lblFile = nullptr;
    QLabel* lblFileType = nullptr;
    QComboBox* cboFilter = nullptr;

protected:
    // `animFrame`: the window class's own frame counter. The derived window calls
    // Form_Load once it is built.
    SimpleSaveDialog(QWidget* owner, const QString& windowName, qint16* animFrame);

private:
    void buildControls();
};
