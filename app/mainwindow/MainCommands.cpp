#include "app/mainwindow/MainCommands.h"

#include "app/AppState.h"
#include "app/ErrorTrap.h"
#include "app/KeyPreview.h"
#include "app/mainwindow/MainSettings.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/ToolPanels.h"
#include "app/mainwindow/panels/ProgressPanel.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/ExitQuestion.h"
#include "output/EmailCopy.h"
#include "output/Printing.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/image/ImageSurface.h"

#include <QPointer>
#include <QTimer>

MainCommands::MainCommands(MainWindow& window) : w(window) {}

MainCommands::~MainCommands() = default;

void MainCommands::connectSignals()
{
    QObject::connect(w.cmdExit, &asxToolButton::Click, &w, [this] { cmdExit_Click(); });
    QObject::connect(w.cmdMin, &asxToolButton::Click, &w, [this] { cmdMin_Click(); });
    QObject::connect(w.Toolbar1, &asxToolbar::ButtonClick, &w,
                     [this](int index, const QString& key) { Toolbar1_ButtonClick(index, key); });
    QObject::connect(w.Toolbar1, &asxToolbar::BarClick, &w, [this] { Toolbar1_BarClick(); });
    QObject::connect(w.tmrTBHandler, &QTimer::timeout, &w, [this] { tmrTBHandler_Timer(); });
    m_keyPreview = new KeyPreview(&w, [this](int keyCode, int shift) { Form_KeyUp(keyCode, shift); });
}

void MainCommands::run(const MainCommandHooks::Hook& hook)
{
    if (hook)
        hook();
}

void MainCommands::cmdExit_Click() { ExitApp(); }

void MainCommands::cmdMin_Click()
{
    // Keeps a maximised window maximised for when it comes back.
    w.showMinimized();
}

void MainCommands::Toolbar1_BarClick()
{
    HideFloatingToolbars();
    w.toolPanels().ResetTools();
}

void MainCommands::Toolbar1_ButtonClick(int, const QString& key)
{
    ClipboardAndHistory& edits = w.clipboardAndHistory();
    if (key == QLatin1String("keyUndo")) {
        edits.PerformUndo();
    } else if (key == QLatin1String("keyRedo")) {
        edits.PerformRedo();
    } else if (key == QLatin1String("keyCopy")) {
        edits.CopyPhoto();
    } else if (key == QLatin1String("keyPaste")) {
        edits.PastePhoto();
    } else if (key == QLatin1String("keyEmail")) {
        // Without a photo there is nothing to send: the button does nothing at all, and
        // the floating toolbars stay as they are.
        if (!appState().gPhotoLoaded)
            return;
        emailPhoto();
    } else if (key == QLatin1String("keySlideShow")) {
        if (appState().gPanelOpen)
            w.toolPanels().HideBoxes();
        run(hooks.startSlideShow);
    } else if (key == QLatin1String("keyHelp")) {
        run(hooks.loadHelp);
    } else if (key == QLatin1String("keyIdeas")) {
        run(hooks.showIdeas);
    }
    HideFloatingToolbars();
}

void MainCommands::emailPhoto()
{
    if (appState().gPanelOpen)
        w.toolPanels().HideBoxes();
    const bool copyWritten = trapErrors(&w, [this] {
        appState().gTempDir = EmailCopy::GetTempDir();
        EmailCopy::write(*w.picCanvas, *w.picEmail, appState().gTempDir);
    });
    // A copy that could not be written must not be offered for sending: the e-mail would
    // go without its photo, or with an older one.
    if (copyWritten)
        run(hooks.showEmailDialog);
}

void MainCommands::HideFloatingToolbars()
{
    for (QWidget* bar : {static_cast<QWidget*>(w.FT1), static_cast<QWidget*>(w.FT2),
                         static_cast<QWidget*>(w.FT3), static_cast<QWidget*>(w.FT6),
                         static_cast<QWidget*>(w.hPager1), static_cast<QWidget*>(w.hPager2)})
        bar->setVisible(false);
}

void MainCommands::tmrTBHandler_Timer()
{
    if (w.pnlProgress->isVisible()) {
        DisableToolbars();
        w.settings().chkLMButtons();
    } else {
        EnableToolbars();
        w.printing().GetPrinters();
        w.settings().chkLMButtons();
    }
}

void MainCommands::EnableToolbars()
{
    w.SidePanel1->setEnabled(true);
    w.Toolbar1->setEnabled(true);
    w.cmdPrint->setEnabled(true);
    w.printing().GetPrinters();
}

void MainCommands::DisableToolbars()
{
    w.SidePanel1->setEnabled(false);
    w.Toolbar1->setEnabled(false);
    w.cmdPrint->setEnabled(false);
}

void MainCommands::ExitApp()
{
    // A second close request while the question is open (the close button and Alt+F4
    // both reach here) must not stack a second question.
    if (m_exiting)
        return;
    m_exiting = true;
    const QPointer<MainWindow> window(&w);
    HideFloatingToolbars();
    w.toolPanels().ResetTools();
    run(hooks.cmdpnlSFXExit_Click);
    run(hooks.cmdExitPnlRedEye_Click);
    run(hooks.cmdExitColMgr_Click);
    run(hooks.cmdExitBrio_Click);
    run(hooks.cmdPnlScanExit_Click);
    showExitQuestion();
    // The answer may have closed the main window, and this with it.
    if (window)
        m_exiting = false;
}
