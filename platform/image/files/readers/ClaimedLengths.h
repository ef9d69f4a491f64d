#pragma once

#include <QByteArray>

// The lengths a file gives for its own parts, checked against the bytes that are really
// there before a library is asked to read them. libpng takes (and clears) the memory a
// chunk claims before it reads the chunk's data: a PNG of 42 bytes whose text chunk
// claims 2 GB costs 2 GB before it is found to be damaged.
namespace claimedLengths {

// Every chunk of the PNG, up to its end chunk, lies inside the bytes: its length, type,
// data and check sum. A chunk's length beyond 2^31 - 1 is damage in itself.
bool pngChunksFit(const QByteArray& bytes);

// The first picture of the TIFF claims no more samples a pixel, nor bits a sample, than a
// photo has. libtiff takes a row's memory from these before it reads a row: 137 bytes
// claiming 17481 samples a pixel on a row of 131112 pixels cost 73 GB.
bool tiffSamplesFit(const QByteArray& bytes);

// The values the first picture of the TIFF is read by (its colour map, where its strips or
// tiles lie and how long they are, its bits and sample formats, its JPEG tables) lie inside
// the bytes. libtiff reads a colour map cut short as whatever follows, and the picture
// opens in colours the file never held.
bool tiffPictureValuesFit(const QByteArray& bytes);

} // namespace claimedLengths
