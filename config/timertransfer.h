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
// "SetDeviceOnTime = %d" / "SetStreamOnTime = %d".
enum class TimerWriteStatus { Ok, Refused };
using TimerWrite = Outcome<TimerWriteStatus>;
TimerWrite writeTimer(USBTALIX &device, Timer timer, double seconds);

} // namespace TimerTransfer
