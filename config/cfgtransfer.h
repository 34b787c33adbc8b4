#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

#include "base/outcome.h"
#include "config/versionblock.h"
#include "device/orvelconstants.h"

class USBTALIX;

// Moving configurations between a 16-record set image (18432 bytes, record n at byte
// n × 1152) and the device's configuration store. Both the window and the command line
// run these; each turns the results into its own words.
namespace CfgTransfer {

// The version check every transfer starts with, in the window and on the command line.
// Every readable block is acceptable: a failed read is a connection problem, not a reason
// to upgrade.
enum class VersionStatus { Ok, Unreadable };
struct VersionCheck : Outcome<VersionStatus>
{
    int result = -1;          // the device result of the read (0: the block was read)
    DeviceVersion version;    // the block's numbers when it was read
    quint16 brand = 0;        // the block's first two bytes, little-endian
    int revision() const { return version.revision; }
};
// Reads the version block and writes its numbers to the debug output. Unreadable, with
// the reason in detail, when the device did not give it.
VersionCheck checkDeviceVersion(USBTALIX &device);

// Reads configuration n into a scratch set and copies it into set only once it is
// complete. Returns 0, or the failed read's result (the set unchanged).
int readConfiguration(USBTALIX &device, unsigned char *set, int n);

enum class ReadStatus { Ok, ReadFailed };
struct ReadSummary : Outcome<ReadStatus>
{
    int read = 0;     // configurations read, from configuration 0 on
    int result = 0;   // for ReadFailed: the device result of the read the caller gave up on
    bool stoppedAnswering = false; // the device stopped answering (nobody was asked)
};
// Reads configurations first .. first + count - 1 into set, in order. After a failed
// read, repeat(n, result) decides whether to read configuration n again (no callback:
// give up); giving up stops the loop and keeps what was read so far. Once the device
// has stopped answering (UsbDevice::StoppedAnswering) the loop ends without asking;
// a repeat starts the device's answer clock afresh. starting(n), when given, is called
// before each configuration is read, for progress.
ReadSummary readConfigurations(USBTALIX &device, unsigned char *set,
                               const std::function<bool(int n, int result)> &repeat = {}, int first = 0,
                               int count = Orvel::kConfigCount,
                               const std::function<void(int n)> &starting = {});

// The configurations (indexes from 0) among first .. first + count - 1 whose records
// differ between two set images (18432 bytes each). The one compare of everything that
// checks what a unit holds: a write's read-back, a verify, a second read, a provision.
QList<int> differingConfigurations(const QByteArray &a, const QByteArray &b, int first = 0,
                                   int count = Orvel::kConfigCount);

// One configuration written with read-back and compare. A read-back that differs is read
// once more: the same bytes as written was a glitch of the read (Ok); otherwise the
// configuration is written and read back once more before it counts as Differs. A write
// or read the device refuses ends the attempt at once (WriteFailed, ReadBackFailed).
enum class WriteOutcome { Ok, WriteFailed, ReadBackFailed, Differs };
WriteOutcome writeConfiguration(USBTALIX &device, const unsigned char *set, int n);

// Whether a set may be taken up (UpdateConfig) after a configuration of it ended so: one
// that read back differently or could not be read back may hold damaged bytes, and the
// device must not run it.
bool mayTakeUp(WriteOutcome outcome);

// How a run of writes ended: how the configuration given up on failed, or NotTakenUp when
// every one was written and verified but UpdateConfig did not go through.
enum class WriteStatus { Ok, WriteFailed, ReadBackFailed, Differs, NotTakenUp };
struct WriteSummary : Outcome<WriteStatus>
{
    int written = 0;                          // configurations written and verified
    int failed = -1;                          // the configuration given up on, -1 when none
    bool updated = false;                     // UpdateConfig went through: the device took them up
    bool stoppedAnswering = false;            // the device stopped answering (nobody was asked)
    bool stopped = false;                     // stop() ended the run early: nothing was taken up
    bool allWritten() const { return failed < 0 && !stopped; }
};
// Writes configurations first .. first + count - 1 of set with read-back and compare.
// After a failure, repeat(n, outcome) decides whether to write configuration n again
// (no callback: give up); giving up skips the rest, and so does a device that stopped
// answering (nobody is asked then); a repeat starts the answer clock afresh. UpdateConfig
// is sent at the end and its result kept, unless the configuration given up on read back
// differently or could not be read back (mayTakeUp): the device then keeps running what
// it ran before. The set is never changed.
// starting(n), when given, is called before each configuration is written, for progress.
WriteSummary writeConfigurations(USBTALIX &device, const unsigned char *set,
                                 const std::function<bool(int n, WriteOutcome outcome)> &repeat = {},
                                 int first = 0, int count = Orvel::kConfigCount,
                                 const std::function<void(int n)> &starting = {});
// The same for the configurations in which, in that order (those that differ from what
// the device holds, say): written counts the list's first entries that were written and
// verified, and one UpdateConfig ends the run. stop(), when given, is asked before each
// configuration and after a failure that is not written again: true ends the run there,
// without UpdateConfig (stopped; the device keeps what it held and has not taken up the
// ones written).
WriteSummary writeConfigurationList(USBTALIX &device, const unsigned char *set, const QList<int> &which,
                                    const std::function<bool(int n, WriteOutcome outcome)> &repeat = {},
                                    const std::function<void(int n)> &starting = {},
                                    const std::function<bool()> &stop = {});

} // namespace CfgTransfer
