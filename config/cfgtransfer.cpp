/*
 * Reads and writes the configurations of a set image through a USBTALIX device, one record at a
 * time. Every read goes through a fresh scratch buffer of full set size, so a failed read leaves
 * the caller's set alone. Every write is checked by reading it back. writeConfigurationList runs
 * the list and asks the repeat and stop callbacks after failures. It sends UpdateConfig at the end
 * only when the outcome it gave up on allows it.
 */
#include "config/cfgtransfer.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>
#include <vector>

#include "device/usbtalix.h"

namespace CfgTransfer {

namespace {
constexpr int kRecord = Orvel::kConfigRecordBytes;

// A 16-record buffer that a transfer reads into; it lives for one transfer.
using ScratchSet = std::vector<unsigned char>;
// Full set size, because ReadConfig puts record n at its set offset, n × 1152, as the copy below
// reads it.
ScratchSet scratchSet()
{
    return ScratchSet(std::size_t(Orvel::kConfigCount) * kRecord);
}
} // namespace

VersionCheck checkDeviceVersion(USBTALIX &device)
{
    VersionCheck check;
    unsigned char block[Orvel::kVersionBlockBytes] = {};
    check.result = device.ReadVersionBlock(block);
    if (check.result != 0) {
        check.status = VersionStatus::Unreadable;
        check.detail = QStringLiteral("the version block cannot be read (USB connection problem)");
        return check;
    }
    check.version = parseVersionBlock(block);
    check.brand = qFromLittleEndian<quint16>(block);
    qDebug("v.version_major=%d, v.version_minor=%d, rev_nr=%d, ", check.version.major, check.version.minor,
           check.version.revision);
    return check;
}

int readConfiguration(USBTALIX &device, unsigned char *set, int n)
{
    ScratchSet scratch = scratchSet();
    const int result = device.ReadConfig(scratch.data(), n);
    // Copied only on success; the other records of the zeroed scratch buffer are never copied.
    if (result == 0)
        std::memcpy(set + std::size_t(n) * kRecord, scratch.data() + std::size_t(n) * kRecord, kRecord);
    return result;
}

ReadSummary readConfigurations(USBTALIX &device, unsigned char *set,
                               const std::function<bool(int, int)> &repeat, int first, int count,
                               const std::function<void(int)> &starting)
{
    ReadSummary summary;
    for (int n = first; n < first + count; ++n) {
        if (starting)
            starting(n);
        // Reads configuration n again until it succeeds or the caller gives up; after a failure at
        // n, read equals n - first.
        for (;;) {
            const int result = readConfiguration(device, set, n);
            if (result == 0)
                break;
            // Checked before repeat is asked, so a device that stopped answering is never retried.
            summary.stoppedAnswering = device.StoppedAnswering();
            if (summary.stoppedAnswering || !repeat || !repeat(n, result)) {
                summary.status = ReadStatus::ReadFailed;
                summary.result = result;
                return summary;
            }
            device.RestartAnswerClock();
        }
        ++summary.read;
    }
    return summary;
}

QList<int> differingConfigurations(const QByteArray &a, const QByteArray &b, int first, int count)
{
    QList<int> differing;
    for (int n = first; n < first + count; ++n)
        if (a.mid(n * kRecord, kRecord) != b.mid(n * kRecord, kRecord))
            differing << n;
    return differing;
}

namespace {

// Reads configuration n back and compares it with the set's record.
WriteOutcome readBack(USBTALIX &device, const unsigned char *set, int n)
{
    ScratchSet scratch = scratchSet();
    if (device.ReadConfig(scratch.data(), n) != 0)
        return WriteOutcome::ReadBackFailed;
    const std::size_t at = std::size_t(n) * kRecord;
    return std::memcmp(scratch.data() + at, set + at, kRecord) == 0 ? WriteOutcome::Ok : WriteOutcome::Differs;
}

} // namespace

WriteOutcome writeConfiguration(USBTALIX &device, const unsigned char *set, int n)
{
    if (device.WriteConfig(set, n) != 0)
        return WriteOutcome::WriteFailed;
    // Ok and ReadBackFailed are final at once; only Differs goes on to a second read.
    WriteOutcome outcome = readBack(device, set, n);
    if (outcome != WriteOutcome::Differs)
        return outcome;
    // A damaged read or a damaged write: a second read tells them apart.
    outcome = readBack(device, set, n);
    if (outcome != WriteOutcome::Differs) {
        if (outcome == WriteOutcome::Ok)
            qDebug("configuration %d: the first read-back was damaged, the second matches", n);
        return outcome;
    }
    // By this point there have been one write and two differing reads; the result of one more
    // write and read-back is final, so Differs means three differing reads over two writes.
    qDebug("configuration %d read back differently twice; written once more", n);
    if (device.WriteConfig(set, n) != 0)
        return WriteOutcome::WriteFailed;
    return readBack(device, set, n);
}

bool mayTakeUp(WriteOutcome outcome)
{
    // A refused write allows a take-up just as Ok does; only the two read-back outcomes withhold
    // it.
    return outcome == WriteOutcome::Ok || outcome == WriteOutcome::WriteFailed;
}

WriteSummary writeConfigurations(USBTALIX &device, const unsigned char *set,
                                 const std::function<bool(int, WriteOutcome)> &repeat, int first, int count,
                                 const std::function<void(int)> &starting)
{
    QList<int> which;
    for (int n = first; n < first + count; ++n)
        which << n;
    return writeConfigurationList(device, set, which, repeat, starting);
}

WriteSummary writeConfigurationList(USBTALIX &device, const unsigned char *set, const QList<int> &which,
                                    const std::function<bool(int, WriteOutcome)> &repeat,
                                    const std::function<void(int)> &starting,
                                    const std::function<bool()> &stop)
{
    WriteSummary summary;
    // Stays Ok unless the run gives up, so a complete run, or an empty list, still ends with
    // UpdateConfig.
    WriteOutcome givenUp = WriteOutcome::Ok;
    int i = 0;
    // i moves on only after an Ok write, so a repeat writes the same n again.
    while (i < which.size()) {
        const int n = which.at(i);
        // Asked before every attempt, repeats included; stopping returns before UpdateConfig, with
        // written as counted so far.
        if (stop && stop()) {
            summary.stopped = true;
            return summary;
        }
        if (starting)
            starting(n);
        const WriteOutcome outcome = writeConfiguration(device, set, n);
        if (outcome == WriteOutcome::Ok) {
            ++summary.written;
            ++i;
            continue;
        }
        summary.stoppedAnswering = device.StoppedAnswering();
        if (summary.stoppedAnswering || !repeat || !repeat(n, outcome)) {
            // Asked again after giving up, so a run stopped at this point reports stopped, not
            // failed, and sends no UpdateConfig.
            if (stop && stop()) {
                summary.stopped = true; // stopped while asked: nothing is taken up
                return summary;
            }
            summary.failed = n;
            givenUp = outcome;
            summary.status = outcome == WriteOutcome::WriteFailed    ? WriteStatus::WriteFailed
                             : outcome == WriteOutcome::ReadBackFailed ? WriteStatus::ReadBackFailed
                                                                       : WriteStatus::Differs;
            break;
        }
        device.RestartAnswerClock();
    }
    if (!mayTakeUp(givenUp))
        return summary; // the device keeps running what it ran before
    // stoppedAnswering is read again after UpdateConfig and replaces any value set on the failure
    // path.
    summary.updated = device.UpdateConfig() == 0;
    summary.stoppedAnswering = device.StoppedAnswering();
    // Only a run still reporting ok() turns into NotTakenUp; a run given up on WriteFailed keeps
    // that status, and updated tells whether the take-up went through.
    if (summary.ok() && !summary.updated)
        summary.status = WriteStatus::NotTakenUp;
    return summary;
}

} // namespace CfgTransfer
