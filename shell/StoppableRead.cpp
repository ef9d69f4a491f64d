/*
 * Keeps a stack of reads under way through each object's m_outer link: construction pushes, and
 * destruction restores the read it shadowed, so the innermost read is the one that Escape and
 * stopReadUnderWay stop.
 */
#include "shell/StoppableRead.h"

#include <QKeyEvent>

#include <utility>

namespace {

StoppableRead* g_underWay = nullptr;

} // namespace

StoppableRead::StoppableRead(std::function<void()> stop) : m_stop(std::move(stop)), m_outer(g_underWay)
{
    g_underWay = this;
}

StoppableRead::~StoppableRead() { g_underWay = m_outer; }

void StoppableRead::stopReadUnderWay()
{
    if (g_underWay)
        g_underWay->stop();
}

bool StoppableRead::takes(const QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!g_underWay || (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        || static_cast<const QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    // Neither goes further: a window the read leaves in place must not close on it.
    if (type == QEvent::KeyPress)
        g_underWay->stop();
    return true;
}

void StoppableRead::stop()
{
    // std::exchange sets the flag and returns its old value, so a second stop (Escape, then the
    // way out) does not call m_stop again.
    if (std::exchange(m_stopped, true))
        return;
    if (m_stop)
        m_stop();
}
