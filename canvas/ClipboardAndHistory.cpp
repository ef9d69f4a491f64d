#include "canvas/ClipboardAndHistory.h"

#include "canvas/PhotoDocument.h"
#include "platform/AppError.h"
#include "platform/Clipboard.h"
#include "platform/controls/asxToolbar.h"
#include "platform/image/ImageSurface.h"
#include "shell/AppState.h"
#include "shell/BusyGuard.h"
#include "shell/ErrorTrap.h"
#include "shell/MainForm.h"

#include <QTimer>

ClipboardAndHistory::ClipboardAndHistory(MainForm& form, PhotoDocument& photo) : w(form), m_photo(photo)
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
    if (!appState().gPhotoLoaded || BusyGuard::isBusy())
        return;
    ImageSurface& canvas = *w.picCanvas;
    // A step that fails because the component has gone away is passed over and the next
    // runs; any other failure is reported and ends the undo.
    trapErrors(&w, [&] {
        runEachStep({ErrorNumber::ObjectDisconnected}, {
            [&] {
                if (back)
                    canvas.Undo();
                else
                    canvas.Redo();
            },
            // In free resize the handles go back to the rectangle the tool started with.
            [&] {
                if (appState().gFreeResizeMode)
                    canvas.SetSelection(w.mResizeRect[0], w.mResizeRect[1], w.mResizeRect[2], w.mResizeRect[3]);
            },
            [&] { w.picThumb->setPicture(canvas.Picture()); },
            [&] { m_photo.announcePictureChanged(); },
            [&] { m_photo.ResizePicCanvas(); },
            [&] { canvas.Refresh(); },
            [&] { m_photo.ShowPhotoSizeInStatusBar(); },
        });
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
    if (BusyGuard::isBusy())
        return;
    if (pastable(clipboardFormatSum()))
        m_photo.SetupPastedPhoto();
}

void ClipboardAndHistory::tmrClipboard_Timer()
{
    w.Toolbar1->setButtonEnabled(MainForm::kPasteButton, pastable(clipboardFormatSum()));
}
