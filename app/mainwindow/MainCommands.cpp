#include "app/mainwindow/MainCommands.h"

#include "app/Options.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/ExitQuestion.h"
#include "canvas/tools/CanvasTools.h"
#include "canvas/tools/ColourFocusTool.h"
#include "canvas/tools/RedEyeTool.h"
#include "effects/Effects.h"
#include "output/Email.h"
#include "output/help/Help.h"
#include "output/Printing.h"
#include "output/Scanning.h"
#include "output/slideshow/SlideShow.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/view/ImageSurface.h"
#include "shell/PanelFlags.h"
#include "shell/BusyGuard.h"
#include "shell/CommandRights.h"
#include "shell/ErrorTrap.h"
#include "shell/KeyPreview.h"
#include "shell/MainForm.h"
#include "shell/MainSettings.h"
#include "shell/panels/ProgressPanel.h"
#include "shell/StoppableRead.h"
#include "shell/ToolPanels.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// Calls `shown` as the watched widget shows, before anything is painted.
class WhenShown : public QObject {
public:
    WhenShown(QObject* owner, std::function<void()> shown) : QObject(owner), m_shown(std::move(shown)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_shown();
        return false;
    }

private:
    std::function<void()> m_shown;
};

} // namespace

MainCommands::MainCommands(MainForm& form, commandRights::Parts rights, const MainCommandAreas& areas)
    : w(form), m_rights(rights), m_areas(areas)
{
    QObject::connect(w.cmdExit, &asxToolButton::Click, &w, [this] { cmdExit_Click(); });
    QObject::connect(w.cmdMin, &asxToolButton::Click, &w, [this] { cmdMin_Click(); });
    QObject::connect(w.Toolbar1, &asxToolbar::ButtonClick, &w,
                     [this](int index, const QString& key) { Toolbar1_ButtonClick(index, key); });
    QObject::connect(w.Toolbar1, &asxToolbar::BarClick, &w, [this] { Toolbar1_BarClick(); });
    QObject::connect(w.tmrTBHandler, &QTimer::timeout, &w, [this] { tmrTBHandler_Timer(); });
    // The timer greys the bars while the progress panel shows; greyed with the panel, they
    // never look alive for a tick while long work has begun.
    w.pnlProgress->installEventFilter(new WhenShown(&w, [this] { DisableToolbars(); }));
    // ...and alive again the moment the work ends: a child clicks as soon as the result
    // shows, and a greyed bar would drop that click until the next tick.
    m_workEnded = QObject::connect(&BusyWork::notifier(), &BusyWork::ended, &w, [this] { followWork(); });
    m_keyPreview = new KeyPreview(&w, [this](int keyCode, int shift) { Form_KeyUp(keyCode, shift); });
}

MainCommands::~MainCommands() { QObject::disconnect(m_workEnded); }

void MainCommands::cmdExit_Click() { ExitApp(); }

void MainCommands::cmdMin_Click()
{
    // Keeps a maximised window maximised for when it comes back.
    w.showMinimized();
}

void MainCommands::Toolbar1_BarClick()
{
    if (BusyGuard::isBusy())
        return;
    HideFloatingToolbars();
    m_areas.panels.ResetTools();
}

void MainCommands::Toolbar1_ButtonClick(int, const QString& key)
{
    using commandRights::Command;
    const struct {
        const char* key;
        Command command;
    } buttons[] = {{"keyUndo", Command::Undo},   {"keyRedo", Command::Redo},   {"keyCopy", Command::Copy},
                   {"keyPaste", Command::Paste}, {"keyEmail", Command::Email}, {"keySlideShow", Command::SlideShow},
                   {"keyHelp", Command::Help},   {"keyIdeas", Command::Ideas}};
    const auto button = std::find_if(std::begin(buttons), std::end(buttons),
                                     [&key](const auto& b) { return key == QLatin1String(b.key); });
    if (button == std::end(buttons)) {
        if (!BusyGuard::isBusy())
            HideFloatingToolbars();
        return;
    }
    // A command that may not act now does nothing at all: the floating toolbars stay as
    // they are (the e-mail button without a photo, as the table says).
    if (!commandRights::mayActNow(m_rights, button->command))
        return;
    ClipboardAndHistory& edits = m_areas.edits;
    switch (button->command) {
    case Command::Undo:
        edits.PerformUndo();
        break;
    case Command::Redo:
        edits.PerformRedo();
        break;
    case Command::Copy:
        edits.CopyPhoto();
        break;
    case Command::Paste:
        edits.PastePhoto();
        break;
    case Command::Email:
        emailPhoto();
        break;
    case Command::SlideShow:
        if (panelFlags().gPanelOpen)
            m_areas.panels.HideBoxes();
        m_areas.slideShow.StartSlideShow();
        break;
    case Command::Help:
        m_areas.help.LoadHelp();
        break;
    case Command::Ideas:
        m_areas.help.ShowIdeas();
        break;
    default:
        break;
    }
    HideFloatingToolbars();
}

void MainCommands::emailPhoto()
{
    if (panelFlags().gPanelOpen)
        m_areas.panels.HideBoxes();
    const bool copyWritten = trapErrors(&w, [this] { m_areas.email.writeCopy(*w.picCanvas, *w.picEmail); });
    // A copy that could not be written must not be offered for sending: the e-mail would
    // go without its photo, or with an older one.
    if (copyWritten)
        m_areas.email.send();
}

void MainCommands::leaveIfAskedDuringWork()
{
    // Once the work is done and no window of the program waits for an answer (what the
    // work showed last, or a window it brought back, which then takes the ask back): the
    // close goes the way every close goes.
    if (!w.mLeaveAskedDuringWork || BusyGuard::isBusy() || QApplication::activeModalWidget())
        return;
    w.mLeaveAskedDuringWork = false;
    // From the event loop, not from inside this tick: the timer does not tick again while
    // its own handler waits for the answer, and the bars must go on following the work.
    QMetaObject::invokeMethod(
        &w, [window = &w] { window->close(); }, Qt::QueuedConnection);
}

void MainCommands::HideFloatingToolbars() { m_areas.panels.HideFloatingToolbars(); }

void MainCommands::tmrTBHandler_Timer()
{
    // Ten times a second, for as long as the window is loaded: everything here answers
    // from what events keep current (the printer list read in the background, the settings
    // file as the file system reports its changes), and a control set again as it was
    // draws nothing: an idle window asks nothing of the X server or the disk.
    followWork();
    m_areas.settings.chkLMButtons(ini::Freshness::Notified);
    leaveIfAskedDuringWork();
}

void MainCommands::followWork()
{
    // Enabling also brings the printer list up to date.
    if (w.pnlProgress->isVisible() || BusyGuard::isBusy())
        DisableToolbars();
    else
        EnableToolbars();
}

void MainCommands::EnableToolbars()
{
    w.SidePanel1->setEnabled(true);
    w.Toolbar1->setEnabled(true);
    // Set once the printers are known: enabled first and greyed again without printers, the
    // button would be drawn twice on every tick. Open, Save and Print are lit by the same
    // rule their keys follow: a tool that greyed them keeps them grey, Save and Print wait
    // for a photo, Print for a printer.
    m_areas.printing.GetPrinters(ini::Freshness::Notified);
    commandRights::showOnButtons(m_rights);
}

void MainCommands::DisableToolbars()
{
    w.SidePanel1->setEnabled(false);
    w.Toolbar1->setEnabled(false);
    w.cmdPrint->setEnabled(false);
}

void MainCommands::ExitApp()
{
    // Work under way (an e-mail going out, a photo being saved or printed): the way out
    // waits for it, whichever road asked, and is taken once it is done. A photo being
    // read or pasted is not waited for to its end: its read stops, and the way out comes
    // as it does.
    if (commandRights::refusal(m_rights, commandRights::Command::Leave) == commandRights::Refusal::WorkRunning) {
        w.mLeaveAskedDuringWork = true;
        StoppableRead::stopReadUnderWay();
        return;
    }
    // A second close request while the question is open (the close button and Alt+F4
    // both reach here) must not stack a second question.
    if (m_exiting)
        return;
    w.mLeaveAskedDuringWork = false;
    m_exiting = true;
    const QPointer<MainForm> window(&w);
    HideFloatingToolbars();
    m_areas.panels.ResetTools();
    // The open tool panels close as their own close buttons would, in this order.
    m_areas.effects.cmdpnlSFXExit_Click();
    m_areas.redEye.cmdExitPnlRedEye_Click();
    m_areas.effects.cmdExitColMgr_Click();
    m_areas.colourFocus.cmdExitBrio_Click();
    m_areas.scanning.cmdPnlScanExit_Click();
    showExitQuestion(m_areas.files);
    // The answer may have closed the main window, and this with it.
    if (window)
        m_exiting = false;
}
