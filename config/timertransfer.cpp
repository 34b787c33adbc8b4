#include "config/timertransfer.h"

#include <QDebug>

#include "config/globaltimers.h"
#include "device/usbtalix.h"

namespace TimerTransfer {

TimerRead readTimer(USBTALIX &device, Timer timer)
{
    TimerRead read;
    read.status = TimerStatus::Refused;
    quint16 ms = 0;
    if (timer == Timer::DeviceOn) {
        if (device.GetDeviceOnTime(ms) != 0)
            return read;
        qDebug("GetDeviceOnTime = %d", int(ms));
    } else {
        if (device.GetStreamOnTime(ms) != 0)
            return read;
        qDebug("GetStreamOnTime = %d", int(ms));
    }
    read.status = TimerStatus::Ok;
    read.milliseconds = ms;
    read.seconds = GlobalTimers::shownSeconds(ms);
    return read;
}

TimerWrite writeTimer(USBTALIX &device, Timer timer, double seconds)
{
    const quint16 ms = GlobalTimers::millisecondsFromSeconds(seconds);
    const bool deviceOn = timer == Timer::DeviceOn;
    if ((deviceOn ? device.SetDeviceOnTime(ms) : device.SetStreamOnTime(ms)) != 0)
        return {TimerWriteStatus::Refused, QStringLiteral("the Orvel refused the timer value")};
    if (deviceOn)
        qDebug("SetDeviceOnTime = %d", int(ms));
    else
        qDebug("SetStreamOnTime = %d", int(ms));
    return {};
}

} // namespace TimerTransfer
