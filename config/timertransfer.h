#pragma once

#include <QtGlobal>

#include "base/outcome.h"

class USBTALIX;

// Reading and writing the two global timers, in the seconds the Globals tab shows.
namespace TimerTransfer {

enum class Timer { DeviceOn, StreamTransition };

enum class TimerStatus { Ok, Refused };
// Refused: the device did not answer the request.
struct TimerRead : Outcome<TimerStatus>
{
    quint16 milliseconds = 0; // as the device answered
    double seconds = 0;       // what the Globals tab shows for it (a tenth, 0.0 to 20.0)
};

// Reads a timer; on success writes "GetDeviceOnTime = %d" / "GetStreamOnTime = %d" to
// the debug output. Nothing is written on failure.
TimerRead readTimer(USBTALIX &device, Timer timer);

// Writes seconds (converted as the Globals tab does); on success writes
// "SetDeviceOnTime = %d" / "SetStreamOnTime = %d". With Check::ReadBack the timer is read
// back and compared; a value that differs is written and read once more before the write
// counts as Differs (detail: what the device holds), and a read that fails is
// ReadBackFailed.
enum class TimerWriteStatus { Ok, Refused, ReadBackFailed, Differs };
enum class Check { None, ReadBack };
struct TimerWrite : Outcome<TimerWriteStatus>
{
    quint16 milliseconds = 0; // the value sent
    quint16 heldMs = 0;       // what the device answered to the read-back (Check::ReadBack)
};
TimerWrite writeTimer(USBTALIX &device, Timer timer, double seconds, Check check = Check::None);

} // namespace TimerTransfer
