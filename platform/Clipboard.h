#pragma once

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
int formatSum();
// The clipboard's content or owner changed: the next formatSum() asks the window system
// again. Qt's own change notices call it; so does anything that takes or gives up the
// clipboard without going through Qt.
void noteChanged();

// Empties the clipboard.
void clear();
// Puts the picture on the clipboard, replacing whatever was there: encoded at once, off
// the window's thread, as a BMP, so another program asking for it gets it whole at once.
// Throws AppError for a picture too large for the type.
void setImage(const QImage& picture);
// The whole picture on the clipboard, from the first full-size picture type that reads
// (never an icon type); null when there is none. Another program's picture is read and
// decoded off the window's thread, so the windows keep painting while it comes.
QImage image();

// Tests: while on, the clipboard is a store inside this process that setMimeData fills
// (ownership passes to the store); off returns to the window system's clipboard.
void useStoreForTests(bool on);
void setMimeData(QMimeData* data);
const QMimeData* mimeData();

} // namespace clipboard
