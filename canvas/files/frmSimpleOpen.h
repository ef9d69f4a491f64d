#pragma once

#include "canvas/files/OwnFileDialog.h"

#include <QPointer>

#include <array>

class FileListBox;
class QKeyEvent;
class PhotoDocument;
class PhotoFiles;

// The program's own open dialog: the photos of one folder (the user's photo folder or one
// of the five sample folders beside the program), a name chosen from the list, and the
// path handed back to the main window, which loads it once this dialog has closed.
// "More..." gives way to the system open dialog. The photo is read from the moment it is
// chosen (a click on its row, or the keys), so that it is ready, or nearly, when OK hands
// it back; a showing that ends without OK drops what it read.
//
// One class serves as both windows of the program: frmSimpleOpen for the Open command and
// frmSimpleOpen2 after the "Save Changes?" question. Each showing is a fresh window; OK,
// Cancel and More... close and destroy it.
class frmSimpleOpen : public OwnFileDialog {
    Q_OBJECT
public:
    enum class Use { Open, AfterSaveQuestion };

    // The files the list offers.
    static constexpr const char* kPattern = "*.jpg;*.jpeg;*.jpe;*.bmp;*.gif;*.png;*.tif;*.tiff";
    static constexpr int kSampleFolderCount = 5;
    // Under the installation folder, for cmdGrp1 to cmdGrp5.
    static QString sampleFolder(int button);

    // Shown over the window of `files`.
    frmSimpleOpen(PhotoFiles& files, PhotoDocument& photo, Use use);
    ~frmSimpleOpen() override;

    // "frmSimpleOpen" or "frmSimpleOpen2".
    QString windowName() const { return windowNameFor(m_use); }

    void Form_Load();
    void LoadMySettings();
    void LoadLanguage();

    // 1 to 5: the list shows that sample folder, and the title line names it.
    void cmdGrp_Click(int button);
    void cmdGrp1_Click() { cmdGrp_Click(1); }
    void cmdGrp2_Click() { cmdGrp_Click(2); }
    void cmdGrp3_Click() { cmdGrp_Click(3); }
    void cmdGrp4_Click() { cmdGrp_Click(4); }
    void cmdGrp5_Click() { cmdGrp_Click(5); }
    void File1_Click();
    void File1_DblClick();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdAdvCMDLG_Click();

    QLabel* lblFileList = nullptr;
    std::array<asxToolButton*, kSampleFolderCount> cmdGrp{};
    FileListBox* File1 = nullptr;
    QLabel* lblSelectedFile = nullptr;

    // The frame counters of the two windows.
    static inline qint16 mAnimFrame = 0;
    static inline qint16 mAnimFrame2 = 0;

protected:
    // Enter opens the chosen file as OK does: the list and the name box pass it on here.
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QString windowNameFor(Use use);
    static QString titleText();
    void buildControls();
    // The path OK would hand back is read from now on.
    void readChosenAhead();
    void dropReadAhead();

    PhotoFiles& m_files;
    QPointer<PhotoDocument> m_photo; // may go before this window, which the main window owns
    Use m_use;
    QString m_readAhead; // the path this showing has read ahead
    bool m_handedBack = false;
};
