#include "platform/devices/SaneDevice.h"

#include <sane/sane.h>

std::shared_ptr<SaneDevice> SaneDevice::open(const QString& deviceName, QString* failure)
{
    std::shared_ptr<SaneDevice> device(new SaneDevice);
    if (!device->m_session.ok()) {
        *failure = QStringLiteral("The scanner software could not be started.");
        return nullptr;
    }
    SANE_Handle handle = nullptr;
    const SANE_Status status = sane_open(deviceName.toLocal8Bit().constData(), &handle);
    if (status != SANE_STATUS_GOOD || !handle) {
        *failure = saneStatusText(status);
        return nullptr;
    }
    device->m_handle = handle;
    return device;
}

SaneDevice::~SaneDevice()
{
    if (m_handle)
        sane_close(m_handle);
}

QString saneStatusText(int status)
{
    return QString::fromLocal8Bit(sane_strstatus(static_cast<SANE_Status>(status)));
}
