#pragma once

#include "platform/devices/SaneSession.h"

#include <QString>

#include <memory>

// One open SANE device. The program and a read running on another thread share it; it is
// closed when the last of them lets go, so a read that a stuck device holds up can be
// left behind without closing the device under it.
class SaneDevice {
public:
    // Opens the named device; blocks while the backend looks for it. Returns nullptr and
    // sets `failure` when it cannot be opened.
    static std::shared_ptr<SaneDevice> open(const QString& deviceName, QString* failure);
    ~SaneDevice();
    SaneDevice(const SaneDevice&) = delete;
    SaneDevice& operator=(const SaneDevice&) = delete;

    void* handle() const { return m_handle; }

private:
    SaneDevice() = default;
    SaneSession m_session;
    void* m_handle = nullptr;
};

// The text for a SANE status, as the backend library words it.
QString saneStatusText(int status);
