#pragma once

#include <cstddef>

// Large buffers the program fills at once (a file's bytes, a reduced picture) cost far
// more in their first touch than in their filling on machines whose page faults are dear
// (virtual machines above all): every 4 KiB page is a fault and, later, a miss of the
// address cache. Asking for huge pages where the buffer covers them whole, and for all its
// pages in one call, takes most of that cost away. Both are hints: a kernel without them
// leaves the buffer as it was.
namespace hugePages {

// Below this a buffer is left alone: it covers no huge page worth the call.
inline constexpr std::size_t kWorthAsking = std::size_t(4) << 20;

// For `bytes` bytes at `data` (memory this process may write): huge pages for the 2 MiB
// stretches it covers whole, and every page it touches made present now.
void preferForBuffer(void* data, std::size_t bytes);

} // namespace hugePages
