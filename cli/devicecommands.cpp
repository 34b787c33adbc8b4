// The orvelctl commands that talk to an Orvel.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

#include "cli/cfgfileload.h"
#include "cli/cfgtext.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/interrupt.h"
#include "cli/transfers.h"
#include "config/cfgcheck.h"
#include "config/cfgfiles.h"
#include "config/cfgtransfer.h"
#include "config/globaltimers.h"
#include "config/timertransfer.h"
#include "device/usbtalix.h"
#include "session/configjobs.h"
#include "service/memoryservice.h"
#include "service/upgradefile.h"
#include "service/upgradeimage.h"
#include "service/upgrader.h"

namespace Cli {

using TimerTransfer::Timer;

// ---- shared steps ----------------------------------------------------------------------

QString rangesText(const QList<int> &numbers)
{
    // Collapses runs of consecutive numbers into ranges, in the order given: {1, 2, 3, 5, 7, 8}
    // gives "1-3, 5, 7-8", and an empty list gives "none". A run only grows by exactly +1, so
    // unsorted or repeated input becomes separate parts: {2, 2} gives "2, 2".
    if (numbers.isEmpty())
        return QStringLiteral("none");
    QStringList parts;
    // start and previous bound the run being built; both begin at the first number, so a
    // one-element list closes as a single number.
    int start = numbers.first();
    int previous = start;
    // Appends the current run: a lone number when the run has one member, otherwise
    // "start-previous".
    const auto close = [&]() {
        parts << (start == previous ? QString::number(start) : QStringLiteral("%1-%2").arg(start).arg(previous));
    };
    // The first number already opened the run, so the scan begins at the second.
    for (int i = 1; i < numbers.size(); ++i) {
        // The next number continues the run only when it is exactly one above the last; it then
        // becomes the run's new end.
        if (numbers.at(i) == previous + 1) {
            previous = numbers.at(i);
            continue;
        }
        // A gap closes the run built so far and opens a new one at this number.
        close();
        start = previous = numbers.at(i);
    }
    // The loop only closes a run when it meets a gap, so the last run is closed here.
    close();
    return parts.join(QStringLiteral(", "));
}

namespace {

// Turns zero-based configuration indexes into the one-based numbers the user sees: {0, 1, 2} gives
// {1, 2, 3}.
QList<int> plusOne(const QList<int> &indexes)
{
    QList<int> numbers;
    for (int n : indexes)
        numbers << n + 1;
    return numbers;
}

// Plural follows the count of indexes, not of ranges: {4} gives "configuration 5", {0, 1, 2, 5}
// gives "configurations 1-3, 6".
QString configurationsText(const QList<int> &indexes)
{
    return (indexes.size() == 1 ? QStringLiteral("configuration ") : QStringLiteral("configurations "))
           + rangesText(plusOne(indexes));
}

// The same one-based shift as plusOne, but as a JSON array for the result: {0, 15} gives [1, 16].
QJsonArray numbersJson(const QList<int> &indexes)
{
    QJsonArray a;
    for (int n : indexes)
        a.append(n + 1);
    return a;
}

} // namespace

// Each problem becomes a warning line on the error channel, which shows even with --quiet. The
// count is returned so callers choose the consequence: config set refuses without --force, config
// get still saves and then fails.
int warnProblems(Invocation &in, const QByteArray &set, int first, int count)
{
    const QList<CfgCheck::Problem> problems = CfgCheck::setProblems(set, first, count);
    for (const CfgCheck::Problem &p : problems)
        in.console.error(QStringLiteral("orvelctl: warning: ") + CfgCheck::describe(p));
    return int(problems.size());
}

namespace {

// Runs a configuration job of the session and waits for it. orvelctl's rule for the
// questions a job asks: No (a failed configuration is reported, never tried again); an
// interrupt cancels the job after the configuration in flight. Progress goes to the
// console under phase.
JobResult runConfigJob(Invocation &in, OrvelSession &orvel, JobKind kind, OrvelSession::Body body, const QString &phase)
{
    // The connections below use guard as their context, so they end when guard is destroyed on
    // return and later signals of the session never reach lambdas that hold references to this
    // call's locals.
    QObject guard;
    // Every question a job asks is answered No at once, so a failed configuration is reported
    // rather than tried again.
    QObject::connect(&orvel, &OrvelSession::question, &guard, [&orvel] { orvel.answer(false); });
    // step is one-based, so the shown percentage is the share already finished: step 1 of 16 shows
    // 0 %, step 16 shows (15 * 100) / 16 = 93 %. Callers draw 100 themselves once the job
    // succeeded.
    QObject::connect(&orvel, &OrvelSession::progress, &guard, [&in, &phase](int step, int steps) {
        in.console.progress(phase, (step - 1) * 100 / steps);
    });
    // interruptRequested is handed over as the cancel test the job polls; the body is moved into
    // the session.
    return orvel.run(kind, std::move(body), interruptRequested);
}

// Jobs of these commands run without the session's own version check; each command calls
// versionReadable before its job instead.
ConfigJobs::Start noVersionCheck()
{
    // The commands make the version check themselves, with their own error line.
    ConfigJobs::Start start;
    start.checkVersion = false;
    return start;
}

} // namespace

// Warnings are printed whether or not --force is given; only the refusal depends on it. Success
// lets callers, which test the result as a condition, go on.
int refuseOutsideRanges(Invocation &in, const QString &path, const QByteArray &set, int first, int count)
{
    // Values no editor allows are written only when asked for.
    const int problems = warnProblems(in, set, first, count);
    if (problems > 0 && !in.isSet(QStringLiteral("force")))
        return in.fail(BadFile, QDir::toNativeSeparators(path),
                       QStringLiteral("refused: %1 value(s) outside the editors' ranges; --force writes them as they are")
                           .arg(problems));
    return Success;
}

// Runs a GetConfigurations job for count configurations from index first into *set and reports how
// it ended; the caller's buffer is replaced by the job's set in every outcome.
ReadRun readSet(Invocation &in, OrvelSession &orvel, QByteArray *set, int first, int count)
{
    ReadRun run;
    // The job works on a whole set, so a buffer of any other size, such as the empty one callers
    // pass, is replaced by SetBytes zero bytes first.
    if (set->size() != CfgFiles::SetBytes)
        *set = QByteArray(CfgFiles::SetBytes, '\0');
    const JobResult read = runConfigJob(in, orvel, JobKind::GetConfigurations,
                                        ConfigJobs::get(*set, noVersionCheck(), first, count), QStringLiteral("reading"));
    *set = read.set;
    // On a cancel the progress line is not finished; the interrupt message that follows is left to
    // the caller.
    if (read.cancelled()) {
        run.interrupted = true;
        return run; // the console's progress line is left as it stood
    }
    // failedAt is the zero-based index the job stopped at; callers add 1 when they name it.
    if (!read.ok()) {
        run.failedAt = read.stoppedAt();
        in.console.finishProgress();
        return run;
    }
    // runConfigJob never shows more than (steps - 1) * 100 / steps, so the full 100 % is drawn
    // here, and only after a successful read.
    in.console.progress(QStringLiteral("reading"), 100);
    in.console.finishProgress();
    run.ok = true;
    return run;
}

// Runs a SetConfigurations job for the given indexes of set and fills WriteRun with what was
// written, whether it was taken up and where and how it stopped.
WriteRun writeConfigurations(Invocation &in, OrvelSession &orvel, const QByteArray &set, const QList<int> &indexes)
{
    WriteRun run;
    const JobResult written = runConfigJob(in, orvel, JobKind::SetConfigurations,
                                           ConfigJobs::write(set, indexes, noVersionCheck()), QStringLiteral("writing"));
    // written lists the zero-based indexes written and verified, taken from the job even when it
    // failed, so a failure report can name them.
    run.written = written.done;
    run.updated = written.takenUp;
    // A cancel stops after the configuration in flight and sends nothing further, so nothing is
    // taken up.
    if (written.cancelled()) {
        run.interrupted = true;
        in.console.finishProgress();
        return run; // nothing taken up
    }
    // A stop index of 0 or more marks the configuration the job failed at; its outcome says
    // whether writing, reading back or comparing failed.
    if (written.stoppedAt() >= 0) {
        run.failed = written.stoppedAt();
        run.outcome = written.writeOutcome;
    }
    // 100 % is drawn only for a run that succeeded; a failed run keeps the last percentage before
    // the line is ended.
    if (run.ok())
        in.console.progress(QStringLiteral("writing"), 100);
    in.console.finishProgress();
    return run;
}

// Builds the error line and in.state for a write that did not succeed. left keeps the order of
// indexes, so its first entry is the configuration that was in flight when an interrupt came.
int writeFailure(Invocation &in, const USBTALIX &device, const WriteRun &run, const QList<int> &indexes)
{
    QList<int> left;
    for (int n : indexes)
        if (!run.written.contains(n))
            left << n;
    // For written {0, 1, 2} this reads "configurations 1-3 written and verified".
    const QString written = run.written.isEmpty()
                                ? QStringLiteral("no configuration was written")
                                : configurationsText(run.written) + QStringLiteral(" written and verified");
    // Example: sixteen indexes, an interrupt after indexes 0 to 4 were written; left is 5 to 15,
    // the message names configuration 6, and the state says "configurations 1-5 written and
    // verified, configurations 6-16 not; ...".
    if (run.interrupted) {
        // When every index was written, no single configuration was in flight and the general
        // wording is used.
        const int inFlight = left.isEmpty() ? -1 : left.first();
        return in.interrupted(inFlight >= 0 ? QStringLiteral("while writing configuration %1").arg(inFlight + 1)
                                            : QStringLiteral("while writing configurations"),
                              written + QStringLiteral(", ") + configurationsText(left)
                                  + QStringLiteral(" not; the Orvel has not taken them up"));
    }
    QString reason;
    // The reason names the one-based configuration the job stopped at; Ok leaves it empty, which
    // only the branch for a run without a stop index meets, and that branch writes its own text.
    switch (run.outcome) {
    case CfgTransfer::WriteOutcome::WriteFailed:
        reason = QStringLiteral("configuration %1 cannot be written").arg(run.failed + 1);
        break;
    case CfgTransfer::WriteOutcome::ReadBackFailed:
        reason = QStringLiteral("configuration %1 cannot be read back").arg(run.failed + 1);
        break;
    case CfgTransfer::WriteOutcome::Differs:
        reason = QStringLiteral("configuration %1 read back differently").arg(run.failed + 1);
        break;
    case CfgTransfer::WriteOutcome::Ok:
        break;
    }
    // No stop index, yet the run failed: every configuration was written and verified, so what
    // failed is the take-up. The wording follows whether one or several configurations were
    // written.
    if (run.failed < 0) {
        in.state = written + QStringLiteral("; the Orvel did not take them up");
        return deviceFailure(in, device,
                             indexes.size() == 1
                                 ? QStringLiteral("configuration %1 was written and verified, but the Orvel did not take "
                                                  "it up")
                                       .arg(indexes.first() + 1)
                                 : QStringLiteral("the configurations were written and verified, but the Orvel did not "
                                                  "take them up; the timers were not sent"));
    }
    // When the outcome forbids taking up, the state says the Orvel still runs its earlier
    // configurations; otherwise it depends on whether the take-up after the partial write
    // succeeded.
    if (!CfgTransfer::mayTakeUp(run.outcome))
        in.state = written + QStringLiteral("; configuration %1 may hold damaged bytes, so nothing was taken up: the "
                                            "Orvel runs the configurations it ran before")
                                 .arg(run.failed + 1);
    else
        in.state = written + QStringLiteral("; configuration %1 was not written completely; ").arg(run.failed + 1)
                   + (run.updated ? QStringLiteral("the Orvel took up what it now holds")
                                  : QStringLiteral("the Orvel did not take them up"));
    // Only a read-back difference gets ReadBackDiffers as its exit code; a write or read-back
    // failure gets DeviceError.
    return deviceFailure(in, device, reason,
                         run.outcome == CfgTransfer::WriteOutcome::Differs ? ReadBackDiffers : DeviceError);
}

// The version check of the config commands: on failure the error line is printed here with the
// check's detail, and the caller only returns DeviceError.
bool versionReadable(Invocation &in, USBTALIX &device)
{
    const CfgTransfer::VersionCheck c = CfgTransfer::checkDeviceVersion(device);
    if (!c.ok()) {
        deviceFailure(in, device, c.detail);
        return false;
    }
    return true;
}

// Empty when the serial is not in application form or the version cannot be read; firmwareInstall
// turns empty into JSON null. Otherwise "major.minor", e.g. 3 and 7 give "3.7", the minor part not
// padded.
QString firmwareVersion(USBTALIX &device)
{
    if (!Orvel::isApplicationSerial(device.SerialNumber()))
        return QString();
    const CfgTransfer::VersionCheck c = CfgTransfer::checkDeviceVersion(device);
    if (!c.ok())
        return QString();
    return QStringLiteral("%1.%2").arg(c.version.major).arg(c.version.minor);
}

// ---- timers, written and read back ---------------------------------------------------

// Writes the timers asked for, each read back and compared (TimerTransfer::Check). On a
// failure: the error line, and what the Orvel holds added to in.state. Success or the
// exit code.
int writeTimersVerified(Invocation &in, USBTALIX &device, double on, bool setOn, double transition, bool setTransition)
{
    // Texts for the timers already written, so a failure of the second timer can still report the
    // first as done.
    QStringList done;
    // Writes one timer and returns Success or the exit code; a failure also extends in.state with
    // what the Orvel now holds.
    const auto one = [&](Timer timer, double seconds, const QString &name) {
        // ReadBack makes the write read the timer back and compare it, so a value the Orvel stored
        // differently is caught.
        const TimerTransfer::TimerWrite w = TimerTransfer::writeTimer(device, timer, seconds, TimerTransfer::Check::ReadBack);
        if (w.ok()) {
            // The reported value is the milliseconds the write reports, shown in seconds: 2500 ms
            // is passed as 2.5.
            done << QStringLiteral("%1 is %2").arg(name, secondsText(w.milliseconds / 1000.0));
            return int(Success);
        }
        // held tells what the Orvel holds for the failed timer: the differing value, unknown when
        // the read-back failed, and for every other status that it was not written.
        QString held;
        switch (w.status) {
        case TimerTransfer::TimerWriteStatus::Differs:
            held = QStringLiteral("the Orvel holds %1 %2").arg(name, secondsText(w.heldMs / 1000.0));
            break;
        case TimerTransfer::TimerWriteStatus::ReadBackFailed:
            held = QStringLiteral("what the Orvel holds as %1 is unknown").arg(name);
            break;
        default:
            held = QStringLiteral("%1 was not written").arg(name);
            break;
        }
        // The earlier state, the timers done and the held text are joined with "; "; the filter
        // keeps only non-empty parts, so an empty state or no timer done adds no empty field.
        // Example: state "configurations 1-16 are written, verified and taken up", nothing done,
        // held "the streams transition time was not written" gives two parts.
        const QString before = in.state;
        in.state = QStringList({before, done.join(QStringLiteral(", ")), held}).filter(QRegularExpression(QStringLiteral("."))).join(QStringLiteral("; "));
        // A differing read-back exits with ReadBackDiffers against "device"; any other failure
        // goes through deviceFailure, with a fixed text when the Orvel refused and the write's
        // detail otherwise.
        if (w.status == TimerTransfer::TimerWriteStatus::Differs)
            return in.fail(ReadBackDiffers, QStringLiteral("device"), w.detail);
        return deviceFailure(in, device, w.status == TimerTransfer::TimerWriteStatus::Refused
                                             ? QStringLiteral("%1 cannot be written").arg(name)
                                             : w.detail);
    };
    // The device on time is written first; a failure returns at once, so the transition time is
    // then never attempted.
    if (setOn)
        if (const int code = one(Timer::DeviceOn, on, QStringLiteral("the device on time")))
            return code;
    // Reached only when the device on time was not asked for or succeeded.
    if (setTransition)
        if (const int code = one(Timer::StreamTransition, transition, QStringLiteral("the streams transition time")))
            return code;
    return Success;
}

namespace {

// Maps a failed upgrade-file check to its error text; Ok gives an empty string, and the caller
// only asks when the check failed.
QString upgradeFaultText(const UpgradeFileCheck &check)
{
    switch (check.status) {
    case UpgradeFileFault::WrongHeader: return QStringLiteral("Wrong file header");
    case UpgradeFileFault::WrongVersion: return QStringLiteral("Wrong file version");
    case UpgradeFileFault::WrongSize:
        // Names the image size found against UpgradeImage::Size, the size a valid image has.
        return QStringLiteral("damaged upgrade file: the image holds %1 bytes instead of %2")
            .arg(check.imageBytes)
            .arg(UpgradeImage::Size);
    case UpgradeFileFault::ApplicationChecksum:
        return QStringLiteral("damaged upgrade file: the application checksum does not match");
    case UpgradeFileFault::ExternalChecksum:
        return QStringLiteral("damaged upgrade file: the external flash checksum does not match");
    case UpgradeFileFault::Ok:
        break;
    }
    return QString();
}

} // namespace

// Checks an upgrade file before any device is touched; every refusal prints its error line and
// returns false. The image is copied out only when the caller passes a buffer.
bool upgradeFileAccepted(Invocation &in, const QString &path, QByteArray *image)
{
    // inputAccepted runs first; when it refuses, its own error line stands and the file is not
    // opened.
    if (!inputAccepted(in, path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        in.fail(BadFile, QDir::toNativeSeparators(path), QStringLiteral("cannot be opened: ") + file.errorString());
        return false;
    }
    QByteArray read;
    // readUpgradeFile judges header, version, image size and both checksums; the status says which
    // failed.
    const UpgradeFileCheck check = readUpgradeFile(file, &read);
    if (!check.ok()) {
        in.fail(BadFile, QDir::toNativeSeparators(path), upgradeFaultText(check));
        return false;
    }
    // firmwareInstall passes no buffer: the file is only checked here, and the Upgrader is given
    // the path to read itself.
    if (image)
        *image = read;
    return true;
}

// Runs the Upgrader thread on the open device and turns its outcome into an exit code and
// in.state. Its text, dumps, percentages and the version it reports are connected to the console
// before the thread starts.
int installFirmware(Invocation &in, USBTALIX &device, const QString &path)
{
    Upgrader upgrader(&device);
    // The lambdas run with receiver, an object of this thread, as their context, so signals from
    // the upgrader's thread reach them only while this thread processes events.
    QObject receiver;
    Console &console = in.console;
    QObject::connect(&upgrader, &Upgrader::sendText, &receiver, [&console](const QString &s) { console.info(s); });
    // The dumps of a differing external section are some 13,000 lines: --verbose only.
    QObject::connect(&upgrader, &Upgrader::sendDump, &receiver, [&console](const QString &s) { console.debug(s); });
    // The version the Upgrader reports with its outcome; stored in the result as versionAfter
    // after a successful installation.
    QString version;
    QObject::connect(&upgrader, &Upgrader::runOutcome, &receiver,
                     [&version](Upgrader::Outcome, const QString &v) { version = v; });
    // Three phases share the one progress line: pages from the Upgrader, external write and verify
    // from the device.
    QObject::connect(&upgrader, &Upgrader::sendPercent, &receiver,
                     [&console](int p) { console.progress(QStringLiteral("pages"), p); });
    QObject::connect(&device, &USBTALIX::sendPercentExtFlashWrite, &receiver,
                     [&console](int p) { console.progress(QStringLiteral("external write"), p); });
    QObject::connect(&device, &USBTALIX::sendPercentExtFlashRead, &receiver,
                     [&console](int p) { console.progress(QStringLiteral("verify"), p); });
    // finished quits the loop, but the loop is never exec'd; the wait below is driven by
    // isFinished.
    QEventLoop loop;
    QObject::connect(&upgrader, &QThread::finished, &loop, &QEventLoop::quit);
    // The file name is handed over before start; the thread works on it once running.
    upgrader.slotSetFileName(path);
    upgrader.start();
    // Stopping an installation half-way would leave the Orvel without an application: an
    // interrupt is noted and told once the installation has ended.
    bool told = false;
    // processEvents waits at most 100 ms at a time, so queued lines and percentages are drawn as
    // they come and an interrupt is seen within about that time.
    while (!upgrader.isFinished()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents, 100);
        // The interrupt is only told, once; the installation goes on, and the result below reports
        // it.
        if (!told && interruptRequested()) {
            console.error(QStringLiteral("orvelctl: interrupt noted; the installation is finished first, so that the "
                                         "Orvel is not left without an application"));
            told = true;
        }
    }
    // Waits for the thread's end, so its state is settled before its outcome is read.
    upgrader.wait();
    // Delivers signals queued just before the thread ended: the last lines, the final percentage
    // and the reported version.
    QCoreApplication::processEvents(); // the last lines and values
    console.finishProgress();

    // Defaults for the outcomes that do not set their own: DeviceError with a general reason.
    const QString shown = QDir::toNativeSeparators(path);
    const QString inBootloader = QStringLiteral("the firmware is not installed completely; the Orvel stays in its bootloader");
    const QString stays = QStringLiteral("; the Orvel stays in bootloader mode");
    int code = DeviceError;
    QString reason = QStringLiteral("the firmware was not installed");
    // Installed is the only success; BadFile returns at once against the file; every other outcome
    // sets in.state to what the Orvel is left with.
    switch (upgrader.outcome()) {
    case Upgrader::Outcome::Installed:
        code = Success;
        break;
    case Upgrader::Outcome::BadFile:
        return in.fail(BadFile, shown, QStringLiteral("refused"));
    // A difference on read-back leaves the Orvel in its bootloader and gets ReadBackDiffers.
    case Upgrader::Outcome::Differs:
        in.state = inBootloader;
        code = ReadBackDiffers;
        reason = QStringLiteral("the firmware read back differently") + stays;
        break;
    case Upgrader::Outcome::WriteFailed:
        in.state = inBootloader;
        reason = QStringLiteral("the firmware was not installed completely") + stays;
        break;
    case Upgrader::Outcome::NotRestarted:
        // The firmware is in place but the Orvel did not leave its bootloader; the reason text
        // comes from Upgrader::outcomeText.
        in.state = QStringLiteral("the firmware is written and verified; the Orvel stays in its bootloader");
        reason = Upgrader::outcomeText(upgrader.outcome(), QString());
        break;
    case Upgrader::Outcome::NoAnswer:
        in.state = QStringLiteral("the firmware is written and verified; the Orvel's mode is unknown");
        reason = Upgrader::outcomeText(upgrader.outcome(), QString());
        break;
    // Application running but version unreadable: still a failure, since success requires the
    // version that names the installed firmware.
    case Upgrader::Outcome::VersionUnreadable:
        in.state = QStringLiteral("the firmware is written and verified and the Orvel runs its application");
        reason = QStringLiteral("The firmware was written and verified and the Orvel restarted in application "
                                "mode, but its version cannot be read.");
        break;
    // Nothing reached the device for these outcomes; the default reason stands.
    case Upgrader::Outcome::DeviceError:
    case Upgrader::Outcome::NotRun:
        in.state = QStringLiteral("nothing was written");
        break;
    }
    // On a failure an interrupt takes precedence: the exit is the interrupt's, carrying the state
    // set above.
    if (code != Success) {
        if (interruptRequested())
            return in.interrupted(QStringLiteral("during the firmware installation"), in.state);
        return deviceFailure(in, device, reason, code);
    }
    // Stored before the interrupt test, so the result holds the new version even when the run ends
    // as interrupted.
    in.set(QStringLiteral("versionAfter"), version);
    // An interrupt during a successful installation still ends as interrupted, saying that the
    // installation was completed.
    if (interruptRequested())
        return in.interrupted(QStringLiteral("during the firmware installation"),
                              QStringLiteral("the installation was finished: the firmware is installed and the Orvel "
                                             "runs it"));
    return Success;
}

namespace {

// ---- list --------------------------------------------------------------------------------

int list(Invocation &in)
{
    // One entry per attached unit, with a JSON object and a text line each.
    const QList<Unit> units = attachedUnits();
    QJsonArray all;
    for (const Unit &u : units) {
        QJsonObject o;
        // An empty serial and a negative bus or address are unknown and become JSON null.
        o.insert(QStringLiteral("serial"), u.serial.isEmpty() ? QJsonValue() : QJsonValue(QString::fromLatin1(u.serial)));
        o.insert(QStringLiteral("mode"), u.mode);
        o.insert(QStringLiteral("bus"), u.bus >= 0 ? QJsonValue(u.bus) : QJsonValue());
        o.insert(QStringLiteral("address"), u.address >= 0 ? QJsonValue(u.address) : QJsonValue());
        o.insert(QStringLiteral("openable"), u.openable);
        // reason is present only for a unit that cannot be opened.
        if (!u.openable)
            o.insert(QStringLiteral("reason"), u.reason);
        o.insert(QStringLiteral("answering"), u.answering);
        o.insert(QStringLiteral("busy"), u.busy);
        all.append(o);
        const QString serial = u.serial.isEmpty() ? QStringLiteral("?") : QString::fromLatin1(u.serial);
        // Serial padded to 10 and mode to 11 characters, so the columns line up; "?" stands for an
        // empty serial.
        QString line = QStringLiteral("%1  %2").arg(serial.leftJustified(10), u.mode.leftJustified(11));
        // Bus and address are zero-padded to three digits: bus 1 address 7 gives "bus 001 address
        // 007". A negative bus shows both as "?".
        line += u.bus >= 0 ? QStringLiteral("  bus %1 address %2").arg(u.bus, 3, 10, QLatin1Char('0')).arg(u.address, 3, 10, QLatin1Char('0'))
                           : QStringLiteral("  bus ? address ?");
        // The first matching condition describes the unit: not answering, then ready, then busy,
        // then the unit's own reason.
        line += !u.answering ? QStringLiteral("  attached, not answering")
                : u.openable ? QStringLiteral("  ready")
                : u.busy     ? QStringLiteral("  busy: another program has it open (another orvelctl, the window)")
                             : QStringLiteral("  cannot be opened: ") + u.reason;
        in.out << line << '\n';
    }
    in.set(QStringLiteral("devices"), all);
    // No unit is not an error: the list stays empty, the note goes to stderr unless --quiet, and
    // the exit is Success.
    if (units.isEmpty())
        in.console.info(QStringLiteral("No Orvel attached"));
    return Success;
}

// ---- info ----------------------------------------------------------------------------

int info(Invocation &in)
{
    // Every attached serial is put into the result first, so the JSON holds the list even when no
    // unit can be chosen.
    const QList<Unit> units = attachedUnits();
    QJsonArray all;
    QStringList names;
    for (const Unit &u : units) {
        all.append(QString::fromLatin1(u.serial));
        names << QString::fromLatin1(u.serial);
    }
    in.set(QStringLiteral("devices"), all);

    int code = Success;
    Unit unit;
    // chooseUnit sets code when it fails; only a DeviceError adds the attached, answering and
    // openable lines, every other code returns without them.
    if (!chooseUnit(in, &code, &unit)) {
        // True when any attached unit cannot be opened.
        bool unopenable = false;
        for (const Unit &u : units)
            unopenable = unopenable || !u.openable;
        if (code == DeviceError) {
            // An Orvel that cannot be opened is attached all the same.
            in.set(QStringLiteral("attached"), unopenable);
            // "yes" here depends on some unit not being openable, not on the list being non-empty.
            in.out << (unopenable ? "Orvel attached: yes\n" : "Orvel attached: no\n");
            // Only the first unit that does not answer or cannot be opened is described; the loop
            // stops after it.
            for (const Unit &u : units)
                if (!u.answering) {
                    in.set(QStringLiteral("answering"), false);
                    in.out << "Answering: no\n";
                    break;
                } else if (!u.openable) {
                    in.set(QStringLiteral("openable"), false);
                    in.set(QStringLiteral("reason"), u.reason);
                    in.set(QStringLiteral("problem"), u.reason);
                    in.out << "Can be opened: no (" << u.reason << ")\n";
                    break;
                }
            if (!names.isEmpty())
                in.out << "Devices: " << names.join(QStringLiteral(", ")) << '\n';
        }
        return code;
    }

    // The chosen unit; from here on the report is about it alone.
    const QByteArray serial = unit.serial;
    QStringList lines;
    in.set(QStringLiteral("attached"), true);
    lines << QStringLiteral("Orvel attached: yes");
    // The Devices line is added only when more than one unit is attached.
    if (names.size() > 1)
        lines << QStringLiteral("Devices: %1").arg(names.join(QStringLiteral(", ")));
    in.set(QStringLiteral("serial"), QString::fromLatin1(serial));
    in.set(QStringLiteral("mode"), modeName(serial));
    lines << QStringLiteral("Serial: %1").arg(QString::fromLatin1(serial))
          << QStringLiteral("Mode: %1").arg(modeName(serial));
    // Only a unit with an application serial is asked for version, status and timers; a bootloader
    // unit is described by serial and mode alone.
    if (Orvel::isApplicationSerial(serial)) {
        USBTALIX device;
        // A refusal from startDeviceCommand ends the command with UsageError.
        if (!startDeviceCommand(in, device))
            return UsageError;
        device.SetSerialFilter(serial);
        deferInterrupts();
        // Every request below is made even when opening failed, so each answer that comes is
        // shown; an open failure only makes the version count as unread.
        const bool opened = device.Open() == 0;
        const CfgTransfer::VersionCheck version = CfgTransfer::checkDeviceVersion(device);
        const bool versionOk = opened && version.ok();
        quint32 status = 0;
        const bool statusOk = device.GetStatus(status) == 0;
        const TimerTransfer::TimerRead on = TimerTransfer::readTimer(device, Timer::DeviceOn);
        const TimerTransfer::TimerRead transition = TimerTransfer::readTimer(device, Timer::StreamTransition);
        // Each value enters the result and the text only when its read succeeded.
        if (versionOk) {
            in.set(QStringLiteral("revision"), version.revision());
            in.set(QStringLiteral("brand"), int(version.brand));
            in.set(QStringLiteral("versionMajor"), version.version.major);
            in.set(QStringLiteral("versionMinor"), version.version.minor);
            lines << QStringLiteral("Firmware: %1").arg(firmwareText(version.version))
                  << QStringLiteral("Brand: %1").arg(version.brand);
        }
        if (statusOk) {
            in.set(QStringLiteral("status"), qint64(status));
            // The status word as eight hex digits, lowercase and zero-padded (0x1a shows as
            // 0x0000001a), followed by the names of its bits.
            lines << QStringLiteral("Status: 0x%1 (%2)")
                         .arg(status, 8, 16, QLatin1Char('0'))
                         .arg(MemoryService::statusBits(status));
        }
        if (on.ok()) {
            in.set(QStringLiteral("deviceOnTime"), on.milliseconds / 1000.0);
            lines << QStringLiteral("Device on time: %1").arg(secondsText(on.milliseconds / 1000.0));
        }
        if (transition.ok()) {
            in.set(QStringLiteral("streamTransitionTime"), transition.milliseconds / 1000.0);
            lines << QStringLiteral("Streams transition time: %1").arg(secondsText(transition.milliseconds / 1000.0));
        }
        // No request answered: the lines gathered so far are printed with "Answering: no" before
        // the failure.
        if (!versionOk && !statusOk && !on.ok() && !transition.ok()) {
            in.set(QStringLiteral("answering"), false);
            lines << QStringLiteral("Answering: no");
            in.out << lines.join(QLatin1Char('\n')) << '\n';
            return deviceFailure(in, device,
                                 QStringLiteral("the Orvel %1 is attached but answers nothing").arg(QString::fromLatin1(serial)));
        }
        in.set(QStringLiteral("answering"), true);
        // Some requests answered: what was read is printed, then the command fails all the same.
        if (!versionOk || !statusOk || !on.ok() || !transition.ok()) {
            in.out << lines.join(QLatin1Char('\n')) << '\n';
            return deviceFailure(in, device, QStringLiteral("the device did not answer every request"));
        }
    }
    // code is still Success here; every failure returned above.
    in.out << lines.join(QLatin1Char('\n')) << '\n';
    return code;
}

// ---- config get ------------------------------------------------------------------------

int configGet(Invocation &in)
{
    // single stays 0 when --single is absent, which selects the whole set; a given value must lie
    // from 1 to kConfigCount.
    qint64 single = 0;
    if (!intOption(in, QStringLiteral("single"), 1, Orvel::kConfigCount, &single))
        return UsageError;
    // The command takes exactly one argument, so index 0 exists.
    const QString path = in.args.at(0);
    // The output path is checked before the device is opened, so a refused path costs no transfer.
    if (const int refused = checkOutput(in, path, {}, true))
        return refused;
    int code = Success;
    auto orvel = openSession(in, &code);
    if (!orvel)
        return code;
    USBTALIX *device = orvel->device();
    // versionReadable has printed the error line; only the exit code is returned here.
    if (!versionReadable(in, *device))
        return DeviceError;

    QByteArray set;
    // --single 5 reads index 4 alone; without it all kConfigCount configurations are read from
    // index 0.
    const int first = single ? int(single) - 1 : 0;
    const int count = single ? 1 : Orvel::kConfigCount;
    const ReadRun read = readSet(in, *orvel, &set, first, count);
    // An interrupt or failed read returns before anything is saved, so the file is never written
    // from a partial read.
    if (read.interrupted)
        return in.interrupted(QStringLiteral("while reading the configurations"),
                              QStringLiteral("nothing was written to %1; the Orvel is unchanged").arg(QDir::toNativeSeparators(path)));
    if (!read.ok)
        return deviceFailure(in, *device, QStringLiteral("configuration %1 cannot be read").arg(read.failedAt + 1));
    // --verify: every configuration read twice, with the compare that verifies writes.
    const bool verify = in.isSet(QStringLiteral("verify"));
    // The second read goes into its own buffer and is compared with the first; any configuration
    // that differs stops the command before the file is written.
    if (verify) {
        QByteArray again;
        const ReadRun second = readSet(in, *orvel, &again, first, count);
        if (second.interrupted)
            return in.interrupted(QStringLiteral("while reading the configurations"),
                                  QStringLiteral("nothing was written to %1; the Orvel is unchanged").arg(QDir::toNativeSeparators(path)));
        if (!second.ok)
            return deviceFailure(in, *device, QStringLiteral("configuration %1 cannot be read").arg(second.failedAt + 1));
        const QList<int> differing = CfgTransfer::differingConfigurations(set, again, first, count);
        if (!differing.isEmpty()) {
            in.set(QStringLiteral("differing"), numbersJson(differing));
            in.state = QStringLiteral("nothing was written to %1; the Orvel is unchanged").arg(QDir::toNativeSeparators(path));
            return in.fail(ReadBackDiffers, QStringLiteral("device"),
                           QStringLiteral("%1 read differently twice; nothing was written").arg(configurationsText(differing)));
        }
    }

    QByteArray image;
    // A single file holds only the chosen record: for --single 5 the RecordBytes bytes from offset
    // 4 * RecordBytes.
    if (single) {
        image = CfgFiles::encodeSingle(set.mid(first * CfgFiles::RecordBytes, CfgFiles::RecordBytes));
    } else {
        // The timers are read after the configurations; if either cannot be read, nothing is
        // saved.
        const TimerTransfer::TimerRead on = TimerTransfer::readTimer(*device, Timer::DeviceOn);
        const TimerTransfer::TimerRead transition = TimerTransfer::readTimer(*device, Timer::StreamTransition);
        if (!on.ok() || !transition.ok())
            return deviceFailure(in, *device, QStringLiteral("the timers cannot be read"));
        if (verify) {
            const TimerTransfer::TimerRead onAgain = TimerTransfer::readTimer(*device, Timer::DeviceOn);
            const TimerTransfer::TimerRead transitionAgain = TimerTransfer::readTimer(*device, Timer::StreamTransition);
            if (!onAgain.ok() || !transitionAgain.ok())
                return deviceFailure(in, *device, QStringLiteral("the timers cannot be read"));
            // With --verify the timers are read twice too, compared by their milliseconds.
            if (onAgain.milliseconds != on.milliseconds || transitionAgain.milliseconds != transition.milliseconds)
                return in.fail(ReadBackDiffers, QStringLiteral("device"),
                               QStringLiteral("the timers read differently twice; nothing was written"));
        }
        // The file takes each timer's seconds value rather than its milliseconds.
        CfgFiles::WholeSet content;
        content.set = set;
        // The values the Globals tab shows for them, as the window saves them.
        content.deviceOnTime = on.seconds;
        content.streamOnTime = transition.seconds;
        image = CfgFiles::encodeWholeSet(content);
        in.set(QStringLiteral("deviceOnTime"), on.seconds);
        in.set(QStringLiteral("streamTransitionTime"), transition.seconds);
    }
    // Values no editor allows are kept as read, and named.
    const int problems = warnProblems(in, set, first, count);
    // saveFile false ends the command with BadFile.
    if (!saveFile(in, path, image))
        return BadFile;
    in.set(QStringLiteral("file"), path);
    in.set(QStringLiteral("verified"), verify);
    // One-based numbers of the configurations saved: the single index, or all sixteen.
    in.set(QStringLiteral("configurations"), numbersJson(single ? QList<int>{first} : QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // In the single case the first arg fills %1 with the number and the outer arg fills %2 with
    // the path; in the whole-set case the outer arg fills %1.
    reportSaved(in, path,
                (single ? QStringLiteral("Configuration %1 saved to %2").arg(single)
                        : QStringLiteral("16 configurations and both timers saved to %1"))
                    .arg(QDir::toNativeSeparators(path)));
    // The file is kept as read, yet the exit code is BadFile so a script sees that the backup
    // holds values no editor allows.
    if (problems > 0)
        return in.fail(BadFile, QDir::toNativeSeparators(path),
                       QStringLiteral("saved as read, with %1 value(s) outside the editors' ranges").arg(problems));
    return Success;
}

// ---- config set ------------------------------------------------------------------------

// The file of config set and config verify with its --slot: a single-configuration file
// needs one, a whole-set file takes none. Success, or the exit code after the error line.
int loadFileForSlot(Invocation &in, const QString &path, LoadedCfgFile *file, qint64 *slot)
{
    // slot stays 0 when --slot is absent; a given slot must lie from 1 to kConfigCount.
    if (!intOption(in, QStringLiteral("slot"), 1, Orvel::kConfigCount, slot))
        return UsageError;
    const int loadCode = loadCfgFile(in, path, file);
    if (loadCode != Success)
        return loadCode;
    // The file's kind decides: a single file without a slot and a whole-set file with one are both
    // usage errors.
    if (file->single && !*slot)
        return in.fail(UsageError, QDir::toNativeSeparators(path),
                       QStringLiteral("a single-configuration file needs --slot N (1-16)"));
    if (!file->single && *slot)
        return in.fail(UsageError, QDir::toNativeSeparators(path),
                       QStringLiteral("--slot is for single-configuration files; this file holds all 16"));
    return Success;
}

// Writes a loaded file: a whole set with its timers, or one record into the chosen slot. Only the
// configurations of the file are written, then taken up.
int configSet(Invocation &in)
{
    qint64 slot = 0;
    const QString path = in.args.at(0);
    LoadedCfgFile file;
    if (const int code = loadFileForSlot(in, path, &file, &slot))
        return code;

    QByteArray set = file.whole.set;
    QList<int> indexes;
    // The single record is placed into a zeroed set at its slot: slot 3 fills the RecordBytes
    // bytes from 2 * RecordBytes, and only index 2 is written.
    if (file.single) {
        set = QByteArray(CfgFiles::SetBytes, '\0');
        set.replace((int(slot) - 1) * CfgFiles::RecordBytes, CfgFiles::RecordBytes, file.record);
        indexes << int(slot) - 1;
    } else {
        for (int n = 0; n < Orvel::kConfigCount; ++n)
            indexes << n;
    }
    // The range check covers just the indexes written: index 0 with 16 for a whole set, slot - 1
    // with 1 for a single file. It runs before the device is opened, so a refused file sends
    // nothing.
    if (const int refused = refuseOutsideRanges(in, path, set, indexes.first(), int(indexes.size())))
        return refused;

    int code = Success;
    auto orvel = openSession(in, &code);
    if (!orvel)
        return code;
    USBTALIX *device = orvel->device();
    if (!versionReadable(in, *device))
        return DeviceError;
    // The written indexes and the take-up are put into the result before success is checked, so a
    // failure's JSON shows how far the write got.
    const WriteRun written = writeConfigurations(in, *orvel, set, indexes);
    in.set(QStringLiteral("file"), path);
    in.set(QStringLiteral("written"), numbersJson(written.written));
    in.set(QStringLiteral("takenUp"), written.updated);
    if (!written.ok())
        return writeFailure(in, *device, written, indexes);
    // A single file brings no timers; it is done once its configuration is written.
    if (file.single) {
        in.out << QStringLiteral("Configuration %1 written and verified").arg(slot) << '\n';
        return Success;
    }
    // A whole-set file without timer values leaves the timers untouched.
    if (!file.whole.hasTimers) {
        in.out << "16 configurations written and verified; the file holds no timer values, the timers were left "
                  "as they were\n";
        return Success;
    }
    // An interrupt is checked between the configurations and the timers: the configurations are
    // already taken up, the timers are left.
    if (interruptRequested())
        return in.interrupted(QStringLiteral("before the timers were written"),
                              QStringLiteral("configurations 1-16 are written, verified and taken up; the timers were "
                                             "left as they were"));
    // Set before the timers so a timer failure reports the configurations as done; cleared once
    // both timers succeeded.
    in.state = QStringLiteral("configurations 1-16 are written, verified and taken up");
    if (const int failed = writeTimersVerified(in, *device, file.whole.deviceOnTime, true, file.whole.streamOnTime, true))
        return failed;
    in.state.clear();
    // The reported timers are the file's seconds passed through millisecondsFromSeconds and back,
    // the same conversion config verify compares with.
    const double on = GlobalTimers::millisecondsFromSeconds(file.whole.deviceOnTime) / 1000.0;
    const double transition = GlobalTimers::millisecondsFromSeconds(file.whole.streamOnTime) / 1000.0;
    in.set(QStringLiteral("deviceOnTime"), on);
    in.set(QStringLiteral("streamTransitionTime"), transition);
    in.out << "16 configurations written and verified; device on time " << secondsText(on)
           << ", streams transition time " << secondsText(transition) << '\n';
    return Success;
}

// ---- config verify ------------------------------------------------------------------------

int configVerify(Invocation &in)
{
    qint64 slot = 0;
    const QString path = in.args.at(0);
    LoadedCfgFile file;
    if (const int code = loadFileForSlot(in, path, &file, &slot))
        return code;
    int code = Success;
    auto orvel = openSession(in, &code);
    if (!orvel)
        return code;
    USBTALIX *device = orvel->device();
    if (!versionReadable(in, *device))
        return DeviceError;
    // The read covers only what the file holds: one configuration at slot - 1, or all of them from
    // index 0.
    const int first = file.single ? int(slot) - 1 : 0;
    const int count = file.single ? 1 : Orvel::kConfigCount;
    QByteArray held;
    const ReadRun read = readSet(in, *orvel, &held, first, count);
    // Nothing is written during a verify, so an interrupt leaves the Orvel unchanged.
    if (read.interrupted)
        return in.interrupted(QStringLiteral("while reading the configurations"), QStringLiteral("the Orvel is unchanged"));
    if (!read.ok)
        return deviceFailure(in, *device, QStringLiteral("configuration %1 cannot be read").arg(read.failedAt + 1));

    // The wanted set is built as config set builds it, so a single record sits at the slot it is
    // compared with.
    QByteArray wanted = file.whole.set;
    if (file.single) {
        wanted = QByteArray(CfgFiles::SetBytes, '\0');
        wanted.replace(first * CfgFiles::RecordBytes, CfgFiles::RecordBytes, file.record);
    }
    // The compare every verification uses; the words name each difference.
    const QList<int> differing = CfgTransfer::differingConfigurations(wanted, held, first, count);
    QStringList lines;
    // Each differing configuration is described field by field, each line prefixed "Configuration
    // N, "; when no field shows the difference, one general line names the configuration.
    for (int n : differing) {
        const QStringList words = CfgText::recordDiff(CfgText::recordFrom(wanted, n), CfgText::recordFrom(held, n),
                                                      QStringLiteral("Configuration %1, ").arg(n + 1));
        lines << (words.isEmpty() ? QStringList{QStringLiteral("Configuration %1: the records differ in bytes no field shows").arg(n + 1)}
                                  : words);
    }
    // Timers are compared only for a whole-set file that holds them; a single file or one without
    // timers leaves them out.
    if (!file.single && file.whole.hasTimers) {
        const TimerTransfer::TimerRead on = TimerTransfer::readTimer(*device, Timer::DeviceOn);
        const TimerTransfer::TimerRead transition = TimerTransfer::readTimer(*device, Timer::StreamTransition);
        if (!on.ok() || !transition.ok())
            return deviceFailure(in, *device, QStringLiteral("the timers cannot be read"));
        const double wantOn = GlobalTimers::millisecondsFromSeconds(file.whole.deviceOnTime) / 1000.0;
        const double wantTransition = GlobalTimers::millisecondsFromSeconds(file.whole.streamOnTime) / 1000.0;
        // Both sides are milliseconds divided by 1000, compared exactly; the line shows the file's
        // value first, then the device's.
        if (on.milliseconds / 1000.0 != wantOn)
            lines << QStringLiteral("Device on time: %1 -> %2").arg(secondsText(wantOn), secondsText(on.milliseconds / 1000.0));
        if (transition.milliseconds / 1000.0 != wantTransition)
            lines << QStringLiteral("Streams transition time: %1 -> %2")
                         .arg(secondsText(wantTransition), secondsText(transition.milliseconds / 1000.0));
    }
    // same is true only when no configuration and no timer differs.
    in.set(QStringLiteral("file"), path);
    in.set(QStringLiteral("same"), lines.isEmpty());
    in.set(QStringLiteral("differing"), numbersJson(differing));
    in.set(QStringLiteral("differences"), QJsonArray::fromStringList(lines));
    // Success when the device holds the file, Differences when any line was produced.
    if (lines.isEmpty()) {
        in.out << "The Orvel holds " << QDir::toNativeSeparators(path) << '\n';
        return Success;
    }
    in.out << lines.join(QLatin1Char('\n')) << '\n';
    return Differences;
}

// ---- timers ----------------------------------------------------------------------------

bool secondsOption(Invocation &in, const QString &name, double *seconds)
{
    // The value must parse as a number and lie from 0 to MaxTenths / 10 seconds. The range test is
    // negated rather than written as two comparisons, so a NaN, for which every comparison is
    // false, is refused too.
    bool ok = false;
    const double v = in.value(name).toDouble(&ok);
    if (!ok || !(v >= 0.0 && v <= GlobalTimers::MaxTenths / 10.0)) {
        in.fail(UsageError, QStringLiteral("--") + name,
                QStringLiteral("\"%1\" is not a time from 0 to 20 seconds").arg(in.value(name)));
        return false;
    }
    *seconds = v;
    return true;
}

int timers(Invocation &in)
{
    // A timer not given stays 0 but is never written, since setOn or setTransition is false for
    // it.
    double on = 0;
    double transition = 0;
    const bool setOn = in.isSet(QStringLiteral("device-on"));
    const bool setTransition = in.isSet(QStringLiteral("transition"));
    // Both values are checked before the device is opened, so a bad value sends nothing.
    if ((setOn && !secondsOption(in, QStringLiteral("device-on"), &on))
        || (setTransition && !secondsOption(in, QStringLiteral("transition"), &transition)))
        return UsageError;
    int code = Success;
    auto device = openDevice(in, &code);
    if (!device)
        return code;
    // Only a command that sets a timer is reported by its outcome alone; a plain read is not.
    in.outcomeOnly = setOn || setTransition;
    // The given timers are written and verified first; both are then read back and printed,
    // whether or not anything was set.
    if (const int failed = writeTimersVerified(in, *device, on, setOn, transition, setTransition))
        return failed;
    const TimerTransfer::TimerRead onRead = TimerTransfer::readTimer(*device, Timer::DeviceOn);
    const TimerTransfer::TimerRead transitionRead = TimerTransfer::readTimer(*device, Timer::StreamTransition);
    if (!onRead.ok() || !transitionRead.ok())
        return deviceFailure(in, *device, QStringLiteral("the timers cannot be read"));
    in.set(QStringLiteral("deviceOnTime"), onRead.milliseconds / 1000.0);
    in.set(QStringLiteral("streamTransitionTime"), transitionRead.milliseconds / 1000.0);
    in.out << "Device on time: " << secondsText(onRead.milliseconds / 1000.0) << '\n'
           << "Streams transition time: " << secondsText(transitionRead.milliseconds / 1000.0) << '\n';
    return Success;
}

// ---- flash read --------------------------------------------------------------------------

// The external flash the service reads reach.
constexpr quint32 kExternalFlashBytes = 0x100000;
// A read is split in pieces of this size so that an interrupt is answered between them.
constexpr int kReadPiece = 16 * 1024;

// Refuses a range that starts outside [low, low + bytes) or runs past its end, naming the memory
// and its bounds in the error line.
bool rangeInside(Invocation &in, quint32 address, qint64 length, quint32 low, quint32 bytes, const char *memory)
{
    // The end is computed in 64 bits, so low + bytes cannot wrap even at the top of the 32-bit
    // address space.
    const quint64 end = quint64(low) + bytes;
    if (address < low || address >= end) {
        in.fail(UsageError, QStringLiteral("--address"),
                QStringLiteral("0x%1 is outside the %2 (0x%3 to 0x%4)")
                    .arg(address, 8, 16, QLatin1Char('0'))
                    .arg(QLatin1String(memory))
                    .arg(low, 8, 16, QLatin1Char('0'))
                    .arg(quint32(end - 1), 8, 16, QLatin1Char('0')));
        return false;
    }
    // address + length is summed in 64 bits too; a range may end exactly at end: the default
    // internal read, base plus the whole size, is accepted.
    if (quint64(address) + quint64(length) > end) {
        in.fail(UsageError, QStringLiteral("--length"),
                QStringLiteral("%1 bytes from 0x%2 run past the end of the %3 (0x%4)")
                    .arg(length)
                    .arg(address, 8, 16, QLatin1Char('0'))
                    .arg(QLatin1String(memory))
                    .arg(quint32(end - 1), 8, 16, QLatin1Char('0')));
        return false;
    }
    return true;
}

// Reads internal or external flash into a file in pieces, then saves it only when every piece was
// read.
int flashRead(Invocation &in, bool internal)
{
    // An external read has no default range, so both options must be given.
    if (!internal && (!in.isSet(QStringLiteral("address")) || !in.isSet(QStringLiteral("length"))))
        return in.fail(UsageError, QStringLiteral("flash read external"), QStringLiteral("--address and --length are needed"));
    // The defaults of an internal read, the whole internal flash from its base, stand when the
    // options are absent.
    quint32 address = internal ? Orvel::kInternalFlashBase : 0;
    qint64 length = internal ? Orvel::kInternalFlashBytes : 0;
    // length is limited to kMaxServiceLength here, and to the memory's own size by rangeInside
    // below.
    if (!addressOption(in, QStringLiteral("address"), &address)
        || !intOption(in, QStringLiteral("length"), 1, Orvel::kMaxServiceLength, &length))
        return UsageError;
    if (internal ? !rangeInside(in, address, length, Orvel::kInternalFlashBase, Orvel::kInternalFlashBytes, "internal flash")
                 : !rangeInside(in, address, length, 0, kExternalFlashBytes, "external flash"))
        return UsageError;
    const QString path = in.args.at(0);
    // The output path is checked before the device is opened.
    if (const int refused = checkOutput(in, path, {}, true))
        return refused;
    int code = Success;
    auto device = openDevice(in, &code);
    if (!device)
        return code;
    QByteArray bytes;
    const QString phase = internal ? QStringLiteral("reading internal") : QStringLiteral("reading external");
    // An interrupt is checked before every piece; it returns before saving, so no partial file is
    // written.
    for (qint64 done = 0; done < length;) {
        if (interruptRequested())
            return in.interrupted(QStringLiteral("while reading flash"),
                                  QStringLiteral("nothing was written to %1; the Orvel is unchanged").arg(QDir::toNativeSeparators(path)));
        // The percentage is drawn before each piece: a length of 65536 shows 0, 25, 50 and 75 %
        // before the four pieces, then 100 after the loop.
        in.console.progress(phase, int(done * 100 / length));
        // Pieces are kReadPiece bytes except the last: a length of 40000 reads 16384, 16384 and
        // 7232 bytes.
        const int piece = int(qMin<qint64>(kReadPiece, length - done));
        // Each piece starts where the previous one ended.
        const quint32 at = address + quint32(done);
        if (internal) {
            const MemoryService::InternalRead read = MemoryService::readInternalFlash(*device, at, piece);
            // An internal failure names the address it failed at; an external failure has no
            // address to name.
            if (!read.ok())
                return deviceFailure(in, *device,
                                     QStringLiteral("internal flash cannot be read at 0x%1").arg(read.failedAt, 8, 16, QLatin1Char('0')));
            bytes += read.bytes;
        } else {
            const MemoryService::ExternalRead read = MemoryService::readExternalFlash(*device, at, piece);
            if (!read.ok())
                return deviceFailure(in, *device, QStringLiteral("external flash cannot be read"));
            bytes += read.bytes;
        }
        done += piece;
    }
    // The full 100 % is drawn only after every piece was read.
    in.console.progress(phase, 100);
    in.console.finishProgress();
    if (!saveFile(in, path, bytes))
        return BadFile;
    in.set(QStringLiteral("file"), path);
    in.set(QStringLiteral("address"), qint64(address));
    in.set(QStringLiteral("length"), length);
    reportSaved(in, path,
                QStringLiteral("%1 bytes of %2 flash from 0x%3 saved to %4")
                    .arg(length)
                    .arg(internal ? QStringLiteral("internal") : QStringLiteral("external"))
                    .arg(address, 8, 16, QLatin1Char('0'))
                    .arg(QDir::toNativeSeparators(path)));
    return Success;
}

// ---- firmware install --------------------------------------------------------------------

bool confirmed(Invocation &in, const QString &path, const QByteArray &serial)
{
    // Only a person at a terminal is asked.
    if (in.isSet(QStringLiteral("yes")) || !isatty(fileno(stdin)))
        return true;
    // The question has no line end, so the stream is flushed to show it before waiting.
    in.err << "Install " << QDir::toNativeSeparators(path) << " on the Orvel " << QString::fromLatin1(serial)
           << "? [y/N] ";
    in.err.flush();
    // Waiting for the answer is no transfer: an interrupt ends it.
    for (;;) {
        // Checked between polls, so an interrupt ends the wait within about 100 ms and counts as
        // no answer.
        if (interruptRequested())
            return false;
        // Waits up to 100 ms for stdin to become readable.
        struct pollfd watched = {STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&watched, 1, 100);
        // Readable input ends the wait; a poll cut short by a signal (EINTR) is retried; any other
        // poll error counts as no.
        if (ready > 0)
            break;
        if (ready < 0 && errno != EINTR)
            return false;
    }
    // At most 15 bytes are read into a zeroed buffer, and only the first character decides: "yes"
    // or "Y" confirm, an empty line or end of input do not.
    char answer[16] = {};
    const ssize_t n = ::read(STDIN_FILENO, answer, sizeof answer - 1);
    return n > 0 && (answer[0] == 'y' || answer[0] == 'Y');
}

int firmwareInstall(Invocation &in)
{
    const QString path = in.args.at(0);
    // The file is checked before the device is opened, so a refused file touches no Orvel.
    if (!upgradeFileAccepted(in, path))
        return BadFile;
    int code = Success;
    auto device = openDevice(in, &code);
    if (!device)
        return code;
    const QByteArray serial = device->SerialNumber();
    // Not confirmed: an interrupt at the question exits as interrupted, any other no as a usage
    // error; nothing was sent either way.
    if (!confirmed(in, path, serial)) {
        if (interruptRequested())
            return in.interrupted(QStringLiteral("at the question"), QStringLiteral("nothing was installed; the Orvel is unchanged"));
        return in.fail(UsageError, QDir::toNativeSeparators(path),
                       QStringLiteral("not installed: confirm on a terminal or give --yes"));
    }
    // The version before installing; empty (no application or unreadable) goes to the result as
    // null.
    const QString before = firmwareVersion(*device);
    in.set(QStringLiteral("file"), path);
    in.set(QStringLiteral("versionBefore"), before.isEmpty() ? QJsonValue() : QJsonValue(before));
    // installFirmware has printed any error line and set in.state; its code is passed on as it is.
    code = installFirmware(in, *device, path);
    if (code != Success)
        return code;
    // The version the restarted application reported (installFirmware read it).
    in.out << "Firmware " << in.result.value(QStringLiteral("versionAfter")).toString()
           << " installed; the Orvel restarted in application mode\n";
    return Success;
}

QCommandLineOption flagOption(const char *name, const char *description)
{
    return QCommandLineOption(QLatin1String(name), QLatin1String(description));
}

} // namespace

// Builds the command table: words, help texts, options, whether a device is needed, argument
// counts and the function that runs each command.
QList<Command> deviceCommands()
{
    QList<Command> list;
    Command c;

    // c is reset before each entry, so no field of the previous command carries over.
    c = Command();
    c.words = QStringList{QStringLiteral("list")};
    c.summary = QStringLiteral("every attached Orvel: serial, mode, bus and address, and whether it can be opened");
    c.details = QStringLiteral(
        "Lists every attached Orvel, one line each: its serial number as it reports it, its\n"
        "mode (application or bootloader), its USB bus and address, and whether it can be\n"
        "opened (and why not). No Orvel attached is no error: the list is empty.");
    // Qualified because the local QList named list hides the function of that name here.
    c.run = Cli::list;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("info")};
    c.synopsis = QStringLiteral("[--json]");
    c.summary = QStringLiteral("whether an Orvel is attached, its mode, serial, version, status and timers");
    c.details = QStringLiteral(
        "Lists the serial numbers of all attached Orvels and describes the chosen one: its\n"
        "mode, told by the serial number's form (application or bootloader), and in\n"
        "application mode the firmware's version and revision and the brand from its version\n"
        "block, the status word and both timers in seconds. Exit code 2 when none is attached.");
    // The device flag marks commands that work on an attached Orvel; list does not set it.
    c.device = true;
    c.run = info;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("config"), QStringLiteral("get")};
    c.synopsis = QStringLiteral("FILE [--single N]");
    c.summary = QStringLiteral("reads the sixteen configurations and both timers into a whole-set file");
    c.details = QStringLiteral(
        "Reads the configurations and both timers as \"Configuration Get\" does and writes the\n"
        "same whole-set file (.cfg731) that \"Save configuration\" writes for them. With\n"
        "--single N only configuration N is read and written as a single-configuration file\n"
        "(.cfg731_Single). The file is written only when every read succeeded; FILE - writes\n"
        "to standard output. Values no editor allows (a corrupted transfer) are kept as read\n"
        "and named in one warning line each; the file is still written, with exit code 4.\n"
        "--verify reads everything twice and writes nothing when the two reads differ\n"
        "(exit code 3): a backup that is read wrong is never kept.");
    c.options = {valueOption("single", "configuration 1-16 alone, as a single-configuration file", "N"),
                 flagOption("verify", "read every configuration and timer twice; a difference writes nothing (exit code 3)")};
    c.device = true;
    // FILE is the only argument; the run functions read in.args.at(0) on that basis.
    c.minArgs = c.maxArgs = 1;
    c.run = configGet;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("config"), QStringLiteral("set")};
    c.synopsis = QStringLiteral("FILE [--slot N]");
    c.summary = QStringLiteral("writes a configuration file to the device, each configuration verified");
    c.details = QStringLiteral(
        "A whole-set file writes all sixteen configurations as \"Configuration Set\" does\n"
        "(version check, the same retries, each read back and compared, then UpdateConfig)\n"
        "and then both timers. A single-configuration file needs --slot N and writes that\n"
        "configuration only, read back and compared, then UpdateConfig. A file the window\n"
        "would refuse is refused for the same reason before anything is sent (exit code 4),\n"
        "and so is one holding values no editor allows, each named in a warning line,\n"
        "unless --force is given. A configuration that reads back differently gives exit\n"
        "code 3; an Orvel that does not take the written configurations up (UpdateConfig\n"
        "fails) gives exit code 2 and the timers are not sent. An interrupt ends the\n"
        "configuration in flight and sends no UpdateConfig (exit code 130).");
    c.options = {valueOption("slot", "the configuration 1-16 a single-configuration file goes to", "N"),
                 flagOption("force", "write values outside the editors' ranges as they are")};
    c.device = true;
    c.minArgs = c.maxArgs = 1;
    // Like firmware install below, config set is reported by its outcome alone; timers sets
    // outcomeOnly itself and only when it writes.
    c.outcomeOnly = true;
    c.run = configSet;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("config"), QStringLiteral("verify")};
    c.synopsis = QStringLiteral("FILE [--slot N]");
    c.summary = QStringLiteral("compares a configuration file with what the device holds");
    c.details = QStringLiteral(
        "Reads the configurations (and, for a whole-set file with timer values, both timers)\n"
        "and compares them with FILE; every difference is printed in words, the file's value\n"
        "first. Exit code 0 when the device holds the file, 1 when not. A single-configuration\n"
        "file is compared with configuration N of --slot N.");
    c.options = {valueOption("slot", "the configuration 1-16 a single-configuration file is compared with", "N")};
    c.device = true;
    c.minArgs = c.maxArgs = 1;
    c.run = configVerify;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("timers")};
    c.synopsis = QStringLiteral("[--device-on S] [--transition S]");
    c.summary = QStringLiteral("prints both timers in seconds; sets those given");
    c.details = QStringLiteral(
        "Sets the device on time and the streams transition time given (0 to 20 seconds,\n"
        "sent in whole tenths as the Globals tab sends them), then reads both and prints them.");
    c.options = {valueOption("device-on", "device on time in seconds, 0-20", "S"),
                 valueOption("transition", "streams transition time in seconds, 0-20", "S")};
    c.device = true;
    c.run = timers;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("firmware"), QStringLiteral("install")};
    c.synopsis = QStringLiteral("FILE.upg [--yes]");
    c.summary = QStringLiteral("installs an upgrade file as \"Firmware Change\" does");
    c.details = QStringLiteral(
        "Checks the file before anything is sent (exit code 4 when it is refused), switches\n"
        "the device into its bootloader when needed, writes and verifies the application\n"
        "pages and the external flash section and starts the new application, with the same\n"
        "waits and retries as the window. It succeeds (exit code 0) only once the Orvel came\n"
        "back with its application serial number and its version block was read; the last\n"
        "line then names that version. A firmware that was written but did not start leaves\n"
        "the Orvel in bootloader mode (exit code 2). The log lines go to stderr, with\n"
        "progress as a bar on a terminal and a line every 10 % otherwise; the dumps of an\n"
        "external section that read back differently only with --verbose. An interrupt is\n"
        "told when the installation has ended: it is not stopped half-way. On a terminal it\n"
        "asks first unless --yes is given.");
    c.options = {flagOption("yes", "install without asking")};
    c.device = true;
    c.minArgs = c.maxArgs = 1;
    c.outcomeOnly = true;
    c.run = firmwareInstall;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("flash"), QStringLiteral("read"), QStringLiteral("internal")};
    c.synopsis = QStringLiteral("OUT.bin [--address A] [--length N]");
    c.summary = QStringLiteral("reads internal flash (unscrambled) into a file");
    c.details = QStringLiteral(
        "Reads internal flash as the service read does, by default all 256 KB from\n"
        "0x08000000, and writes the plain bytes to OUT.bin (- for standard output). The file\n"
        "is written only when every chunk was read. A range outside internal flash\n"
        "(0x08000000 to 0x0803ffff) is a usage error.");
    c.options = {valueOption("address", "start address, decimal or 0x hexadecimal (default 0x08000000)", "A"),
                 valueOption("length", "bytes to read, 1-262144 (default 262144)", "N")};
    c.device = true;
    c.minArgs = c.maxArgs = 1;
    // Both flash read commands share flashRead; the lambda fixes which memory is read.
    c.run = [](Invocation &in) { return flashRead(in, true); };
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("flash"), QStringLiteral("read"), QStringLiteral("external")};
    c.synopsis = QStringLiteral("OUT.bin --address A --length N");
    c.summary = QStringLiteral("reads external flash (unscrambled) into a file");
    c.details = QStringLiteral(
        "Reads external flash as the service read does, unscrambles whole words and writes\n"
        "them to OUT.bin (- for standard output). A range outside external flash (0 to\n"
        "0xfffff) is a usage error.");
    c.options = {valueOption("address", "start address, decimal or 0x hexadecimal", "A"),
                 valueOption("length", "bytes to read, 1-1048576", "N")};
    c.device = true;
    c.minArgs = c.maxArgs = 1;
    // The external form fixes internal to false, so flashRead demands --address and --length.
    c.run = [](Invocation &in) { return flashRead(in, false); };
    list << c;

    return list;
}

} // namespace Cli
