#pragma once

#include <QByteArray>
#include <QList>

#include "config/timertransfer.h"
#include "session/orvelsession.h"

// The device commands on configurations and timers, as jobs for an OrvelSession. The
// window and orvelctl start the same jobs; each front end answers their questions by its
// own rule and puts their results into its own words.
namespace ConfigJobs {

// Whether a transfer starts with the version check (and, after it, the serial number
// read for a front end that does not know it yet).
struct Start
{
    bool checkVersion = true;
    bool readSerial = false;
    // A Get also reads the two timers after the configurations (unless it was cancelled
    // or the device stopped answering).
    bool readTimers = false;
};

// Reads configurations first .. first + count - 1 into a copy of set (the 16-record
// image; the others keep what set holds) and returns it in the result. A failed read
// asks RepeatRead (unless the device stopped answering); No gives up. A cancel ends the
// job before the next configuration. Nothing is written to the device.
OrvelSession::Body get(const QByteArray &set, Start start = {}, int first = 0, int count = -1);

// Writes the configurations `which` (in that order) of set, each read back and compared.
// A failure asks ContinueWrite (unless the device stopped answering); Yes writes it again,
// No skips the rest, and UpdateConfig follows. A cancel ends the job after the
// configuration in flight and sends no UpdateConfig: the Orvel keeps what it held, the
// ones written are not taken up.
OrvelSession::Body write(const QByteArray &set, const QList<int> &which, Start start = {});

// The explicit opening search of Connect: Ok when an Orvel was accepted, Failed with the
// reason in openProblem otherwise.
OrvelSession::Body connect();

// One global timer: read (milliseconds and seconds in the result), or written.
OrvelSession::Body readTimer(TimerTransfer::Timer timer);
OrvelSession::Body writeTimer(TimerTransfer::Timer timer, double seconds);

} // namespace ConfigJobs
