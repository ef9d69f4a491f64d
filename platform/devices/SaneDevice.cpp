/*
 * Opens one SANE device inside a session of its own, and closes the handle when the last shared
 * owner lets go.
 */
#include "platform/devices/SaneDevice.h"

#include "platform/devices/SaneApi.h"

#include <sane/sane.h>

std::shared_ptr<SaneDevice> SaneDevice::open(const QString& deviceName, QString* failure)
{
    // The constructor is private, which make_shared cannot reach, so the object is made with new.
    std::shared_ptr<SaneDevice> device(new SaneDevice);
    // The session member is constructed before this point, and saneApi() may only be called once
    // it is ok().
    if (!device->m_session.ok()) {
        *failure = QStringLiteral("The scanner software could not be started: ") + device->m_session.failure();
        return nullptr;
    }
    SANE_Handle handle = nullptr;
    const SANE_Status status = saneApi().open(deviceName.toLocal8Bit().constData(), &handle);
    if (status != SANE_STATUS_GOOD || !handle) {
        *failure = saneStatusText(status);
        return nullptr;
    }
    device->m_handle = handle;
    return device;
}

// A device whose opening failed has no handle to close. The session member ends only after this
// body, so close runs while the session still stands.
SaneDevice::~SaneDevice()
{
    if (m_handle)
        saneApi().close(m_handle);
}

QString saneStatusText(int status) { return QString::fromLocal8Bit(saneApi().strstatus(static_cast<SANE_Status>(status))); }
