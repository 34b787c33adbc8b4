#pragma once

// The device steps orvelctl's commands share (config get, set and verify, firmware
// install, provision): each checks for an interrupt between transfers, shows progress
// and returns what happened for the command to put into words.

#include <QByteArray>
#include <QList>
#include <QString>

#include "config/cfgtransfer.h"

class USBTALIX;

namespace Cli {

struct Invocation;

// "1-6", "1, 3-5", "none": configuration numbers (from 1) as ranges.
QString rangesText(const QList<int> &numbers);

// Values no editor allows in configurations first .. first + count - 1 of set, one
// warning line each; returns how many.
int warnProblems(Invocation &in, const QByteArray &set, int first, int count);

struct ReadRun
{
    bool ok = false;
    bool interrupted = false;
    int failedAt = -1;   // configuration index (from 0) that could not be read
};
// Reads configurations first .. first + count - 1 into set (18432 bytes).
ReadRun readSet(Invocation &in, USBTALIX &device, QByteArray *set, int first, int count);

struct WriteRun
{
    QList<int> written;  // configuration indexes written and verified
    int failed = -1;     // the one given up on
    CfgTransfer::WriteOutcome outcome = CfgTransfer::WriteOutcome::Ok;
    bool interrupted = false;
    bool updated = false; // UpdateConfig went through: the Orvel took them up
    bool ok() const { return failed < 0 && !interrupted && updated; }
};
// Writes the configurations indexes of set, each read back and compared, then sends
// UpdateConfig (also after a failure, as the window does), unless interrupted: the
// configuration in flight is finished, the rest are left, and nothing is taken up.
WriteRun writeSet(Invocation &in, USBTALIX &device, const QByteArray &set, const QList<int> &indexes);
// The exit code and error line of a write run that did not succeed.
int writeFailure(Invocation &in, const USBTALIX &device, const WriteRun &run, const QList<int> &indexes);

// Writes the timers asked for, each read back and compared; a value that reads back
// differently is written once more before it counts (exit code 3). On a failure: the
// error line, and what the Orvel holds added to in.state. Success or the exit code.
int writeTimersVerified(Invocation &in, USBTALIX &device, double on, bool setOn, double transition, bool setTransition);

// The version check of the configuration transfers; false (after the error line) when
// the version block cannot be read.
bool versionReadable(Invocation &in, USBTALIX &device);
// "3.3", or empty when the version block cannot be read (in the bootloader, say).
QString firmwareVersion(USBTALIX &device);

// Checks an upgrade file; false (after the error line, BadFile) when it is refused.
bool upgradeFileAccepted(Invocation &in, const QString &path, QByteArray *image = nullptr);
// Installs an upgrade file through the opened device, as firmware install does, and
// checks that the Orvel restarted in its application. Returns the exit code.
int installFirmware(Invocation &in, USBTALIX &device, const QString &path);

} // namespace Cli
