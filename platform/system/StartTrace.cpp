#include "platform/system/StartTrace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace startTrace {

bool on()
{
    static const bool asked = [] {
        const char* value = std::getenv("LUMENO_REPORT_START");
        return value && *value;
    }();
    return asked;
}

void mark(const char* what)
{
    if (!on())
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long micros = static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    // One call per line: lines from two threads never mix.
    std::printf("start %lld %s\n", micros, what);
    std::fflush(stdout);
}

} // namespace startTrace
