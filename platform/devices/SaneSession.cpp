/*
 * Keeps one count of live sessions for the whole process under a mutex: the first session calls
 * SANE's init and records whether it worked and why not, each later session copies that record,
 * and the last one to go calls exit.
 */
#include "platform/devices/SaneSession.h"

#include "platform/devices/SaneApi.h"

#include <sane/sane.h>

#include <mutex>

namespace {
std::mutex g_mutex;
int g_users = 0;
bool g_initialised = false;
QString g_failure;
} // namespace

SaneSession::SaneSession()
{
    std::lock_guard lock(g_mutex);
    if (g_users == 0) {
        g_initialised = false;
        if (const SaneApi* api = saneApiIfLoaded()) {
            SANE_Int version = 0;
            const SANE_Status status = api->init(&version, nullptr);
            g_initialised = status == SANE_STATUS_GOOD;
            g_failure = g_initialised ? QString() : QString::fromLocal8Bit(api->strstatus(status));
        } else {
            g_failure = saneApiError();
        }
    }
    ++g_users;
    m_ok = g_initialised;
    m_failure = g_failure;
}

SaneSession::~SaneSession()
{
    std::lock_guard lock(g_mutex);
    // A failed init is never followed by exit.
    if (--g_users == 0 && g_initialised) {
        saneApi().exit();
        g_initialised = false;
    }
}
