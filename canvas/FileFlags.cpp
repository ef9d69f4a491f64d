/*
 * Holds one shared FileFlags: writable through ownFileFlags, read-only through fileFlags.
 */
#include "canvas/FileFlags.h"

FileFlags& ownFileFlags()
{
    static FileFlags flags;
    return flags;
}

const FileFlags& fileFlags() { return ownFileFlags(); }
