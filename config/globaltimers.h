#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// The two global timers travel to and from the device as unsigned 16-bit milliseconds;
// the Globals tab shows them in seconds with one decimal, from 0.0 to 20.0.
namespace GlobalTimers {

constexpr int MaxTenths = 200; // 20.0 s

// Seconds to show for a value read from the device; the spin box rounds it to a tenth
// and clamps it to its range.
inline double secondsFromMilliseconds(quint16 ms)
{
    return ms / 1000.0;
}

// What the Globals tab's spin box shows for a value read from the device: the seconds
// rounded to one decimal as the spin box rounds (through its one-decimal text), then held
// to 0.0..20.0. This is also the value a whole-set file saves for it.
inline double shownSeconds(quint16 ms)
{
    const double rounded = QString::number(secondsFromMilliseconds(ms), 'f', 1).toDouble();
    return qBound(0.0, rounded, MaxTenths / 10.0);
}

// Milliseconds to send for a value shown in seconds: the whole number of tenths it
// shows, times 100 (2.5 s sends 2500, 20.0 s sends 20000). Values outside the spin
// box's range are held to it.
inline quint16 millisecondsFromSeconds(double seconds)
{
    if (!(seconds > 0.0)) // also catches NaN
        return 0;
    const int tenths = seconds >= MaxTenths / 10.0 ? MaxTenths : qRound(seconds * 10.0);
    return quint16(qBound(0, tenths, MaxTenths) * 100);
}

// "device on time 2.5 s" (timer 0) / "streams transition time 2.5 s" (timer 1): a timer
// and the seconds it shows, for the log and the undo steps, through the catalogues.
inline QString valueText(int timer, double seconds)
{
    const QString value = QString::number(seconds, 'f', 1);
    return timer == 0 ? QCoreApplication::translate("GlobalTimers", "device on time %1 s").arg(value)
                      : QCoreApplication::translate("GlobalTimers", "streams transition time %1 s").arg(value);
}

} // namespace GlobalTimers
