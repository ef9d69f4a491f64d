#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// One frame of scanned bytes exactly as the device sent them: a colour frame, a grey
// frame, or one colour of a three-pass scan.
struct ScanFrame {
    enum class Channel { Grey, Rgb, Red, Green, Blue };
    Channel channel = Channel::Grey;
    int depth = 8; // bits per sample: 1, 8 or 16 (16 in the machine's byte order)
    int pixelsPerLine = 0;
    int bytesPerLine = 0; // at least what the pixels need; a device may pad lines
    QByteArray bytes;     // whole lines; a trailing part line counts for nothing

    int lines() const { return bytesPerLine > 0 ? static_cast<int>(bytes.size() / bytesPerLine) : 0; }
    // Whether the line layout is one this reader understands.
    bool readable() const;
};

namespace scanLines {

// The bytes a line of this many pixels needs at least.
qint64 minimumBytesPerLine(ScanFrame::Channel channel, int depth, int pixelsPerLine);

// The picture in the program's one in-memory format: one Grey or Rgb frame, or a Red, a
// Green and a Blue frame in any order (lines beyond the shortest are dropped). One-bit
// grey is black where a bit is set, as scanners send line art; one-bit colour is full
// where set. Returns a null picture when the frames make none (no lines, a frame missing,
// unknown layout) or memory is short.
QImage toPicture(const std::vector<ScanFrame>& frames);

} // namespace scanLines
