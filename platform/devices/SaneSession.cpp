#include "platform/devices/SaneSession.h"

#include "platform/devices/SaneApi.h"

#include <sane/sane.h>

#include <mutex>

namespace {
std::mutex g_mutex;
int g_users = 0;
bool g_initialised = false;
} // namespace

SaneSession::SaneSession()
{
    std::lock_guard lock(g_mutex);
    if (g_users == 0) {
        SANE_Int version = 0;
        g_initialised = saneApi().init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    ++g_users;
    m_ok = g_initialised;
}

SaneSession::~SaneSession()
{
    std::lock_guard lock(g_mutex);
    if (--g_users == 0 && g_initialised) {
        saneApi().exit();
        g_initialised = false;
    }
}
