#pragma once

#include <QtGlobal>

// Numbers the deliveries of events by the application, so a filter can tell whether Qt is
// calling it again for the event it has just acted on (Qt does that when a filter installed
// meanwhile, by a window opened from the handler, shifts the list it walks).
namespace eventDelivery {

// The delivery in progress at the innermost level; 0 outside any.
quint64 current();

// One delivery: the application's notify holds one while it delivers an event.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    quint64 m_outer;
};

} // namespace eventDelivery
