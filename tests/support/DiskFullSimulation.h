#pragma once

#include <sys/resource.h>

#include <csignal>

// While alive, no file of this process can grow past `bytes`: writes fail as on a full
// disk, for every user including root (folder permissions do not stop root).
class DiskFullSimulation {
public:
    explicit DiskFullSimulation(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFullSimulation()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    DiskFullSimulation(const DiskFullSimulation&) = delete;
    DiskFullSimulation& operator=(const DiskFullSimulation&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_DFL;
};
