/*
 * Builds the job bodies that an OrvelSession runs on its worker thread: each factory captures its
 * arguments by value into a lambda, and the lambda works through the context's device and reports
 * in a JobResult. Get and Write first run the shared version check, and each constructs a
 * UsbDevice::Command before it that lives until the body returns. Questions to the front end go
 * through context.ask inside repeat callbacks handed to CfgTransfer, with progress reported per
 * configuration. Connect and the two timer jobs make one device call each and map its failure to
 * Failed.
 */
#include "session/configjobs.h"

#include "device/orvelconstants.h"
#include "device/usbtalix.h"

namespace ConfigJobs {

namespace {

// The version check a transfer starts with; false (the result NotStarted) when the
// version block cannot be read.
bool started(JobContext &context, const Start &start, JobResult &result)
{
    // Without the check nothing is filled in: revision stays -1, firmware and serial keep their
    // defaults, and no deviceChecked signal is sent.
    if (!start.checkVersion)
        return true;
    USBTALIX &device = context.device();
    const CfgTransfer::VersionCheck check = CfgTransfer::checkDeviceVersion(device);
    if (!check.ok()) {
        result.status = JobStatus::NotStarted;
        result.detail = check.detail;
        result.openProblem = device.LastOpenProblem();
        return false;
    }
    result.revision = check.revision();
    result.firmware = check.version;
    // The serial is read only after a passed check, so it stays empty on NotStarted and whenever
    // readSerial is false.
    if (start.readSerial)
        result.serial = device.SerialNumber();
    // Queues the deviceChecked signal to the session's thread, with an empty serial when none was
    // read.
    context.checked(check.version, result.serial);
    return true;
}

// Lists first up to first + count - 1, empty when count is 0 or less: range(3, 2) gives {3, 4}.
QList<int> range(int first, int count)
{
    QList<int> list;
    for (int n = first; n < first + count; ++n)
        list << n;
    return list;
}

} // namespace

OrvelSession::Body get(const QByteArray &set, Start start, int first, int count)
{
    // A negative count means up to the last configuration: with first 4 the job reads kConfigCount
    // - 4 of them, from 4 to the end.
    if (count < 0)
        count = Orvel::kConfigCount - first;
    // Everything is captured by value because the body runs later on the worker thread, after the
    // caller's arguments may be gone.
    return [set, start, first, count](JobContext &context) {
        JobResult result;
        result.set = set;
        // Padding with zero bytes to the full image keeps every record inside the buffer whatever
        // length set had; a longer set is cut to that size.
        result.set.resize(Orvel::kConfigCount * Orvel::kConfigRecordBytes, '\0');
        // asked keeps the request so stoppedAt() can name the first configuration missing from
        // done.
        result.asked = range(first, count);
        USBTALIX &device = context.device();
        const UsbDevice::Command command(device);
        // On NotStarted the result still holds the padded copy of set and an empty done.
        if (!started(context, start, result))
            return result;
        auto *bytes = reinterpret_cast<unsigned char *>(result.set.data());
        // The transfer's repeat callback: the read is tried again only on a Yes, and a cancel
        // makes ask return false at once.
        const auto repeat = [&context](int n, int deviceResult) {
            JobQuestion q;
            q.kind = JobQuestion::Kind::RepeatRead;
            q.configuration = n;
            q.deviceResult = deviceResult;
            return context.ask(q);
        };
        // One configuration at a time, so that a cancel ends the job between two.
        for (int n = first; n < first + count; ++n) {
            if (context.cancelled()) {
                result.status = JobStatus::Cancelled;
                break;
            }
            // Progress counts from 1 within the requested range: with first 4 and count 3, reading
            // configuration 5 reports step 2 of 3.
            const CfgTransfer::ReadSummary read = CfgTransfer::readConfigurations(
                device, bytes, repeat, n, 1, [&context, first, count](int at) { context.progress(at - first + 1, count); });
            // Overwritten on every pass, so it reflects the last configuration tried.
            result.stoppedAnswering = read.stoppedAnswering;
            if (!read.ok()) {
                result.deviceResult = read.result;
                // A failure while a cancel is pending ends as Cancelled, since the cancel may have
                // been the No that ended the repeats.
                result.status = context.cancelled() ? JobStatus::Cancelled : JobStatus::Failed;
                break;
            }
            // The loop stops at the first failure, so done is always a gapless leading part of
            // asked, as stoppedAt() needs.
            result.done << n;
        }
        // Timers are still read after a Failed read; a failed timer read leaves its flag false.
        if (start.readTimers && !result.cancelled() && !result.stoppedAnswering) {
            // Index 0 is the device-on timer and 1 the stream-transition timer, matching timerRead
            // and timerSeconds.
            const TimerTransfer::Timer timers[2] = {TimerTransfer::Timer::DeviceOn, TimerTransfer::Timer::StreamTransition};
            for (int t = 0; t < 2; ++t) {
                const TimerTransfer::TimerRead read = TimerTransfer::readTimer(device, timers[t]);
                result.timerRead[t] = read.ok();
                result.timerSeconds[t] = read.seconds;
            }
        }
        return result;
    };
}

OrvelSession::Body write(const QByteArray &set, const QList<int> &which, Start start)
{
    return [set, which, start](JobContext &context) {
        JobResult result;
        result.asked = which;
        USBTALIX &device = context.device();
        const UsbDevice::Command command(device);
        if (!started(context, start, result))
            return result;
        QByteArray image = set;
        // The copy is padded so a set shorter than the full image still has bytes for each record;
        // set itself stays as given.
        image.resize(Orvel::kConfigCount * Orvel::kConfigRecordBytes, '\0');
        const auto repeat = [&context](int n, CfgTransfer::WriteOutcome outcome) {
            JobQuestion q;
            q.kind = JobQuestion::Kind::ContinueWrite;
            q.configuration = n;
            q.writeOutcome = outcome;
            return context.ask(q);
        };
        // The transfer polls the last callback for a cancel, and progress is the position in
        // which, not the configuration number: for which {7, 2, 9}, writing 2 reports step 2 of 3.
        const CfgTransfer::WriteSummary summary = CfgTransfer::writeConfigurationList(
            device, reinterpret_cast<const unsigned char *>(image.constData()), which, repeat,
            [&context, &which](int n) { context.progress(int(which.indexOf(n)) + 1, int(which.size())); },
            [&context] { return context.cancelled(); });
        // written counts the leading entries of which that went through, so done is that prefix:
        // written 2 of {7, 2, 9} gives {7, 2}.
        result.done = which.mid(0, summary.written);
        result.takenUp = summary.updated;
        result.stoppedAnswering = summary.stoppedAnswering;
        // Only the three write failures set writeOutcome; NotTakenUp leaves it Ok, and the status
        // below comes from summary.ok().
        switch (summary.status) {
        case CfgTransfer::WriteStatus::Ok:
            break;
        case CfgTransfer::WriteStatus::WriteFailed:
            result.writeOutcome = CfgTransfer::WriteOutcome::WriteFailed;
            break;
        case CfgTransfer::WriteStatus::ReadBackFailed:
            result.writeOutcome = CfgTransfer::WriteOutcome::ReadBackFailed;
            break;
        case CfgTransfer::WriteStatus::Differs:
            result.writeOutcome = CfgTransfer::WriteOutcome::Differs;
            break;
        case CfgTransfer::WriteStatus::NotTakenUp:
            break;
        }
        // A cancel counts only if it left configurations unwritten or the transfer reports
        // stopped; if every one was written first, the job ends by the summary as Ok or Failed.
        if (summary.stopped || (context.cancelled() && !summary.allWritten()))
            result.status = JobStatus::Cancelled;
        else if (!summary.ok())
            result.status = JobStatus::Failed;
        return result;
    };
}

OrvelSession::Body connect()
{
    return [](JobContext &context) {
        JobResult result;
        USBTALIX &device = context.device();
        // A nonzero Open result is a failure; this job runs no version check and leaves the other
        // fields at their defaults.
        if (device.Open() != 0) {
            result.status = JobStatus::Failed;
            result.openProblem = device.LastOpenProblem();
        }
        return result;
    };
}

OrvelSession::Body readTimer(TimerTransfer::Timer timer)
{
    return [timer](JobContext &context) {
        JobResult result;
        const TimerTransfer::TimerRead read = TimerTransfer::readTimer(context.device(), timer);
        // Both units are copied even when the read failed, so the front end sees whatever the
        // transfer filled in.
        result.milliseconds = read.milliseconds;
        result.seconds = read.seconds;
        if (!read.ok()) {
            result.status = JobStatus::Failed;
            result.detail = read.detail;
        }
        return result;
    };
}

OrvelSession::Body writeTimer(TimerTransfer::Timer timer, double seconds)
{
    return [timer, seconds](JobContext &context) {
        JobResult result;
        // seconds echoes the requested value, not one read back from the device.
        result.seconds = seconds;
        const TimerTransfer::TimerWrite written = TimerTransfer::writeTimer(context.device(), timer, seconds);
        if (!written.ok()) {
            result.status = JobStatus::Failed;
            result.detail = written.detail;
        }
        return result;
    };
}

} // namespace ConfigJobs
