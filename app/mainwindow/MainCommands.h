#pragma once

#include <QString>

#include <functional>
#include <memory>

class KeyPreview;
class MainWindow;

// What other parts of the program do for the main window's keys and toolbar buttons, set
// by the area that builds each part. An empty hook does nothing.
struct MainCommandHooks {
    using Hook = std::function<void()>;

    Hook openOptions;      // Ctrl+Shift+O: the arrow tool's reset, then the options
    Hook printPhotos;      // Ctrl+P: the print confirmation, in either mode
    Hook deleteSelection;  // Ctrl+Delete with a closed cut-out: delete inside it
    Hook inverseDelete;    // Delete with a closed cut-out: delete around it
    Hook loadHelp;         // F1 and the Help button
    Hook showIdeas;        // the Ideas button
    Hook startSlideShow;   // the Slideshow button: pick a folder, then the slide show
    Hook showEmailDialog;  // the E-mail button, once the photo's copy is written

    // The exit road closes five tool panels as their own close buttons would, in this
    // order: effect settings, red eye, resize and adjust, colour focus, scan.
    Hook cmdpnlSFXExit_Click;
    Hook cmdExitPnlRedEye_Click;
    Hook cmdExitColMgr_Click;
    Hook cmdExitBrio_Click;
    Hook cmdPnlScanExit_Click;
};

// The main window's own commands: its close and minimise buttons, its keyboard shortcuts,
// the main toolbar, the toolbar timer and the exit road.
class MainCommands {
public:
    explicit MainCommands(MainWindow& window);
    ~MainCommands();

    // Connects the buttons, the toolbar, the toolbar timer and the key preview; once,
    // after the window has built its controls and timers.
    void connectSignals();

    MainCommandHooks hooks;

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
    // else "Exit ?". Also what the window manager's close button and Alt+F4 do.
    void ExitApp();

private:
    static void run(const MainCommandHooks::Hook& hook);
    bool textInputHasFocus() const;
    void emailPhoto();

    MainWindow& w;
    KeyPreview* m_keyPreview = nullptr; // owned by the window
    bool m_exiting = false;             // the exit road's question is open
};
