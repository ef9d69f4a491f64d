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

} // namespace claimedLengths
