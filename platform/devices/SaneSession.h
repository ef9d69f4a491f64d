#pragma once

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

private:
    bool m_ok = false;
};
