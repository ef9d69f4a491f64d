/*
 * A single function-local static, built on first call; outputFlags() reads that same object.
 */
#include "output/OutputFlags.h"

OutputFlags& ownOutputFlags()
{
    static OutputFlags flags;
    return flags;
}

const OutputFlags& outputFlags() { return ownOutputFlags(); }
