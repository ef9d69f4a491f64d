#pragma once

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <optional>

// The X server's clipboard, read and served on connections of the program's own, each
// with a thread of its own, so that the windows keep painting and taking input while a
// whole photo goes from one program to another. Speaks the usual selection protocol,
// large transfers in parts included; a transfer gives up only when the other side has
// made no progress for its time limit.
namespace x11Clipboard {

// How long either side of a transfer waits for the other to make progress (answer a
// request, send or take the next part). Generous: the other side may be encoding a large
// picture first, or be slow on a busy machine.
inline constexpr int kSilenceMs = 30000;

// True when the program's windows are on an X display, where the clipboard belongs to
// the X server (or a test chose a display).
bool inUse();

// --- Reading another program's data ---------------------------------------------------

// The clipboard's data as `mimeType`. Nothing when there is no display, when the owner
// refuses the type, or when it sends nothing for `silenceMs` at any point of the
// transfer (a warning then says which side stalled). Any thread may call it.
std::optional<QByteArray> read(const QByteArray& mimeType, int silenceMs);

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
