/*
 * Times one send from its construction on a steady clock. The transfer's thread stores the last
 * activity time and the connected flag in atomics, and the reader's thread works out silence and
 * the seconds left from them.
 */
#include "platform/mail/SendClock.h"

#include <algorithm>

SendClock::SendClock(long connectSeconds, long totalSeconds) : m_connectSeconds(connectSeconds), m_totalSeconds(totalSeconds)
{
}

qint64 SendClock::elapsedMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count();
}

void SendClock::noteActivity() { m_lastActivityMs.store(elapsedMs(), std::memory_order_relaxed); }

void SendClock::noteConnected() { m_connected.store(true, std::memory_order_relaxed); }

// m_lastActivityMs starts at 0, so with no activity the send counts as silent from 1000 ms after
// construction.
bool SendClock::silent() const { return elapsedMs() - m_lastActivityMs.load(std::memory_order_relaxed) >= kSilence.count(); }

long SendClock::secondsLeft() const
{
    const long limit
        = m_connected.load(std::memory_order_relaxed) ? m_totalSeconds : std::min(m_connectSeconds, m_totalSeconds);
    const qint64 leftMs = qint64(limit) * 1000 - elapsedMs();
    // Rounds up: with a limit of 20 s and 18,200 ms elapsed, 1800 ms gives 2; past the limit, 1.
    return std::max<long>(1, long((leftMs + 999) / 1000));
}
