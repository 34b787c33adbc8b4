/*
 * Moves the device-on and stream-transition timers between the device and the seconds the Globals
 * tab uses. readTimer asks USBTALIX for the millisecond count and converts it with
 * GlobalTimers::shownSeconds. writeTimer converts seconds with
 * GlobalTimers::millisecondsFromSeconds and sends them through sendTimer. When a read-back check
 * is asked for, it reuses readTimer to compare what the device holds. A nonzero return from any
 * USBTALIX call counts as a refusal.
 */
#include "config/timertransfer.h"

#include <QDebug>

#include "config/globaltimers.h"
#include "device/usbtalix.h"

namespace TimerTransfer {

TimerRead readTimer(USBTALIX &device, Timer timer)
{
    TimerRead read;
    // Starts as Refused, so each early return on a nonzero device answer reports failure with
    // nothing else to set.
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

namespace {

bool sendTimer(USBTALIX &device, Timer timer, quint16 ms)
{
    const bool deviceOn = timer == Timer::DeviceOn;
    if ((deviceOn ? device.SetDeviceOnTime(ms) : device.SetStreamOnTime(ms)) != 0)
        return false;
    if (deviceOn)
        qDebug("SetDeviceOnTime = %d", int(ms));
    else
        qDebug("SetStreamOnTime = %d", int(ms));
    return true;
}

QString timerName(Timer timer)
{
    return timer == Timer::DeviceOn ? QStringLiteral("the device on time") : QStringLiteral("the streams transition time");
}

} // namespace

TimerWrite writeTimer(USBTALIX &device, Timer timer, double seconds, Check check)
{
    TimerWrite write;
    write.milliseconds = GlobalTimers::millisecondsFromSeconds(seconds);
    // At most two rounds. A mismatch after the first write sends the same value again; a mismatch
    // after the second leaves Differs, heldMs and that detail as the result.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!sendTimer(device, timer, write.milliseconds)) {
            write.status = TimerWriteStatus::Refused;
            write.detail = QStringLiteral("the Orvel refused the timer value");
            return write;
        }
        // Without a check, the first accepted send ends the write; the device's value is not read.
        if (check == Check::None)
            return write;
        const TimerRead held = readTimer(device, timer);
        if (!held.ok()) {
            write.status = TimerWriteStatus::ReadBackFailed;
            write.detail = QStringLiteral("%1 cannot be read back").arg(timerName(timer));
            return write;
        }
        write.heldMs = held.milliseconds;
        if (held.milliseconds == write.milliseconds) {
            write.status = TimerWriteStatus::Ok;
            write.detail.clear();
            return write;
        }
        write.status = TimerWriteStatus::Differs;
        // Both values are shown in seconds to three places; a held 1500 and a sent 1000 give
        // "1.500 s instead of 1.000 s".
        write.detail = QStringLiteral("%1 read back as %2 s instead of %3 s")
                           .arg(timerName(timer))
                           .arg(QString::number(held.milliseconds / 1000.0, 'f', 3))
                           .arg(QString::number(write.milliseconds / 1000.0, 'f', 3));
    }
    return write;
}

} // namespace TimerTransfer
