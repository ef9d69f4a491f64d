#pragma once

#include <QByteArray>

// The bytes of one frame as a scanner sends them, held within what the picture gate would
// admit. With the height announced, room for exactly that many lines is taken at once, and
// lines sent past it are dropped: the picture is the size the device said. With the height
// unknown (a hand scanner), the bytes grow as they come, and stop growing at the first line
// that makes the picture too large.
class ScanFrameBytes {
public:
    // `lines` <= 0: the height is unknown.
    ScanFrameBytes(int pixelsPerLine, int bytesPerLine, int lines);

    // Where the next bytes go, and how many may go there at most (at least 1).
    char* room();
    int roomSize() const;
    // `count` bytes were written at room(). False when the picture has grown too large.
    bool took(int count);

    qint64 filled() const { return m_filled; }
    // The share of the announced bytes that has come, 0 to 100; -1 with the height unknown.
    int percent() const;
    // The bytes kept, handed over.
    QByteArray take();

private:
    const int m_pixelsPerLine;
    const int m_bytesPerLine;
    const qint64 m_expected; // 0 when the height is unknown
    QByteArray m_bytes;
    QByteArray m_dropped; // where lines past the announced height are read, and forgotten
    qint64 m_filled = 0;
};
