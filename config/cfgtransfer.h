#pragma once

#include <functional>

#include "config/versionblock.h"
#include "device/orvelconstants.h"

class USBTALIX;

// Moving configurations between a 16-record set image (18432 bytes, record n at byte
// n × 1152) and the device's configuration store. Both the window and the command line
// run these; each turns the results into its own words.
namespace CfgTransfer {

// The version check both transfers start with.
struct VersionCheck
{
    int result = -1;          // the device result of the read (0: the block was read)
    bool versionOk = false;   // whether a transfer may go on: every readable block is acceptable
    DeviceVersion version;    // the block's numbers when it was read
    quint16 brand = 0;        // the block's first two bytes, little-endian
};
// Reads the version block and writes its numbers to the debug output.
VersionCheck checkDeviceVersion(USBTALIX &device);

// Reads configuration n into a scratch set and copies it into set only once it is
// complete. Returns 0, or the failed read's result (the set unchanged).
int readConfiguration(USBTALIX &device, unsigned char *set, int n);

struct ReadSummary
{
    int read = 0;     // configurations read, from configuration 0 on
    int result = 0;   // 0, or the result of the read the caller gave up on
    bool stoppedAnswering = false; // the device stopped answering (nobody was asked)
    bool ok() const { return result == 0; }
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

// One configuration written with read-back and compare.
enum class WriteOutcome { Ok, WriteFailed, ReadBackFailed, Differs };
WriteOutcome writeConfiguration(USBTALIX &device, const unsigned char *set, int n);

struct WriteSummary
{
    int written = 0;                          // configurations written and verified
    int failed = -1;                          // the configuration given up on, -1 when none
    WriteOutcome outcome = WriteOutcome::Ok;  // how that one failed
    bool updated = false;                     // UpdateConfig went through: the device took them up
    bool stoppedAnswering = false;            // the device stopped answering (nobody was asked)
    bool allWritten() const { return failed < 0; }
    bool ok() const { return allWritten() && updated; }
};
// Writes configurations first .. first + count - 1 of set with read-back and compare.
// After a failure, repeat(n, outcome) decides whether to write configuration n again
// (no callback: give up); giving up skips the rest, and so does a device that stopped
// answering (nobody is asked then); a repeat starts the answer clock afresh. UpdateConfig
// is sent at the end in every case and its result kept. The set is never changed.
// starting(n), when given, is called before each configuration is written, for progress.
WriteSummary writeConfigurations(USBTALIX &device, const unsigned char *set,
                                 const std::function<bool(int n, WriteOutcome outcome)> &repeat = {},
                                 int first = 0, int count = Orvel::kConfigCount,
                                 const std::function<void(int n)> &starting = {});

} // namespace CfgTransfer
