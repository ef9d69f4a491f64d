#include "canvas/ClipboardAndHistory.h"

#include "canvas/PhotoDocument.h"
#include "platform/AppError.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/BusyGuard.h"
#include "shell/ErrorTrap.h"

#include <QTimer>

ClipboardAndHistory::ClipboardAndHistory(const ClipboardParts& parts, PhotoDocument& photo) : m_parts(parts), m_photo(photo)
{
    QObject::connect(m_parts.tmrClipboard, &QTimer::timeout, m_parts.window, [this] { tmrClipboard_Timer(); });
}

void ClipboardAndHistory::PerformUndo()
{
    actOrWaitForWork(commandRights::Command::Undo, [this] { step(true); });
}

void ClipboardAndHistory::PerformRedo()
{
    actOrWaitForWork(commandRights::Command::Redo, [this] { step(false); });
}

void ClipboardAndHistory::actOrWaitForWork(commandRights::Command command, const std::function<void()>& act)
{
    // Dropped, the change would be lost without a word; done now, it would land in the
    // middle of the work and be overwritten by its result, or overtake changes still
    // waiting for it. The queue runs it at once when nothing works or waits.
    m_photo.submitChange([this, command, act] {
        if (commandRights::mayActNow(m_parts.rights, command))
            act();
    });
}

void ClipboardAndHistory::step(bool back)
{
    ImageSurface& canvas = *m_parts.picCanvas;
    const std::array<qint32, 4>& resizeRect = *m_parts.mResizeRect;
    const qint64 shownBefore = canvas.Picture().cacheKey();
    // A step that fails because the component has gone away is passed over and the next
    // runs; any other failure is reported and ends the undo.
    trapErrors(m_parts.window, [&] {
        runEachStep({ErrorNumber::ObjectDisconnected},
                    {
                        [&] {
                            if (back)
                                canvas.Undo();
                            else
                                canvas.Redo();
                        },
                        // In free resize the handles go back to the rectangle the tool started with.
                        [&] {
                            if (toolFlags().gFreeResizeMode)
                                canvas.SetSelection(resizeRect[0], resizeRect[1], resizeRect[2], resizeRect[3]);
                        },
                        [&] { m_parts.picThumb->setPicture(canvas.Picture()); },
                        [&] { m_photo.announcePictureChanged(); },
                        [&] { m_photo.ResizePicCanvas(); },
                        [&] { canvas.Refresh(); },
                        [&] { m_photo.ShowPhotoSizeInStatusBar(); },
                    });
    });
    // The photo stepped to may be work that another photo replaced, or the photo as it
    // was saved: leaving asks about the one and not the other.
    const QImage shown = canvas.Picture();
    if (shown.cacheKey() != shownBefore)
        ownPhotoFlags().markSteppedPhoto(shown);
}

void ClipboardAndHistory::CopyPhoto()
{
    if (!commandRights::mayActNow(m_parts.rights, commandRights::Command::Copy))
        return;
    const auto copy = [this] {
        ignoreErrors([] { clipboard::clear(); });
        ignoreErrors([this] { m_parts.picCanvas->CopyToClipboard(); });
    };
    // Taking the photo costs nothing where it is encoded only when another program asks
    // for it: the window goes on at once and no click is refused.
    if (clipboard::setsImageAtOnce()) {
        copy();
        return;
    }
    // Elsewhere it is encoded first while the window paints: nothing else may start meanwhile.
    BusyGuard busy;
    copy();
}

void ClipboardAndHistory::PastePhoto()
{
    actOrWaitForWork(commandRights::Command::Paste, [this] { m_photo.SetupPastedPhoto(); });
}

void ClipboardAndHistory::tmrClipboard_Timer()
{
    // However the photo came (the command line too), however far the history was stepped
    // and whatever tool is on, the buttons show what a click would do.
    using commandRights::Command;
    for (const Command command : {Command::Paste, Command::Copy, Command::Undo, Command::Redo})
        commandRights::showOnButton(m_parts.rights, command);
}
