#include "app/Options.h"

#include "app/options/frmOptions.h"
#include "canvas/tools/CanvasTools.h"
#include "platform/image/view/ImageSurface.h"
#include "shell/AppState.h"
#include "shell/BusyGuard.h"
#include "shell/MainForm.h"

#include <QTimer>

Options::Options(MainForm& form, CanvasTools& tools) : w(form), m_tools(tools)
{
    // The window reads the settings from its timer, after the dialog's modal loop has ended.
    frmOptions::setHost({[this] { w.tmrSettings->start(); }});
    if (ImageView* canvas = w.picCanvas->view())
        connect(canvas, &ImageView::KeyDown, this, &Options::picCanvas_KeyDown);
}

Options::~Options() { frmOptions::setHost({}); }

void Options::show()
{
    m_tools.cmdTool1_Click();
    if (appState().gSimpleMode)
        SimpleOption();
    else
        frmOptions::showOptions(&w);
}

void Options::SimpleOption() { frmOptions::SimpleOption(&w); }

void Options::picCanvas_KeyDown(int KeyCode, int Shift)
{
    if (BusyGuard::isBusy())
        return;
    frmOptions::picCanvas_KeyDown(static_cast<qint16>(KeyCode), static_cast<qint16>(Shift), &w);
}
