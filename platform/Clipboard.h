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
// The sum for what the clipboard holds now.
int formatSum();

// Empties the clipboard.
void clear();
// Puts the picture on the clipboard, replacing whatever was there.
void setImage(const QImage& picture);
// The picture on the clipboard, in whichever picture type it is offered; null when there
// is none that can be read.
QImage image();

// Tests: while on, the clipboard is a store inside this process that setMimeData fills
// (ownership passes to the store); off returns to the window system's clipboard.
void useStoreForTests(bool on);
void setMimeData(QMimeData* data);
const QMimeData* mimeData();

} // namespace clipboard
