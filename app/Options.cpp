/*
 * Links the main window to the options dialog. The constructor registers a host callback that
 * restarts the settings timer and routes canvas key-downs to the dialog, and the destructor clears
 * that host again.
 */
#include "app/Options.h"

#include "app/options/frmOptions.h"
#include "canvas/tools/CanvasTools.h"
#include "platform/image/view/ImageSurface.h"
#include "shell/AppState.h"
#include "shell/BusyGuard.h"

#include <QTimer>

Options::Options(const OptionsParts& parts, CanvasTools& tools) : m_parts(parts), m_tools(tools)
{
    // The window reads the settings from its timer, after the dialog's modal loop has ended.
    frmOptions::setHost({[this] { m_parts.tmrSettings->start(); }});
    // A canvas without a view gets no key-down connection.
    if (ImageView* canvas = m_parts.picCanvas->view())
        connect(canvas, &ImageView::KeyDown, this, &Options::picCanvas_KeyDown);
}

Options::~Options() { frmOptions::setHost({}); }

void Options::show()
{
    m_tools.cmdTool1_Click();
    if (appState().gSimpleMode)
        SimpleOption();
    else
        frmOptions::showOptions(m_parts.window);
}

void Options::SimpleOption() { frmOptions::SimpleOption(m_parts.window); }

void Options::picCanvas_KeyDown(int KeyCode, int Shift)
{
    // Keys pressed while busy are dropped and never reach the dialog.
    if (BusyGuard::isBusy())
        return;
    frmOptions::picCanvas_KeyDown(static_cast<qint16>(KeyCode), static_cast<qint16>(Shift), m_parts.window);
}
