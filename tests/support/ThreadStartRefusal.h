#pragma once

#include <pthread.h>

#include <cstddef>

// While alive, no new thread of this process starts: each asks for a stack larger than the
// address space, and the system refuses it as it refuses a thread under a tight
// address-space limit (EAGAIN, "Resource temporarily unavailable"). Threads running
// already go on. Keep it round one step: a pool that cannot start a thread may wait for it.
class ThreadStartRefusal {
public:
    ThreadStartRefusal()
    {
        m_saved = pthread_getattr_default_np(&m_savedAttributes) == 0;
        pthread_attr_t refusing;
        pthread_attr_init(&refusing);
        pthread_attr_setstacksize(&refusing, kMoreThanTheAddressSpace);
        pthread_setattr_default_np(&refusing);
        pthread_attr_destroy(&refusing);
    }
    ~ThreadStartRefusal()
    {
        if (m_saved) {
            pthread_setattr_default_np(&m_savedAttributes);
            pthread_attr_destroy(&m_savedAttributes);
        }
    }
    ThreadStartRefusal(const ThreadStartRefusal&) = delete;
    ThreadStartRefusal& operator=(const ThreadStartRefusal&) = delete;

private:
    static constexpr std::size_t kMoreThanTheAddressSpace = std::size_t(1) << 48;
    pthread_attr_t m_savedAttributes{};
    bool m_saved = false;
};
