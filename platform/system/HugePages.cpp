#include "platform/system/HugePages.h"

#include <cstdint>

#include <sys/mman.h>

namespace hugePages {

void preferForBuffer(void* data, std::size_t bytes)
{
    if (data == nullptr || bytes < kWorthAsking)
        return;
    constexpr std::uintptr_t kPage = 4096;
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t end = start + bytes;
    const std::uintptr_t hugeStart = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t hugeEnd = end & ~(kHugePage - 1);
#ifdef MADV_HUGEPAGE
    if (hugeEnd > hugeStart)
        madvise(reinterpret_cast<void*>(hugeStart), hugeEnd - hugeStart, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    // Only whole pages inside the buffer: the pages it shares with its neighbours are
    // present already or fault in on their own.
    const std::uintptr_t pageStart = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t pageEnd = end & ~(kPage - 1);
    if (pageEnd > pageStart)
        madvise(reinterpret_cast<void*>(pageStart), pageEnd - pageStart, MADV_POPULATE_WRITE);
#endif
}

} // namespace hugePages
