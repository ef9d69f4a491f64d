#include "canvas/ClipboardAndHistory.h"

#include "app/AppState.h"
#include "app/ErrorTrap.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"
#include "effects/Effects.h"
#include "platform/AppError.h"
#include "platform/Clipboard.h"
#include "platform/controls/asxToolbar.h"
#include "platform/image/ImageSurface.h"

#include <QTimer>

void ClipboardAndHistory::connectSignals()
{
    QObject::connect(w.tmrClipboard, &QTimer::timeout, &w, [this] { tmrClipboard_Timer(); });
}

bool ClipboardAndHistory::pastable(int formatSum)
{
    return formatSum == clipboard::kBitmap || formatSum == clipboard::kDeviceIndependentBitmap
        || formatSum == (clipboard::kBitmap | clipboard::kDeviceIndependentBitmap);
}

void ClipboardAndHistory::PerformUndo() { step(true); }

void ClipboardAndHistory::PerformRedo() { step(false); }

void ClipboardAndHistory::step(bool back)
{
    if (!appState().gPhotoLoaded)
        return;
    ImageSurface& canvas = *w.picCanvas;
    // A step that fails because the component has gone away is passed over and the next
    // runs; any other failure is reported and ends the undo.
    auto stepping = [](auto&& work) {
        try {
            work();
        } catch (const AppError& error) {
            if (error.number() != ErrorNumber::ObjectDisconnected)
                throw;
        }
    };
    trapErrors(&w, [&] {
        stepping([&] {
            if (back)
                canvas.Undo();
            else
                canvas.Redo();
        });
        // In free resize the handles go back to the rectangle the tool started with.
        if (appState().gFreeResizeMode)
            stepping([&] { canvas.SetSelection(w.mResizeRect[0], w.mResizeRect[1], w.mResizeRect[2], w.mResizeRect[3]); });
        stepping([&] { w.picThumb->setPicture(canvas.Picture()); });
        stepping([&] { w.effects().CreateDummyPicture(); });
        stepping([&] { w.photo().ResizePicCanvas(); });
        stepping([&] { canvas.Refresh(); });
        stepping([&] { w.photo().ShowPhotoSizeInStatusBar(); });
    });
}

int ClipboardAndHistory::clipboardFormatSum()
{
    int sum = 0; // a clipboard that cannot be read holds nothing to paste
    ignoreErrors([&sum] { sum = clipboard::formatSum(); });
    return sum;
}

void ClipboardAndHistory::CopyPhoto()
{
    ignoreErrors([] { clipboard::clear(); });
    ignoreErrors([this] { w.picCanvas->CopyToClipboard(); });
}

void ClipboardAndHistory::PastePhoto()
{
    if (pastable(clipboardFormatSum()))
        w.photo().SetupPastedPhoto();
}

void ClipboardAndHistory::tmrClipboard_Timer()
{
    w.Toolbar1->setButtonEnabled(MainWindow::kPasteButton, pastable(clipboardFormatSum()));
}
