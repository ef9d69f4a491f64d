#pragma once

#include "shell/CommandRights.h"

#include <QMetaObject>
#include <QString>

class CanvasTools;
class ClipboardAndHistory;
class CropTool;
class ColourFocusTool;
class Effects;
class Email;
class Help;
class KeyPreview;
class MainSettings;
class Options;
class PhotoFiles;
class Printing;
class RedEyeTool;
class Scanning;
class SlideShow;
class ToolPanels;
struct MainForm;

// The areas the main window's commands call.
struct MainCommandAreas {
    ToolPanels& panels;
    MainSettings& settings;
    PhotoFiles& files;
    ClipboardAndHistory& edits;
    CanvasTools& tools;
    CropTool& crop;
    RedEyeTool& redEye;
    ColourFocusTool& colourFocus;
    Effects& effects;
    Printing& printing;
    Scanning& scanning;
    Email& email;
    SlideShow& slideShow;
    Help& help;
    Options& options;
};

// The main window's own commands: its close and minimise buttons, its keyboard shortcuts,
// the main toolbar, the toolbar timer and the exit road.
class MainCommands {
public:
    // Connects the buttons, the toolbar, the toolbar timer and the key preview.
    MainCommands(MainForm& form, commandRights::Parts rights, const MainCommandAreas& areas);
    ~MainCommands();

    void cmdExit_Click();
    void cmdMin_Click();

    // A key released anywhere in the main window, before the focused control sees it:
    // the virtual-key code and the shift state (1 Shift, 2 Ctrl, 4 Alt, summed).
    void Form_KeyUp(int KeyCode, int Shift);

    void Toolbar1_ButtonClick(int index, const QString& key);
    void Toolbar1_BarClick();

    void tmrTBHandler_Timer();
    void EnableToolbars();
    void DisableToolbars();

    // Hides the floating toolbars and the two pagers that hold the others.
    void HideFloatingToolbars();

    // The way out: tools and panels closed, then "Save Changes?" for a changed photo,
    // else "Exit ?". Also what the window manager's close button and Alt+F4 do. Asked while
    // work holds the program, it waits: the toolbar timer takes it once the work is done.
    void ExitApp();

private:
    bool textInputHasFocus() const;
    // Greys the bars while work holds the program or its progress shows, else brings them back.
    void followWork();
    // The way out asked for while work held the program, taken now that it may be.
    void leaveIfAskedDuringWork();
    void emailPhoto();

    MainForm& w;
    commandRights::Parts m_rights;
    MainCommandAreas m_areas;
    KeyPreview* m_keyPreview = nullptr; // owned by the window
    bool m_exiting = false;             // the exit road's question is open
    // Ended with these commands, not with the window: a guard may end while the window,
    // which owns them, is still being taken down.
    QMetaObject::Connection m_workEnded;
};
