// orvelctl provision: one unit end to end on a production line, with a record per unit.
#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <utility>

#include "cli/cfgfileload.h"
#include "cli/cfgtext.h"
#include "cli/provision.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/transfers.h"
#include "config/cfgfiles.h"
#include "config/cfgtransfer.h"
#include "config/globaltimers.h"
#include "config/timertransfer.h"
#include "device/usbtalix.h"
#include "session/orvelsession.h"
#include "service/memoryservice.h"
#include "service/upgradeimage.h"

namespace Cli {

namespace {

using TimerTransfer::Timer;

// Accepts exactly two comma-separated numbers; any other count leaves both ok flags false, so the
// usage failure is reported. Each value must lie from 0 to GlobalTimers::MaxTenths / 10 seconds,
// and the negated range tests also reject NaN. For example, "2.5, 1" gives on 2.5 and transition
// 1.
bool timersOption(Invocation &in, double *on, double *transition)
{
    const QStringList parts = in.value(QStringLiteral("timers")).split(QLatin1Char(','));
    bool okOn = false;
    bool okTransition = false;
    if (parts.size() == 2) {
        *on = parts.at(0).trimmed().toDouble(&okOn);
        *transition = parts.at(1).trimmed().toDouble(&okTransition);
    }
    const double max = GlobalTimers::MaxTenths / 10.0;
    if (!okOn || !okTransition || !(*on >= 0 && *on <= max) || !(*transition >= 0 && *transition <= max)) {
        in.fail(UsageError, QStringLiteral("--timers"),
                QStringLiteral("\"%1\" is not ON,TRANSITION in seconds from 0 to 20").arg(in.value(QStringLiteral("timers"))));
        return false;
    }
    return true;
}

// Whether the unit already runs the image's application and holds its external section.
bool holdsFirmware(USBTALIX &device, const QByteArray &image)
{
    using namespace UpgradeImage;
    // A serial that isApplicationSerial rejects means the unit is not in its application.
    // Returning false here leads the caller to install the firmware.
    if (!Orvel::isApplicationSerial(device.SerialNumber()))
        return false;
    // Piece by piece, so that a unit with other firmware is told after the first piece.
    constexpr int kPiece = 16 * 1024;
    // Compares the application area of internal flash with the image from AppOffset, in 16 KiB
    // pieces; qMin shortens the last piece. A failed read or any differing byte stops at once. For
    // example, an AppLength of 40000 would be read as 16384, 16384 and 7232.
    for (int done = 0; done < AppLength; done += kPiece) {
        const int length = qMin(kPiece, AppLength - done);
        const MemoryService::InternalRead app =
            MemoryService::readInternalFlash(device, Orvel::kApplicationBase + quint32(done), length);
        if (!app.ok() || app.bytes != image.mid(AppOffset + done, length))
            return false;
    }
    // Then compares the external flash, from address 0, against the image from ExtOffset, in
    // pieces of the same size.
    for (int done = 0; done < ExtLength; done += kPiece) {
        const int length = qMin(kPiece, ExtLength - done);
        const MemoryService::ExternalRead external = MemoryService::readExternalFlash(device, quint32(done), length);
        if (!external.ok() || external.bytes != image.mid(ExtOffset + done, length))
            return false;
    }
    return true;
}

} // namespace

// Checks each input in turn and fills plan and record without any device request. It returns the
// first refusal's code, or Success. The order is: both paths present, --timers, the record path,
// the firmware file, the configuration file, then the hashes and version into record, whole-set
// only, the value ranges, and last the timer values.
int planProvision(Invocation &in, ProvisionPlan *plan, QJsonObject &record)
{
    const QString firmwarePath = in.value(QStringLiteral("firmware"));
    const QString configPath = in.value(QStringLiteral("config"));
    plan->firmwarePath = firmwarePath;
    plan->configPath = configPath;

    // Everything that can be refused is refused before the first request.
    if (firmwarePath.isEmpty() || configPath.isEmpty())
        return in.fail(UsageError, QStringLiteral("provision"), QStringLiteral("--firmware and --config are needed"));
    double wantOn = 0;
    double wantTransition = 0;
    const bool timersGiven = in.isSet(QStringLiteral("timers"));
    if (timersGiven && !timersOption(in, &wantOn, &wantTransition))
        return UsageError;
    // The record path is accepted only if it is not stdout and passes checkOutput with both input
    // paths. recordAccepted then lets finishRecord append, including for a later failure.
    if (in.isSet(QStringLiteral("record"))) {
        const QString path = in.value(QStringLiteral("record"));
        if (isStdout(path))
            return in.fail(UsageError, path, QStringLiteral("the record needs a file"));
        if (const int refused = checkOutput(in, path, {firmwarePath, configPath}, false))
            return refused;
        plan->recordAccepted = true;
    }
    QByteArray &image = plan->image;
    if (!upgradeFileAccepted(in, firmwarePath, &image))
        return BadFile;
    LoadedCfgFile file;
    if (const int code = loadCfgFile(in, configPath, &file))
        return code;
    // What went onto the unit, by content: the files as they were read.
    record.insert(QStringLiteral("firmwareSha256"), fileSha256(firmwarePath));
    record.insert(QStringLiteral("configSha256"), fileSha256(configPath));
    // The version is read from the image's content. The record and messages show it as
    // "major.minor", so 3 and 12 give "3.12".
    const DeviceVersion imageVersion = upgradeImageVersion(image);
    const QString fileVersion = QStringLiteral("%1.%2").arg(imageVersion.major).arg(imageVersion.minor);
    plan->imageVersion = imageVersion;
    plan->fileVersion = fileVersion;
    record.insert(QStringLiteral("firmwareFileVersion"), fileVersion);
    // This refusal comes after the hashes and firmware version are in record, so the record of
    // this refused run still carries them.
    if (file.single)
        return in.fail(UsageError, QDir::toNativeSeparators(configPath),
                       QStringLiteral("provision writes all 16 configurations; this file holds one"));
    if (const int refused = refuseOutsideRanges(in, configPath, file.whole.set, 0, Orvel::kConfigCount))
        return refused;
    // Timers are set when given on the command line or when the file holds them. The command-line
    // values take precedence over the file's deviceOnTime and streamOnTime.
    plan->setTimers = timersGiven || file.whole.hasTimers;
    if (!timersGiven) {
        wantOn = file.whole.deviceOnTime;
        wantTransition = file.whole.streamOnTime;
    }
    plan->wantOn = wantOn;
    plan->wantTransition = wantTransition;
    plan->set = file.whole.set;
    return Success;
}

// Runs the steps wait, firmware, configurations and timers on one unit, in that order. Each step
// opens with steps.begin and, on success, closes with steps.end. It returns at the first failure
// or interrupt, with in.state telling what the unit then holds where set. A non-null given is a
// unit already chosen; otherwise chooseUnit picks one.
int provisionUnit(Invocation &in, const ProvisionPlan &plan, const Unit *given, Steps &steps, QJsonObject &record)
{
    const QString &firmwarePath = plan.firmwarePath;
    const QByteArray &image = plan.image;
    const DeviceVersion &imageVersion = plan.imageVersion;
    const QString &fileVersion = plan.fileVersion;
    const bool setTimers = plan.setTimers;
    const double wantOn = plan.wantOn;
    const double wantTransition = plan.wantTransition;
    int code = Success;
    steps.begin(QStringLiteral("wait"));
    Unit chosen;
    // A given unit's serial is put into the invocation in its application form, so the record and
    // later output carry it.
    if (given) {
        chosen = *given;
        if (!chosen.serial.isEmpty())
            in.set(QStringLiteral("serial"), QString::fromLatin1(applicationSerial(chosen.serial)));
    } else if (!chooseUnit(in, &code, &chosen)) {
        return code;
    }
    steps.end(QStringLiteral("found"), QString::fromLatin1(chosen.serial));
    record.insert(QStringLiteral("serial"), in.result.value(QStringLiteral("serial")));
    // The session opens on the given unit when there is one, otherwise through the invocation's
    // own selection. A null session means code already holds the failure.
    auto orvel = given ? openSession(in, chosen, &code) : openSession(in, &code);
    if (!orvel)
        return code;
    USBTALIX *device = orvel->device();

    // An empty version string is recorded as JSON null rather than "".
    const QString before = firmwareVersion(*device);
    record.insert(QStringLiteral("firmwareBefore"), before.isEmpty() ? QJsonValue() : QJsonValue(before));
    // Interrupts are honoured only between steps, so each message can name the last state that was
    // fully reached.
    if (interruptRequested())
        return in.interrupted(QStringLiteral("before the firmware step"), QStringLiteral("the Orvel is unchanged"));
    // An older firmware over a newer one only when asked for.
    const CfgTransfer::VersionCheck held = before.isEmpty() ? CfgTransfer::VersionCheck() : CfgTransfer::checkDeviceVersion(*device);
    // Compares (major, minor) pairs lexicographically. For example, an image at 2.9 against a unit
    // at 3.1 gives (2,9) < (3,1), which is refused without --allow-older. The check is skipped
    // when no version was read or the device check did not succeed.
    if (!before.isEmpty() && held.ok() && !in.isSet(QStringLiteral("allow-older"))
        && std::make_pair(imageVersion.major, imageVersion.minor) < std::make_pair(held.version.major, held.version.minor)) {
        in.state = QStringLiteral("the Orvel is unchanged");
        return in.fail(BadFile, QDir::toNativeSeparators(firmwarePath),
                       QStringLiteral("holds firmware %1, older than the %2 the Orvel runs; --allow-older installs it")
                           .arg(fileVersion, before));
    }
    steps.begin(QStringLiteral("firmware"));
    // When both flash areas already match the image, nothing is written and the step ends
    // unchanged.
    if (holdsFirmware(*device, image)) {
        steps.end(QStringLiteral("unchanged"), QStringLiteral("the Orvel runs this firmware"));
    } else {
        code = installFirmware(in, *device, firmwarePath);
        // After a failed install, firmwareAfter is read again so the record shows what the unit
        // runs. If the result holds versionAfter, the step is closed as installed but flagged
        // interrupted. Otherwise the open step is left for the caller to close.
        if (code != Success) {
            // The record tells what the unit holds now, not only that the step ended.
            const QString now = firmwareVersion(*device);
            record.insert(QStringLiteral("firmwareAfter"), now.isEmpty() ? QJsonValue() : QJsonValue(now));
            if (code == Interrupted && in.result.contains(QStringLiteral("versionAfter"))) {
                QJsonObject extra;
                extra.insert(QStringLiteral("interrupted"), true);
                steps.end(QStringLiteral("installed"), QStringLiteral("finished before the interrupt was answered"), extra);
            }
            return code;
        }
        steps.end(QStringLiteral("installed"), QStringLiteral("restarted in its application"));
    }
    // Read again after the step, so firmwareAfter is the version actually running, also when
    // nothing was installed.
    const QString after = firmwareVersion(*device);
    record.insert(QStringLiteral("firmwareAfter"), after.isEmpty() ? QJsonValue() : QJsonValue(after));
    const QString firmwareState = QStringLiteral("the firmware is installed");

    if (interruptRequested())
        return in.interrupted(QStringLiteral("before the configurations"), firmwareState + QStringLiteral("; the configurations are unchanged"));
    steps.begin(QStringLiteral("configurations"));
    // versionReadable must succeed before any configuration is read; otherwise the command fails
    // with DeviceError.
    if (!versionReadable(in, *device))
        return DeviceError;
    QByteArray heldSet;
    // Reads all kConfigCount configurations into heldSet. failedAt is zero-based, which is why the
    // message adds 1.
    ReadRun read = readSet(in, *orvel, &heldSet, 0, Orvel::kConfigCount);
    if (read.interrupted)
        return in.interrupted(QStringLiteral("while reading the configurations"), firmwareState + QStringLiteral("; the configurations are unchanged"));
    if (!read.ok)
        return deviceFailure(in, *device, QStringLiteral("configuration %1 cannot be read").arg(read.failedAt + 1));
    // Each configuration is verified: those the Orvel holds by the read just made, the
    // others by the read-back and compare after writing them.
    const QList<int> differing = CfgTransfer::differingConfigurations(heldSet, plan.set);
    // When nothing differs, UpdateConfig is still sent. This way a rerun makes the unit take up a
    // set that an earlier run wrote but did not get taken up. A non-zero reply fails with a state
    // that says so.
    if (differing.isEmpty()) {
        // Held already, but perhaps never taken up (an earlier run that failed there).
        if (device->UpdateConfig() != 0) {
            in.state = firmwareState + QStringLiteral(" and the Orvel holds the configurations; it did not take them up");
            return deviceFailure(in, *device, QStringLiteral("the Orvel holds the configurations but did not take them up"));
        }
        steps.end(QStringLiteral("unchanged"), QStringLiteral("the Orvel holds all 16; taken up"));
    } else {
        // Only the differing indices, which are zero-based, are written. On failure, extra lists
        // the ones written, numbered from 1, and whether they were taken up; writeFailure then
        // gives the exit code and message.
        const WriteRun written = writeConfigurations(in, *orvel, plan.set, differing);
        if (!written.ok()) {
            QJsonObject extra;
            QJsonArray numbers;
            for (int n : written.written)
                numbers.append(n + 1);
            extra.insert(QStringLiteral("written"), numbers);
            extra.insert(QStringLiteral("takenUp"), written.updated);
            const int failed = writeFailure(in, *device, written, differing);
            // The step's result is "interrupted" or "failed" depending on the code writeFailure
            // returned.
            steps.end(failed == Interrupted ? QStringLiteral("interrupted") : QStringLiteral("failed"), QString(), extra);
            return failed;
        }
        // The JSON list and the text both number configurations from 1. For example, differing {0,
        // 1, 2, 7} is recorded as [1, 2, 3, 8], and rangesText receives 1, 2, 3, 8.
        QJsonObject extra;
        QJsonArray numbers;
        for (int n : differing)
            numbers.append(n + 1);
        extra.insert(QStringLiteral("written"), numbers);
        QList<int> shown;
        for (int n : differing)
            shown << n + 1;
        steps.end(QStringLiteral("written"),
                  QStringLiteral("configurations %1 written and verified, the others held already").arg(rangesText(shown)),
                  extra);
    }

    if (interruptRequested())
        return in.interrupted(QStringLiteral("before the timers"), firmwareState + QStringLiteral(" and the configurations are written and verified; the timers are unchanged"));
    steps.begin(QStringLiteral("timers"));
    // Timers are skipped when neither --timers nor the file gave values, and the unit's timers are
    // left as they are.
    if (!setTimers) {
        steps.end(QStringLiteral("skipped"), QStringLiteral("the file holds no timer values"));
    } else {
        // The wanted values are turned into milliseconds and narrowed to quint16, so they compare
        // directly with the values read back. extra shows the same values divided by 1000.
        const quint16 on = quint16(GlobalTimers::millisecondsFromSeconds(wantOn));
        const quint16 transition = quint16(GlobalTimers::millisecondsFromSeconds(wantTransition));
        // Both timers are read first. When both equal the wanted values, nothing is written;
        // otherwise each flag below tells whether that timer needs writing.
        TimerTransfer::TimerRead onRead = TimerTransfer::readTimer(*device, Timer::DeviceOn);
        TimerTransfer::TimerRead transitionRead = TimerTransfer::readTimer(*device, Timer::StreamTransition);
        if (!onRead.ok() || !transitionRead.ok())
            return deviceFailure(in, *device, QStringLiteral("the timers cannot be read"));
        QJsonObject extra;
        extra.insert(QStringLiteral("deviceOnTime"), on / 1000.0);
        extra.insert(QStringLiteral("streamTransitionTime"), transition / 1000.0);
        if (onRead.milliseconds == on && transitionRead.milliseconds == transition) {
            steps.end(QStringLiteral("unchanged"), QString(), extra);
        } else {
            // in.state is set before the write so that a failure reports what the unit holds. It
            // is cleared again once the write is verified.
            in.state = firmwareState + QStringLiteral(" and the configurations are written and verified");
            if (const int failed = writeTimersVerified(in, *device, wantOn, onRead.milliseconds != on, wantTransition,
                                                       transitionRead.milliseconds != transition))
                return failed;
            in.state.clear();
            steps.end(QStringLiteral("written"),
                      QStringLiteral("device on time %1, streams transition time %2")
                          .arg(secondsText(on / 1000.0), secondsText(transition / 1000.0)),
                      extra);
        }
    }
    return Success;
}

// Starts a unit's record: the UTC time in ISO form with milliseconds, both file paths as typed,
// the tool version and the station. The station falls back to the host name when --station is
// absent. It is built before planning, so even a refused run's record has these fields.
QJsonObject newRecord(Invocation &in)
{
    QJsonObject record;
    record.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    record.insert(QStringLiteral("firmwareFile"), in.value(QStringLiteral("firmware")));
    record.insert(QStringLiteral("configFile"), in.value(QStringLiteral("config")));
    record.insert(QStringLiteral("toolVersion"), QCoreApplication::applicationVersion());
    record.insert(QStringLiteral("station"), in.isSet(QStringLiteral("station")) ? in.value(QStringLiteral("station"))
                                                                                 : QSysInfo::machineHostName());
    return record;
}

// Completes the record with the steps, the outcome, the exit code and the elapsed seconds. On
// failure it adds the error and, when set, the state. Every field except exitCode, seconds, error
// and state is copied into the invocation with in.set. It then appends one compact JSON line when
// append is true and the code is not UsageError.
int finishRecord(Invocation &in, int code, QJsonObject &record, const Steps &steps, qint64 nsecs, bool append,
                 std::mutex *appendLock)
{
    record.insert(QStringLiteral("steps"), steps.list);
    record.insert(QStringLiteral("outcome"), code == Success       ? QStringLiteral("provisioned")
                                             : code == Interrupted ? QStringLiteral("interrupted")
                                                                   : QStringLiteral("failed"));
    record.insert(QStringLiteral("exitCode"), code);
    // Rounds to whole milliseconds, then divides back to seconds. For example, 1234567890 ns gives
    // 1235, recorded as 1.235.
    record.insert(QStringLiteral("seconds"), qRound(nsecs / 1e6) / 1000.0);
    // A run that never found a unit still has a serial key, set to null.
    if (!record.contains(QStringLiteral("serial")))
        record.insert(QStringLiteral("serial"), QJsonValue());
    if (code != Success) {
        QJsonObject error;
        error.insert(QStringLiteral("kind"), errorKind(code));
        error.insert(QStringLiteral("message"), in.errorMessage);
        record.insert(QStringLiteral("error"), error);
        if (!in.state.isEmpty())
            record.insert(QStringLiteral("state"), in.state);
    }
    for (auto it = record.constBegin(); it != record.constEnd(); ++it)
        if (it.key() != QLatin1String("exitCode") && it.key() != QLatin1String("seconds") && it.key() != QLatin1String("error")
            && it.key() != QLatin1String("state"))
            in.set(it.key(), it.value());

    // The record of a run that was refused before it began (a usage error) is not a unit's.
    if (append && code != UsageError) {
        // One whole line per unit, also when several units end at once.
        std::unique_lock<std::mutex> lock;
        // With a lock, units finishing together each append a whole line without interleaving. A
        // null appendLock leaves the default-constructed lock holding nothing.
        if (appendLock)
            lock = std::unique_lock<std::mutex>(*appendLock);
        QFile file(in.value(QStringLiteral("record")));
        const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
        // A failed open, a short write or a failed flush all count. A successful run then becomes
        // BadFile; a failed run keeps its own code, and the append error is only printed.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size() || !file.flush()) {
            const QString reason = QStringLiteral("the record cannot be appended: ") + file.errorString();
            if (code == Success)
                return in.fail(BadFile, QDir::toNativeSeparators(file.fileName()), reason);
            in.console.error(QStringLiteral("orvelctl: %1: %2").arg(QDir::toNativeSeparators(file.fileName()), reason));
        }
    }
    return code;
}

// Builds the stdout summary line. A null or missing firmware version shows as "?".
QString provisionedLine(const QJsonObject &record)
{
    return QStringLiteral("Provisioned %1: firmware %2 -> %3")
        .arg(record.value(QStringLiteral("serial")).toString(),
             record.value(QStringLiteral("firmwareBefore")).toString(QStringLiteral("?")),
             record.value(QStringLiteral("firmwareAfter")).toString(QStringLiteral("?")));
}

namespace {

// With --all, or with more than one --serial, the work goes to provisionSeveral. Otherwise it
// plans, runs the unit only when planning succeeded, and closes any open step through endFailed.
// It then finishes the record and prints the summary only on success. recordAccepted stays false
// when planning stopped before the record check, so nothing is appended.
int provision(Invocation &in)
{
    if (in.isSet(QStringLiteral("all")) || in.parser.values(QStringLiteral("serial")).size() > 1)
        return provisionSeveral(in);
    QElapsedTimer clock;
    clock.start();
    QJsonObject record = newRecord(in);
    Steps steps(in);
    ProvisionPlan plan;
    int code = planProvision(in, &plan, record);
    if (code == Success)
        code = provisionUnit(in, plan, nullptr, steps, record);
    steps.endFailed(code);
    // finishRecord can turn Success into BadFile when the record cannot be appended, so the
    // summary line depends on its result.
    code = finishRecord(in, code, record, steps, clock.nsecsElapsed(), plan.recordAccepted, nullptr);
    if (code == Success)
        in.out << provisionedLine(record) << '\n';
    return code;
}

} // namespace

// Declares the provision command with its synopsis, help text, options and handler, marked as a
// device command that can take several units.
QList<Command> productionCommands()
{
    Command c;
    c.words = QStringList{QStringLiteral("provision")};
    c.synopsis = QStringLiteral("--firmware F.upg --config C.cfg731 [--timers ON,TRANSITION] [--record FILE.jsonl] [--station NAME] [--allow-older] [--all]");
    c.summary = QStringLiteral("one unit end to end: firmware, configurations and timers, verified and recorded");
    c.details = QStringLiteral(
        "Waits for the unit (--wait), installs the firmware unless the unit already runs it\n"
        "(the application and the external section are read and compared), checks that it\n"
        "restarted in its application, reads the 16 configurations and writes those that\n"
        "differ from the file, each read back and compared, and sets the timers (--timers, or\n"
        "the file's values) where they differ, read back. A second run on the same unit\n"
        "changes nothing on the unit, but makes sure it took the configurations up\n"
        "(UpdateConfig). A firmware older than the unit's is refused unless --allow-older.\n"
        "Every step is printed with its result and seconds; --record appends one JSON line\n"
        "per run (also a failed one) to FILE.jsonl, with the SHA-256 of both files, the tool\n"
        "version and the station (--station, default the host name); a step that was\n"
        "interrupted is recorded as what the unit then holds. Every file is checked before\n"
        "the first request; a configuration file holding values no editor allows is refused\n"
        "as by config set (exit code 4) unless --force is given; the firmware is installed\n"
        "without asking.\n"
        "\n"
        "Several units at once: --all provisions every attached Orvel, --serial given more\n"
        "than once the units it names; each runs on its own, and one that fails does not\n"
        "stop the others. Their step and progress lines on stderr begin with the unit's\n"
        "serial (--progress json lines carry it as \"serial\"); stdout gets one line per\n"
        "unit, --record one JSON line per unit and --json a document whose \"units\" holds\n"
        "them. The exit code is the highest of the units'. --wait waits until a unit is\n"
        "attached and every one chosen can be opened (with --serial: every unit named). One\n"
        "Ctrl-C stops every unit between its transfers, each line telling the state that\n"
        "unit is in.");
    c.options = {QCommandLineOption(QStringLiteral("firmware"), QStringLiteral("the upgrade file to install"), QStringLiteral("F.upg")),
                 QCommandLineOption(QStringLiteral("config"), QStringLiteral("the whole-set configuration file to write"), QStringLiteral("C.cfg731")),
                 QCommandLineOption(QStringLiteral("timers"), QStringLiteral("device on and streams transition time in seconds, 0-20 (default: the file's)"), QStringLiteral("ON,TRANSITION")),
                 QCommandLineOption(QStringLiteral("record"), QStringLiteral("append the unit's JSON record to this file"), QStringLiteral("FILE.jsonl")),
                 QCommandLineOption(QStringLiteral("station"), QStringLiteral("the station's name in the record (default: the host name)"), QStringLiteral("NAME")),
                 QCommandLineOption(QStringLiteral("allow-older"), QStringLiteral("install a firmware older than the one the unit runs")),
                 QCommandLineOption(QStringLiteral("force"), QStringLiteral("write values outside the editors' ranges as they are")),
                 QCommandLineOption(QStringLiteral("all"), QStringLiteral("provision every attached Orvel at once"))};
    c.device = true;
    c.severalUnits = true;
    c.outcomeOnly = true;
    c.run = provision;
    return {c};
}

} // namespace Cli
