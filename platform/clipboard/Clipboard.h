#pragma once

#include "platform/image/files/AdmittedPicture.h"
#include "platform/image/files/ReadHooks.h"

#include <QImage>

class QMimeData;

// The window system's clipboard, as the program uses it: the whole picture in and out,
// and which kinds of data it holds. Everything goes through here, so tests can offer any
// mix of data types without a window system.
namespace clipboard {

// The kinds the program tells apart, summed into one number (0 to 15).
inline constexpr int kText = 1;
inline constexpr int kBitmap = 2;
inline constexpr int kDeviceIndependentBitmap = 4;
inline constexpr int kRichText = 8;

// The sum for a set of data: plain text 1, any picture 2, a BMP picture 4 more, rich text
// (RTF) 8. Null data counts as empty.
int formatSumOf(const QMimeData* data);
// The sum for what the clipboard holds now. Asked of the window system only after the
// clipboard changed (the X server tells every program when the clipboard changes hands):
// the timers ask ten times a second, and each asking costs round trips to the X server.
// While the program's own copy holds it, the sum comes from the offered types.
int formatSum();
// The clipboard's content or owner changed: the next formatSum() asks the window system
// again. Qt's own change notices call it; so does anything that takes or gives up the
// clipboard without going through Qt.
void noteChanged();

// Empties the clipboard.
void clear();
// Puts the picture on the clipboard, replacing whatever was there. On X the picture is
// taken as it is, at once, and offered as PNG and BMP, each encoded off the window's
// thread only when another program asks for it (x11Clipboard::offer). Elsewhere (and in
// the tests' store) it is encoded first, off the window's thread, as a BMP; that can
// throw AppError for a picture too large for the type.
void setImage(const QImage& picture);
// True when setImage returns at once, the picture encoded only when asked for; false
// when it encodes the picture first (while the window's other events run).
bool setsImageAtOnce();
// The whole picture on the clipboard, from the first full-size picture type (never an icon
// type) whose bytes pass the picture gate as the type they claim. Null when no such type
// is offered or none of them arrives; when every one arrives and is refused, the first
// refusal is thrown (AppError, the end of a sentence: "is damaged or incomplete"). The
// program's own copy is its picture itself. Another program's picture is read off the
// window's thread, so the windows keep painting while it comes. `hooks` hear it pass the
// gate as a file's: its size, and a large one's progress. With a progress hook the gate's
// reading runs off the calling thread too (the size is heard there), while the calling
// thread hears the progress and runs its events.
AdmittedPicture image(const ReadHooks& hooks = {});

// Tests: while on, the clipboard is a store inside this process that setMimeData fills
// (ownership passes to the store); off returns to the window system's clipboard.
void useStoreForTests(bool on);
void setMimeData(QMimeData* data);
const QMimeData* mimeData();

} // namespace clipboard
