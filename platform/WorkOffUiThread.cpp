/*
 * Runs work on a separate thread while a local event loop keeps the calling thread serving
 * non-input events. Without an application object, the work runs inline.
 */
#include "platform/WorkOffUiThread.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <exception>
#include <thread>

void runOffUiThread(const std::function<void()>& work)
{
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Posted, so it arrives even when the loop has not started yet.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Returns once the worker's posted quit arrives; an exception from the work is carried across
    // and rethrown after the join.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
