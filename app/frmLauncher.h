#pragma once

#include "shell/LoadedWindow.h"

#include <QWidget>

class QLabel;
class asxLineHeaderEx;
class asxPanel;
class asxToolButton;
class TitleStrip;
class DialogFrame;
class KeyPreview;

// The launcher: Simple Mode, Advanced Mode, Help and Exit. It stays loaded, hidden, while
// the main window is open, and comes back when the main window closes.
class frmLauncher : public QWidget, public LoadedWindow<frmLauncher> {
    Q_OBJECT
public:
    frmLauncher();

    void Form_Load();
    void LoadLanguage();
    void SetupSimpleMode();

    void Form_KeyUp(int KeyCode, int Shift);
    void cmdSimpleMode_Click();
    void cmdAdvMode_Click();
    void cmdVideos_Click();
    void cmdExit_Click();

    TitleStrip* picTBar = nullptr;
    QLabel* lblTitle = nullptr;
    asxToolButton* cmdExit = nullptr;
    asxPanel* pnlLauncher = nullptr;
    asxToolButton* cmdSimpleMode = nullptr;
    asxToolButton* cmdAdvMode = nullptr;
    asxToolButton* cmdVideos = nullptr;
    asxLineHeaderEx* HR1 = nullptr;
    QLabel* picLogo = nullptr;
    DialogFrame* frame = nullptr;

private:
    void hoverColours(asxToolButton* button);
};
