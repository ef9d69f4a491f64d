#pragma once

#include <QtGlobal>

#include <atomic>
#include <chrono>

// How long one send may still take, and whether the mail server is keeping it waiting. The
// transfer's thread notes what happens; the window's thread asks, to show the seconds.
//
// Until the server has greeted and taken the sender, the connection's limit holds as well
// as the whole send's; after that only the whole send's.
class SendClock {
public:
    // Nothing went out and nothing came in for this long: the server keeps the send waiting.
    static constexpr std::chrono::milliseconds kSilence{1000};

    SendClock(long connectSeconds, long totalSeconds);

    // A byte went out or came in.
    void noteActivity();
    // The server has greeted and the sender has gone out: the connection's limit is over.
    void noteConnected();

    // True while the server keeps the send waiting: nothing went out or came in for kSilence.
    bool silent() const;
    // The whole seconds the limits still leave the server, at least 1: the send keeps its
    // own clock and may run a moment past this one, and "0 more seconds" would be a
    // promise already broken.
    long secondsLeft() const;

private:
    using Clock = std::chrono::steady_clock;
    qint64 elapsedMs() const;

    const Clock::time_point m_start = Clock::now();
    const long m_connectSeconds;
    const long m_totalSeconds;
    std::atomic<qint64> m_lastActivityMs{0};
    std::atomic<bool> m_connected{false};
};
