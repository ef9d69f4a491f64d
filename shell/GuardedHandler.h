#pragma once

#include "shell/BusyGuard.h"
#include "shell/ErrorTrap.h"

#include <QObject>

#include <functional>
#include <type_traits>

class QWidget;

// How a control reaches its handler, in one place: while long work holds the program
// (BusyGuard) the signal does nothing, and an error the handler throws is shown in the
// "Error" box over `errorParent` instead of escaping into the event loop.
//
//   connectGuarded(w.cmdTool5, &asxToolButton::Click, this, &Rotation::cmdTool5_Click, &w);
//
// The handler is a member function of `receiver` or any callable; it gets the signal's
// arguments. The connection ends with `receiver`.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Receiver* receiver, Handler handler,
                                       QWidget* errorParent);

// The same guard without the trap, for the handlers that keep their own: they trap each
// step apart (so one failed step does not stop the rest) or report a failure their way.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuardedUntrapped(Sender* sender, Signal signal, Receiver* receiver, Handler handler);

namespace guardedHandler {

// Calls the handler with the signal's arguments, or with none when it takes none (a
// timer's timeout carries only its private tag).
template <typename Receiver, typename Handler, typename... Args>
void invoke(Receiver* receiver, const Handler& handler, Args&... args)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<const Handler&, Receiver*, Args&...>)
            std::invoke(handler, receiver, args...);
        else
            std::invoke(handler, receiver);
    } else {
        if constexpr (std::is_invocable_v<const Handler&, Args&...>)
            std::invoke(handler, args...);
        else
            std::invoke(handler);
    }
}

} // namespace guardedHandler

template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Receiver* receiver, Handler handler,
                                       QWidget* errorParent)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler, errorParent](auto... args) {
        if (!BusyGuard::isBusy())
            trapErrors(errorParent, [&] { guardedHandler::invoke(receiver, handler, args...); });
    });
}

template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuardedUntrapped(Sender* sender, Signal signal, Receiver* receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](auto... args) {
        if (!BusyGuard::isBusy())
            guardedHandler::invoke(receiver, handler, args...);
    });
}
