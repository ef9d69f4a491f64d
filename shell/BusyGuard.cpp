#include "shell/BusyGuard.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {
bool s_busy = false;
} // namespace

BusyGuard::BusyGuard()
{
    if (!s_busy) {
        s_busy = true;
        m_held = true;
    }
}

BusyGuard::~BusyGuard()
{
    if (m_held)
        s_busy = false;
}

bool BusyGuard::isBusy() { return s_busy; }

void BusyGuard::processNonInputEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
