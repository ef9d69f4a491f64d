#pragma once

#include <QString>

typedef struct _XDisplay Display;

// A connection of the test's own to an X display. A request that fails (a window gone
// between two questions about it) is recorded instead of ending the process, as Xlib
// would by default.
class XConnection {
public:
    explicit XConnection(const QString& display);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* get() const { return m_display; }
    explicit operator bool() const { return m_display != nullptr; }

    // Whether a request has failed since the last call; waits for the server to answer
    // every request sent so far first.
    bool hadError();

private:
    Display* m_display = nullptr;
};
