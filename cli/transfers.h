#pragma once

// The device steps orvelctl's commands share (config get, set and verify, firmware
// install, provision): each checks for an interrupt between transfers, shows progress
// and returns what happened for the command to put into words.

#include <QByteArray>
#include <QList>
#include <QString>

#include "config/cfgtransfer.h"

class OrvelSession;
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
// The value check of every command that writes configurations: each value no editor
// allows is named in a warning line, and the file is refused (exit code 4, BadFile)
// unless --force is given. Success when the configurations may be written.
int refuseOutsideRanges(Invocation &in, const QString &path, const QByteArray &set, int first, int count);

// Reads configurations first .. first + count - 1 into set (18432 bytes), as the
// session's Get job.
ReadRun readSet(Invocation &in, OrvelSession &orvel, QByteArray *set, int first, int count);

struct WriteRun
{
    QList<int> written;  // configuration indexes written and verified
    int failed = -1;     // the one given up on
    CfgTransfer::WriteOutcome outcome = CfgTransfer::WriteOutcome::Ok;
    bool interrupted = false;
    bool updated = false; // UpdateConfig went through: the Orvel took them up
    bool ok() const { return failed < 0 && !interrupted && updated; }
};
// Writes the configurations indexes of set as the session's Set job: each read back and
// compared, then UpdateConfig (also after a failure), unless interrupted: the
// configuration in flight is finished, the rest are left, and nothing is taken up.
WriteRun writeConfigurations(Invocation &in, OrvelSession &orvel, const QByteArray &set, const QList<int> &indexes);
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
