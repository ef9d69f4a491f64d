#pragma once

#include "platform/image/memory/ImageLimits.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <optional>
#include <stop_token>

// The X server's clipboard, read and served on connections of the program's own, each
// with a thread of its own, so that the windows keep painting and taking input while a
// whole photo goes from one program to another. Speaks the usual selection protocol,
// large transfers in parts included; a transfer gives up only when the other side has
// made no progress for its time limit, and a read ends at the latest at its own.
namespace x11Clipboard {

// How long either side of a transfer waits for the other to make progress (answer a
// request, send or take the next part). Generous: the other side may be encoding a large
// picture first, or be slow on a busy machine.
inline constexpr int kSilenceMs = 30000;
// How long a read of another program's data may take from the owner's answer to the last
// part (the answer itself may take the silence above: the owner may encode the picture
// first). The largest picture the program opens comes in a few seconds from a program
// that sends it as fast as it can; a program that sends it bit by bit (or sends no end)
// holds the paste no longer than this.
inline constexpr int kTransferLimitMs = 20000;

// True when the program's windows are on an X display, where the clipboard belongs to
// the X server (or a test chose a display).
bool inUse();

// --- Reading another program's data ---------------------------------------------------

// What bounds a read: the silence it waits through at any point, the transfer's time
// (from the owner's answer) and its bytes (the limit a file has), and the stop of the road
// that wants it.
struct ReadBounds {
    int silenceMs = kSilenceMs;
    int transferMs = kTransferLimitMs;
    qint64 byteLimit = imageLimits::kMaxPictureBytes;
    std::stop_token stop;
};

// The clipboard's data as `mimeType`. Nothing when there is no display, when the owner
// refuses the type, or when it sends nothing for `silenceMs` at any point of the
// transfer (a warning then says which side stalled). Data beyond the byte limit (as the
// owner announces it, or as it comes) and a transfer not done within its time are
// refused: AppError, the end of a sentence about the picture ("is too large"). A read
// whose road stops it ends with ReadStopped at once. Any thread may call it.
std::optional<QByteArray> read(const QByteArray& mimeType, const ReadBounds& bounds = {});

// --- Offering the program's own picture -----------------------------------------------

// Makes the program the owner of the clipboard, offering `picture` (a shared copy, taken
// as it is) as PNG and BMP. Each type is encoded only when another program asks for it,
// on a worker thread, and kept for the next request; the request is answered when the
// bytes are ready. Returns once the X server names the program the owner, or false when
// the offer cannot be made (no display).
bool offer(const QImage& picture);
// Empties the clipboard, whoever holds it: the program's own offer ends, and another
// program's data is dropped without asking that program anything.
void empty();
// The picture the program offers while it owns the clipboard; null otherwise (never
// offered, withdrawn, or another program copied since). No X round trip.
QImage offeredPicture();
// The types of that offer ("image/png", "image/bmp"); empty without an offer.
QStringList offeredTypes();
// Counts each change of that offer: made, withdrawn, or lost to another program's copy
// (seen on the serving thread). What was learnt of the clipboard by asking the X server
// while the count was different may be out of date. No X round trip.
quint64 ownerChanges();
// Ends the offer and the thread that serves it (at exit; called by the program's end).
void stopServing();

// Tests: the clipboard of this X display, whatever display the windows are on (the
// offscreen tests' windows are on none). Empty returns to the windows' display.
void useDisplayForTests(const QByteArray& display);

} // namespace x11Clipboard
