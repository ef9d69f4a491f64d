#pragma once

#include <QString>

// SANE is initialised once for all its users in the process and left only when the last
// one is done: the source search, an open scanner, and a read that a stuck device keeps
// going after the user has given up on it.
class SaneSession {
public:
    SaneSession();  // initialises SANE when no other session is alive
    ~SaneSession(); // leaves SANE when this was the last one
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;

    bool ok() const { return m_ok; }
    // Why the session did not start (the library missing, or SANE's own answer).
    QString failure() const { return m_failure; }

private:
    bool m_ok = false;
    QString m_failure;
};
