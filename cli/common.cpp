/*
 * Finds, checks and opens an attached Orvel for one command-line invocation, and validates the
 * numbers and file paths that commands take. openDevice and openSession reject a bad --timeout
 * first, then chooseUnit polls the bus until exactly one matching unit can be opened or --wait
 * runs out, and openChosen builds the device object with its give-up limit and serial filter.
 * Every failure goes through Invocation::fail, which records the message, prints it with the
 * program prefix and returns the exit code the caller hands back. Output paths are checked by
 * checkOutput, and saveFile repeats that check just before the atomic write.
 */
#include "cli/cli.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/console.h"
#include "cli/interrupt.h"
#include "config/cfgfiles.h"
#include "device/usbtalix.h"
#include "session/orvelsession.h"
#include "service/serviceinput.h"
#include "service/hextobin.h"

namespace Cli {

// Keeps the joined message in errorMessage, prints it with the program prefix, and returns code so
// a caller can end with return in.fail(...).
int Invocation::fail(int code, const QString &subject, const QString &reason)
{
    errorMessage = QStringLiteral("%1: %2").arg(subject, reason);
    console.error(QStringLiteral("orvelctl: ") + errorMessage);
    return code;
}

// Records the device state and appends it to the message, e.g. "while waiting" and "nothing was
// sent" give "interrupted while waiting; nothing was sent"; an empty state adds no separator.
int Invocation::interrupted(const QString &what, const QString &deviceState)
{
    state = deviceState;
    errorMessage = QStringLiteral("interrupted %1").arg(what)
                   + (deviceState.isEmpty() ? QString() : QStringLiteral("; ") + deviceState);
    console.error(QStringLiteral("orvelctl: ") + errorMessage);
    return Interrupted;
}

bool Invocation::json() const
{
    return parser.isSet(QStringLiteral("json"));
}

// ---- the device ---------------------------------------------------------------------------

QString modeName(const QByteArray &serial)
{
    // The Unknown case breaks out to the fallback below, so a value outside the enum also yields
    // "unknown".
    switch (Orvel::serialForm(serial)) {
    case Orvel::SerialForm::Application: return QStringLiteral("application");
    case Orvel::SerialForm::Bootloader: return QStringLiteral("bootloader");
    case Orvel::SerialForm::Unknown: break;
    }
    return QStringLiteral("unknown");
}

// Takes a snapshot of every attached unit with the Orvel ids and codes; answering is false only
// for NotAnswering and busy only for Busy, so a unit refused for another reason counts as
// answering but may still not be openable.
QList<Unit> attachedUnits()
{
    UsbDevice probe;
    probe.SetIds(Orvel::kVendorId, Orvel::kProductId);
    probe.SetModelCode(Orvel::kModelCode);
    probe.SetBrandCode(Orvel::kBrandCode);
    QList<Unit> units;
    for (const AttachedOrvel &a : probe.ListAttached()) {
        Unit u;
        u.serial = a.serial;
        u.mode = ::modeName(a.mode);
        u.bus = a.bus;
        u.address = a.address;
        u.openable = a.canOpen();
        u.answering = a.problem != OpenProblem::NotAnswering;
        u.busy = a.problem == OpenProblem::Busy;
        u.reason = openProblemText(a.problem);
        units << u;
    }
    return units;
}

QByteArray applicationSerial(const QByteArray &serial)
{
    // Drops the last character of a serial in bootloader form, giving the form used for --serial
    // and in messages; any other serial comes back unchanged.
    return Orvel::isBootloaderSerial(serial) ? serial.left(serial.size() - 1) : serial;
}

// An absent --wait leaves seconds at 0, which means no waiting.
bool waitOption(Invocation &in, double *seconds)
{
    *seconds = 0;
    if (!in.isSet(QStringLiteral("wait")))
        return true;
    bool ok = false;
    *seconds = in.value(QStringLiteral("wait")).toDouble(&ok);
    // The negated range test also rejects NaN, since every comparison with NaN is false; 0 is
    // accepted.
    if (!ok || !(*seconds >= 0 && *seconds <= 86400)) {
        in.fail(UsageError, QStringLiteral("--wait"),
                QStringLiteral("\"%1\" is not a number of seconds from 0 to 86400").arg(in.value(QStringLiteral("wait"))));
        return false;
    }
    return true;
}

// Builds the device error for a single chosen unit that cannot be used: a silent unit gets no
// reason, any other shows its open problem with a hint for the permission and busy cases, and a
// nonzero wait is appended.
int unitRefused(Invocation &in, const Unit &unit, double waitSeconds)
{
    if (!unit.answering)
        return in.fail(DeviceError, QStringLiteral("device"),
                       (unit.serial.isEmpty() ? QStringLiteral("an Orvel is attached but answers nothing")
                                              : QStringLiteral("the Orvel %1 is attached but answers nothing")
                                                    .arg(QString::fromLatin1(unit.serial)))
                           + (waitSeconds > 0 ? QStringLiteral(" (after waiting %1)").arg(secondsText(waitSeconds)) : QString()));
    // The first arg puts the serial in %2 and writes a literal %1 back in place, so the later
    // .arg(unit.reason) fills %1 in both forms of the message.
    return in.fail(DeviceError, QStringLiteral("device"),
                   (unit.serial.isEmpty() ? QStringLiteral("an Orvel is attached but cannot be opened: %1")
                                          : QStringLiteral("the Orvel %2 is attached but cannot be opened: %1")
                                                .arg(QStringLiteral("%1"), QString::fromLatin1(unit.serial)))
                           .arg(unit.reason)
                       + (unit.reason == QLatin1String("permission denied")
                              ? QStringLiteral(". Install the udev rule (see the README) and re-plug it.")
                          : unit.reason == QLatin1String("busy in another program")
                              ? QStringLiteral(". Close that program and try again.")
                              : QString())
                       + (waitSeconds > 0 ? QStringLiteral(" (after waiting %1)").arg(secondsText(waitSeconds)) : QString()));
}

// Polls every 200 ms until the wanted unit can be opened, the wait has passed or an interrupt
// arrives, then fails for no match, several matches or an unusable unit. On success it writes the
// application serial back into --serial and copies the unit out.
bool chooseUnit(Invocation &in, int *code, Unit *chosenUnit)
{
    const QByteArray wanted = in.value(QStringLiteral("serial")).toLatin1();
    double waitSeconds = 0;
    if (!waitOption(in, &waitSeconds)) {
        *code = UsageError;
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    QList<Unit> units;
    QList<Unit> chosen;
    bool told = false;
    bool toldOpen = false;
    for (;;) {
        units = attachedUnits();
        chosen.clear();
        // An empty --serial takes every unit; a unit whose serial is unknown never matches a given
        // serial.
        for (const Unit &u : units)
            if (wanted.isEmpty() || (!u.serial.isEmpty() && UsbDevice::serialMatches(u.serial, wanted)))
                chosen << u;
        // Found is not enough: the unit must open (a udev rule may apply a moment later).
        const bool ready = chosen.size() > 1 || (chosen.size() == 1 && chosen.first().openable);
        // With waitSeconds 0 the limit is 0 ms and the loop looks once; e.g. --wait 2.5 allows
        // 2500 ms of polling.
        if (ready || clock.elapsed() >= qint64(waitSeconds * 1000) || interruptRequested())
            break;
        // Each waiting message is printed at most once: one when nothing is found, one when a
        // found unit cannot be opened yet.
        if (!told && chosen.isEmpty()) {
            in.console.info(wanted.isEmpty() ? QStringLiteral("Waiting for an Orvel ...")
                                             : QStringLiteral("Waiting for the Orvel %1 ...").arg(QString::fromLatin1(wanted)));
            told = true;
        } else if (!toldOpen && !chosen.isEmpty()) {
            in.console.info(QStringLiteral("Waiting until the Orvel can be opened (%1) ...").arg(chosen.first().reason));
            toldOpen = true;
        }
        QThread::msleep(200);
    }
    // An interrupt counts as interrupted only when nothing matched; a unit found before it still
    // goes through the checks below.
    if (chosen.isEmpty() && interruptRequested()) {
        *code = in.interrupted(QStringLiteral("while waiting for the Orvel"), QStringLiteral("nothing was sent"));
        return false;
    }
    if (chosen.isEmpty()) {
        QString reason = wanted.isEmpty() ? QStringLiteral("no Orvel attached")
                                          : QStringLiteral("no Orvel with serial %1 attached").arg(QString::fromLatin1(wanted));
        if (waitSeconds > 0)
            reason += QStringLiteral(" after waiting %1").arg(secondsText(waitSeconds));
        // A unit whose serial the system does not tell may be the one wanted.
        for (const Unit &u : units)
            if (u.serial.isEmpty() && !u.openable) {
                reason += QStringLiteral("; an attached Orvel cannot be opened: %1").arg(u.reason);
                // Only the first such unit is named.
                break;
            }
        *code = in.fail(DeviceError, QStringLiteral("device"), reason);
        return false;
    }
    // Several matches are a usage error; their serials are listed in application form so one can
    // be given to --serial.
    if (chosen.size() > 1) {
        QStringList serials;
        for (const Unit &u : chosen)
            serials << (u.serial.isEmpty() ? QStringLiteral("serial unknown")
                                           : QString::fromLatin1(applicationSerial(u.serial)));
        *code = in.fail(UsageError, QStringLiteral("device"),
                        QStringLiteral("%1 Orvels attached (%2): choose one with --serial")
                            .arg(chosen.size())
                            .arg(serials.join(QStringLiteral(", "))));
        return false;
    }
    const Unit &unit = chosen.first();
    // Reached when the single match never became openable within the wait.
    if (!unit.answering || !unit.openable) {
        *code = unitRefused(in, unit, waitSeconds);
        return false;
    }
    if (!unit.serial.isEmpty())
        in.set(QStringLiteral("serial"), QString::fromLatin1(applicationSerial(unit.serial)));
    *code = Success;
    *chosenUnit = unit;
    return true;
}

namespace {

// --timeout in seconds; false (after the usage error line) when it is not a time.
bool timeoutSeconds(Invocation &in, double *seconds)
{
    // An absent --timeout leaves *seconds untouched, so callers start it at 0.
    if (!in.isSet(QStringLiteral("timeout")))
        return true;
    bool ok = false;
    *seconds = in.value(QStringLiteral("timeout")).toDouble(&ok);
    // Zero and NaN fail the !(> 0) test, so unlike --wait a timeout must be positive.
    if (!ok || !(*seconds > 0.0) || *seconds > 86400.0) {
        in.fail(UsageError, QStringLiteral("--timeout"),
                QStringLiteral("\"%1\" is not a number of seconds from 0 to 86400").arg(in.value(QStringLiteral("timeout"))));
        return false;
    }
    return true;
}

} // namespace

// Validates --timeout and discards the value, so openDevice can report a bad one before chooseUnit
// starts waiting.
bool timeoutValid(Invocation &in)
{
    double seconds = 0;
    return timeoutSeconds(in, &seconds);
}

bool startDeviceCommand(Invocation &in, USBTALIX &device)
{
    double seconds = 0;
    if (!timeoutSeconds(in, &seconds))
        return false;
    // Milliseconds are rounded and kept at least 1: 2.5 s becomes 2500 ms and 0.0004 s, which
    // rounds to 0, becomes 1 ms. Without --timeout the device keeps its own limit.
    if (in.isSet(QStringLiteral("timeout")))
        device.SetGiveUpLimit(qMax(1, qRound(seconds * 1000.0)));
    // One process, one command: it lasts as long as the device object.
    device.BeginCommand();
    return true;
}

int deviceFailure(Invocation &in, const USBTALIX &device, const QString &reason, int code)
{
    // A device that stopped answering overrides the caller's reason and code with a DeviceError
    // showing the give-up limit in seconds, e.g. 2500 ms shown as 2.5.
    if (device.StoppedAnswering())
        return in.fail(DeviceError, QStringLiteral("device"),
                       QStringLiteral("the Orvel stopped answering (no answer for %1 s)")
                           .arg(device.GiveUpLimit() / 1000.0));
    return in.fail(code, QStringLiteral("device"), reason);
}

namespace {

// Opens the unit chosen: the device object with the give-up limit of --timeout.
std::unique_ptr<USBTALIX> openChosen(Invocation &in, const Unit &unit, int *code)
{
    auto device = std::make_unique<USBTALIX>();
    // A bad --timeout makes this a usage error before the device is opened.
    if (!startDeviceCommand(in, *device)) {
        *code = UsageError;
        return nullptr;
    }
    // The serial filter names the chosen unit even when it changes mode later. A unit
    // whose serial could not be read is the only one attached.
    if (!unit.serial.isEmpty())
        device->SetSerialFilter(applicationSerial(unit.serial));
    // From the first request on, a signal ends the command between transfers.
    deferInterrupts();
    // Any nonzero result from Open is reported as the unit having left the bus.
    if (device->Open() != 0) {
        *code = in.fail(DeviceError, QStringLiteral("device"),
                        unit.serial.isEmpty() ? QStringLiteral("the Orvel left the bus before it was opened")
                                              : QStringLiteral("the Orvel %1 left the bus before it was opened")
                                                    .arg(QString::fromLatin1(unit.serial)));
        return nullptr;
    }
    *code = Success;
    return device;
}

} // namespace

std::unique_ptr<USBTALIX> openDevice(Invocation &in, int *code)
{
    // A bad --timeout is a usage error before any wait.
    if (!timeoutValid(in)) {
        *code = UsageError;
        return nullptr;
    }
    Unit unit;
    if (!chooseUnit(in, code, &unit))
        return nullptr;
    return openChosen(in, unit, code);
}

std::unique_ptr<OrvelSession> openSession(Invocation &in, int *code)
{
    std::unique_ptr<USBTALIX> device = openDevice(in, code);
    if (!device)
        return nullptr;
    return std::make_unique<OrvelSession>(std::move(device));
}

std::unique_ptr<OrvelSession> openSession(Invocation &in, const Unit &unit, int *code)
{
    // Skips the choice for a unit the caller has already picked; the session takes ownership of
    // the device.
    std::unique_ptr<USBTALIX> device = openChosen(in, unit, code);
    if (!device)
        return nullptr;
    return std::make_unique<OrvelSession>(std::move(device));
}

// ---- numbers ------------------------------------------------------------------------------

bool parseNumber(const QString &text, qint64 *value)
{
    // Accepts decimal, or hexadecimal after 0x or 0X, around surrounding spaces; e.g. " 0x1F "
    // gives 31. On failure *value is left as it was.
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        // A sign after the prefix is refused, so hexadecimal input is never negative.
        if (!digits.startsWith(QLatin1Char('-')) && !digits.startsWith(QLatin1Char('+')))
            v = digits.toLongLong(&ok, 16);
    } else {
        v = t.toLongLong(&ok, 10);
    }
    if (ok)
        *value = v;
    return ok;
}

bool intOption(Invocation &in, const QString &name, qint64 low, qint64 high, qint64 *value)
{
    // An absent option succeeds and leaves *value as the caller's default.
    if (!in.isSet(name))
        return true;
    qint64 v = 0;
    if (!parseNumber(in.value(name), &v) || v < low || v > high) {
        in.fail(UsageError, QStringLiteral("--") + name,
                QStringLiteral("\"%1\" is not a number from %2 to %3").arg(in.value(name)).arg(low).arg(high));
        return false;
    }
    *value = v;
    return true;
}

bool addressOption(Invocation &in, const QString &name, quint32 *value)
{
    if (!in.isSet(name))
        return true;
    qint64 v = 0;
    // The range check runs in 64 bits before narrowing, so 0xFFFFFFFF is the largest address and
    // 0x100000000 is refused rather than wrapped to 0.
    if (!parseNumber(in.value(name), &v) || v < 0 || v > 0xFFFFFFFFll) {
        in.fail(UsageError, QStringLiteral("--") + name,
                QStringLiteral("\"%1\" is not an address (decimal, or hexadecimal with 0x)").arg(in.value(name)));
        return false;
    }
    *value = quint32(v);
    return true;
}

QString secondsText(double seconds)
{
    // Three decimals, e.g. 2.5 gives "2.500 s".
    return QString::number(seconds, 'f', 3) + QStringLiteral(" s");
}

// ---- output files -------------------------------------------------------------------------

bool isStdout(const QString &path)
{
    return path == QLatin1String("-");
}

namespace {

bool isTerminalPath(const QString &path)
{
    // Opens the path only to ask isatty: O_NONBLOCK keeps a device from blocking the open, and
    // O_NOCTTY keeps a terminal from becoming the controlling one. Any open failure counts as not
    // a terminal.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool terminal = ::isatty(fd) != 0;
    ::close(fd);
    return terminal;
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat sa;
    struct stat sb;
    // stat follows links, so two names of one file match by device and inode; a path that cannot
    // be stat'ed matches nothing.
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

// Returns a default PathCheck when the path may be written, otherwise the code and reason; nothing
// is written at the path itself.
PathCheck outputProblem(const QString &path, const QStringList &inputs)
{
    PathCheck check;
    // refuse fills check and returns it, so each rejection is a single return.
    const auto refuse = [&check](int code, const QString &reason) {
        check.code = code;
        check.reason = reason;
        return check;
    };
    if (path.isEmpty())
        return refuse(UsageError, QStringLiteral("an empty file name"));
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    // A dangling symbolic link passes lstat but fails stat, so it is handled as a missing file;
    // when it exists, st describes the link's target.
    const bool exists = ::lstat(name.constData(), &st) == 0 && ::stat(name.constData(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode)) {
            const char *what = S_ISDIR(st.st_mode)                          ? "a folder"
                               : S_ISFIFO(st.st_mode)                       ? "a FIFO"
                               : (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) ? "a device node"
                                                                              : "not a regular file";
            return refuse(BadFile, QStringLiteral("is %1; the output must be a new or regular file").arg(QLatin1String(what)));
        }
        // Only an existing file can be one of the inputs, so this test comes after the existence
        // check.
        for (const QString &input : inputs)
            if (sameFile(path, input))
                return refuse(UsageError, QStringLiteral("is also an input; name another output file"));
        // Opened for appending and closed again: nothing is written, nothing cut off.
        const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return refuse(BadFile, QStringLiteral("cannot be written: ") + QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return check;
    }
    // Any failure other than a missing file, such as no permission on a parent folder, is reported
    // with the system's text.
    if (errno != ENOENT)
        return refuse(BadFile, QStringLiteral("cannot be checked: ") + QString::fromLocal8Bit(std::strerror(errno)));
    // absolutePath resolves a bare name against the working folder, so "out.bin" checks the
    // current folder.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return refuse(BadFile, QStringLiteral("its folder does not exist"));
    // Whether a file can be made in the folder is known only by making one.
    QTemporaryFile probe(folder + QStringLiteral("/.orvelctl-probe-XXXXXX"));
    // The probe file is removed when probe goes out of scope.
    if (!probe.open())
        return refuse(BadFile, QStringLiteral("its folder is not writable: ") + probe.errorString());
    return check;
}

int checkOutput(Invocation &in, const QString &path, const QStringList &inputs, bool dashAllowed)
{
    const QString shown = QDir::toNativeSeparators(path);
    // A dash is allowed only where the command permits it, and never with --json, whose document
    // fills standard output.
    if (isStdout(path)) {
        if (!dashAllowed)
            return in.fail(UsageError, shown, QStringLiteral("this command does not write to standard output"));
        if (in.json())
            return in.fail(UsageError, shown, QStringLiteral("standard output carries the JSON document; name a file"));
        return Success;
    }
    // Every other argument counts as a possible input, so an output that names the same file as
    // another argument is refused.
    QStringList all = inputs;
    for (const QString &argument : in.args)
        if (argument != path)
            all << argument;
    const PathCheck check = outputProblem(path, all);
    if (check.code != Success)
        return in.fail(check.code, path.isEmpty() ? QStringLiteral("output") : shown, check.reason);
    return Success;
}

// Flags only kinds of file that cannot serve as an input; a missing or unreadable path passes so
// the later open reports the real error.
PathCheck inputProblem(const QString &path)
{
    PathCheck check;
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return check; // opening it tells why not
    // Order matters: a character device is called a terminal only when opening it finds a tty,
    // otherwise it falls through to device node.
    const char *what = S_ISFIFO(st.st_mode)                          ? "a FIFO"
                       : S_ISCHR(st.st_mode) && isTerminalPath(path) ? "a terminal"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)  ? "a device node"
                       : S_ISSOCK(st.st_mode)                        ? "a socket"
                       : S_ISDIR(st.st_mode)                         ? "a folder"
                                                                     : nullptr;
    if (what) {
        check.code = BadFile;
        check.reason = QStringLiteral("is %1; an input must be a regular file").arg(QLatin1String(what));
    }
    return check;
}

bool inputAccepted(Invocation &in, const QString &path)
{
    const PathCheck check = inputProblem(path);
    if (check.code == Success)
        return true;
    in.fail(check.code, QDir::toNativeSeparators(path), check.reason);
    return false;
}

// Streams the file through SHA-256 and returns lowercase hex; an empty string means it could not
// be opened or read.
QString fileSha256(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

bool saveFile(Invocation &in, const QString &path, const QByteArray &bytes)
{
    if (isStdout(path)) {
        // Flushes the text stream first so text already queued there comes out before the raw
        // bytes.
        in.out.flush();
        // Succeeds only when every byte was written and the flush succeeded.
        const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
                        && std::fflush(stdout) == 0;
        if (!ok)
            in.fail(BadFile, QStringLiteral("standard output"), QStringLiteral("cannot be written"));
        return ok;
    }
    // Checked again just before writing: the name may have changed since.
    if (checkOutput(in, path, {}, false) != Success)
        return false;
    return written(in, path, CfgFiles::writeFileAtomically(path, bytes));
}

// Turns a failed write result into a BadFile error carrying its detail, when there is one.
bool written(Invocation &in, const QString &path, const CfgFiles::Result &write)
{
    if (write.ok())
        return true;
    in.fail(BadFile, QDir::toNativeSeparators(path),
            QStringLiteral("cannot be written") + (write.detail.isEmpty() ? QString() : QStringLiteral(": ") + write.detail));
    return false;
}

void reportSaved(Invocation &in, const QString &path, const QString &line)
{
    // When the data went to standard output, the report goes to the console so it does not mix
    // into the data.
    if (isStdout(path))
        in.console.info(line);
    else
        in.out << line << '\n';
}

} // namespace Cli
