/*
 * Holds one FileFlags for the whole run, created on first use.
 */
#include "canvas/files/FileFlags.h"

FileFlags& ownFileFlags()
{
    static FileFlags flags;
    return flags;
}

const FileFlags& fileFlags() { return ownFileFlags(); }
