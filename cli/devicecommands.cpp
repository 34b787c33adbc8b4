// The orvelctl commands that talk to an Orvel.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <unistd.h>

#include "cli/cfgfileload.h"
#include "cli/cli.h"
#include "cli/progress.h"
#include "config/cfgcheck.h"
#include "config/cfgfiles.h"
#include "config/cfgtransfer.h"
#include "config/globaltimers.h"
#include "config/timertransfer.h"
#include "device/usbtalix.h"
#include "service/memoryservice.h"
#include "service/upgradefile.h"
#include "service/upgradeimage.h"
#include "service/upgrader.h"

namespace Cli {

namespace {

using TimerTransfer::Timer;

QString modeName(const QByteArray &serial)
{
    switch (Orvel::serialForm(serial)) {
    case Orvel::SerialForm::Application: return QStringLiteral("application");
    case Orvel::SerialForm::Bootloader: return QStringLiteral("bootloader");
    case Orvel::SerialForm::Unknown: break;
    }
    return QStringLiteral("unknown");
}

// The version check the configuration transfers start with; false (after the error line)
// when the version block cannot be read.
bool versionReadable(Invocation &in, USBTALIX &device, CfgTransfer::VersionCheck *check = nullptr)
{
    const CfgTransfer::VersionCheck c = CfgTransfer::checkDeviceVersion(device);
    if (check)
        *check = c;
    if (!c.versionOk) {
        deviceFailure(in, device, QStringLiteral("the version block cannot be read (USB connection problem)"));
        return false;
    }
    return true;
}

QString readFailure(int n)
{
    return QStringLiteral("configuration %1 cannot be read").arg(n + 1);
}

// ---- info ----------------------------------------------------------------------------

int info(Invocation &in)
{
    const bool json = in.isSet(QStringLiteral("json"));
    USBTALIX device;
    if (!startDeviceCommand(in, device))
        return UsageError;
    const QByteArray wanted = in.value(QStringLiteral("serial")).toLatin1();
    const QList<QByteArray> serials = device.AttachedSerials();
    QByteArray serial;
    for (const QByteArray &s : serials) {
        if (wanted.isEmpty() || UsbDevice::serialMatches(s, wanted)) {
            serial = s;
            break;
        }
    }
    const bool attached = !serials.isEmpty() && (wanted.isEmpty() || !serial.isEmpty());

    QJsonObject o;
    QJsonArray all;
    for (const QByteArray &s : serials)
        all.append(QString::fromLatin1(s));
    o.insert(QStringLiteral("attached"), attached);
    o.insert(QStringLiteral("devices"), all);
    QStringList lines;
    lines << QStringLiteral("Orvel attached: %1").arg(attached ? QStringLiteral("yes") : QStringLiteral("no"));
    if (serials.size() > 1 || (!serials.isEmpty() && !attached)) {
        QStringList names;
        for (const QByteArray &s : serials)
            names << QString::fromLatin1(s);
        lines << QStringLiteral("Devices: %1").arg(names.join(QStringLiteral(", ")));
    }

    int code = Success;
    if (!attached) {
        code = DeviceError;
    } else {
        o.insert(QStringLiteral("serial"), QString::fromLatin1(serial));
        o.insert(QStringLiteral("mode"), modeName(serial));
        lines << QStringLiteral("Serial: %1").arg(QString::fromLatin1(serial))
              << QStringLiteral("Mode: %1").arg(modeName(serial));
        if (Orvel::isApplicationSerial(serial)) {
            device.SetSerialFilter(serial);
            const bool opened = device.Open() == 0;
            const CfgTransfer::VersionCheck version = CfgTransfer::checkDeviceVersion(device);
            const bool versionOk = opened && version.versionOk;
            quint32 status = 0;
            const bool statusOk = device.GetStatus(status) == 0;
            const TimerTransfer::TimerRead on = TimerTransfer::readTimer(device, Timer::DeviceOn);
            const TimerTransfer::TimerRead transition = TimerTransfer::readTimer(device, Timer::StreamTransition);
            if (versionOk) {
                o.insert(QStringLiteral("revision"), version.version.revision);
                o.insert(QStringLiteral("brand"), int(version.brand));
                o.insert(QStringLiteral("versionMajor"), version.version.major);
                o.insert(QStringLiteral("versionMinor"), version.version.minor);
                lines << QStringLiteral("Revision: %1").arg(version.version.revision)
                      << QStringLiteral("Brand: %1").arg(version.brand)
                      << QStringLiteral("Version: %1.%2").arg(version.version.major).arg(version.version.minor);
            }
            if (statusOk) {
                o.insert(QStringLiteral("status"), qint64(status));
                lines << QStringLiteral("Status: 0x%1 (%2)")
                             .arg(status, 8, 16, QLatin1Char('0'))
                             .arg(MemoryService::statusBits(status));
            }
            if (on.ok) {
                o.insert(QStringLiteral("deviceOnTime"), on.milliseconds / 1000.0);
                lines << QStringLiteral("Device on time: %1").arg(secondsText(on.milliseconds / 1000.0));
            }
            if (transition.ok) {
                o.insert(QStringLiteral("streamTransitionTime"), transition.milliseconds / 1000.0);
                lines << QStringLiteral("Streams transition time: %1")
                             .arg(secondsText(transition.milliseconds / 1000.0));
            }
            if (!versionOk || !statusOk || !on.ok || !transition.ok)
                code = DeviceError;
        }
    }
    if (json)
        in.out << QJsonDocument(o).toJson(QJsonDocument::Indented);
    else
        in.out << lines.join(QLatin1Char('\n')) << '\n';
    in.out.flush();
    if (!attached)
        return in.fail(DeviceError, QStringLiteral("device"),
                       wanted.isEmpty() ? QStringLiteral("no Orvel attached")
                                        : QStringLiteral("no Orvel with serial %1 attached").arg(QString::fromLatin1(wanted)));
    if (code != Success)
        return deviceFailure(in, device, QStringLiteral("the device did not answer every request"), code);
    return code;
}

// ---- config get ------------------------------------------------------------------------

// One warning line on stderr for each value outside the editors' ranges; the count.
int warnProblems(Invocation &in, const QByteArray &set, int first, int count)
{
    const QList<CfgCheck::Problem> problems = CfgCheck::setProblems(set, first, count);
    for (const CfgCheck::Problem &p : problems)
        in.err << "orvelctl: warning: " << CfgCheck::describe(p) << '\n';
    in.err.flush();
    return int(problems.size());
}

// Progress of a Get or Set: one line per configuration on stderr (a bar on a terminal).
std::function<void(int)> configProgress(Progress &progress, const QString &phase, int first, int count)
{
    return [&progress, phase, first, count](int n) { progress.show(phase, (n - first) * 100 / count); };
}

int configGet(Invocation &in)
{
    qint64 single = 0;
    if (!intOption(in, QStringLiteral("single"), 1, Orvel::kConfigCount, &single))
        return UsageError;
    const QString path = in.args.at(0);
    int code = Success;
    auto device = openDevice(in, &code);
    if (!device)
        return code;
    if (!versionReadable(in, *device))
        return DeviceError;

    QByteArray set(CfgFiles::SetBytes, '\0');
    const int first = single ? int(single) - 1 : 0;
    const int count = single ? 1 : Orvel::kConfigCount;
    Progress progress(in.err);
    const CfgTransfer::ReadSummary read = CfgTransfer::readConfigurations(
        *device, reinterpret_cast<unsigned char *>(set.data()), {}, first, count,
        configProgress(progress, QStringLiteral("reading configurations"), first, count));
    if (!read.ok()) {
        progress.finish();
        return deviceFailure(in, *device, readFailure(first + read.read));
    }
    progress.show(QStringLiteral("reading configurations"), 100);

    QByteArray image;
    if (single) {
        image = CfgFiles::encodeSingle(set.mid(first * CfgFiles::RecordBytes, CfgFiles::RecordBytes));
    } else {
        const TimerTransfer::TimerRead on = TimerTransfer::readTimer(*device, Timer::DeviceOn);
        const TimerTransfer::TimerRead transition = TimerTransfer::readTimer(*device, Timer::StreamTransition);
        if (!on.ok || !transition.ok) {
            progress.finish();
            return deviceFailure(in, *device, QStringLiteral("the timers cannot be read"));
        }
        CfgFiles::WholeSet content;
        content.set = set;
        // The values the Globals tab shows for them, as the window saves them.
        content.deviceOnTime = on.seconds;
        content.streamOnTime = transition.seconds;
        image = CfgFiles::encodeWholeSet(content);
    }
    progress.finish();
    // Values no editor allows are kept as read, and named.
    const int problems = warnProblems(in, set, first, count);
    if (!saveFile(in, path, image))
        return BadFile;
    in.out << (single ? QStringLiteral("Configuration %1 saved to %2").arg(single)
                      : QStringLiteral("16 configurations and both timers saved to %1"))
                  .arg(QDir::toNativeSeparators(path))
           << '\n';
    in.out.flush();
    if (problems > 0)
        return in.fail(BadFile, QDir::toNativeSeparators(path),
                       QStringLiteral("saved as read, with %1 value(s) outside the editors' ranges").arg(problems));
    return Success;
}

// ---- config set ------------------------------------------------------------------------

QString outcomeText(int n, CfgTransfer::WriteOutcome outcome)
{
    switch (outcome) {
    case CfgTransfer::WriteOutcome::WriteFailed:
        return QStringLiteral("configuration %1 cannot be written").arg(n + 1);
    case CfgTransfer::WriteOutcome::ReadBackFailed:
        return QStringLiteral("configuration %1 cannot be read back").arg(n + 1);
    case CfgTransfer::WriteOutcome::Differs:
        return QStringLiteral("configuration %1 read back differently").arg(n + 1);
    case CfgTransfer::WriteOutcome::Ok:
        break;
    }
    return QString();
}

int configSet(Invocation &in)
{
    qint64 slot = 0;
    if (!intOption(in, QStringLiteral("slot"), 1, Orvel::kConfigCount, &slot))
        return UsageError;
    const QString path = in.args.at(0);
    LoadedCfgFile file;
    const int loadCode = loadCfgFile(in, path, &file);
    if (loadCode != Success)
        return loadCode;
    if (file.single && !slot)
        return in.fail(UsageError, QDir::toNativeSeparators(path),
                       QStringLiteral("a single-configuration file needs --slot N (1-16)"));
    if (!file.single && slot)
        return in.fail(UsageError, QDir::toNativeSeparators(path),
                       QStringLiteral("--slot is for single-configuration files; this file holds all 16"));

    QByteArray set = file.whole.set;
    int first = 0;
    int count = Orvel::kConfigCount;
    if (file.single) {
        first = int(slot) - 1;
        count = 1;
        set = QByteArray(CfgFiles::SetBytes, '\0');
        set.replace(first * CfgFiles::RecordBytes, CfgFiles::RecordBytes, file.record);
    }
    // Values no editor allows are written only when asked for.
    const int problems = warnProblems(in, set, first, count);
    if (problems > 0 && !in.isSet(QStringLiteral("force")))
        return in.fail(BadFile, QDir::toNativeSeparators(path),
                       QStringLiteral("refused: %1 value(s) outside the editors' ranges; --force writes them as they are")
                           .arg(problems));

    int code = Success;
    auto device = openDevice(in, &code);
    if (!device)
        return code;
    if (!versionReadable(in, *device))
        return DeviceError;

    Progress progress(in.err);
    const CfgTransfer::WriteSummary written = CfgTransfer::writeConfigurations(
        *device, reinterpret_cast<const unsigned char *>(set.constData()), {}, first, count,
        configProgress(progress, QStringLiteral("writing configurations"), first, count));
    if (written.allWritten())
        progress.show(QStringLiteral("writing configurations"), 100);
    progress.finish();
    if (!written.allWritten())
        return deviceFailure(in, *device, outcomeText(written.failed, written.outcome),
                             written.outcome == CfgTransfer::WriteOutcome::Differs ? ReadBackDiffers : DeviceError);
    if (!written.updated)
        return deviceFailure(in, *device,
                             file.single ? QStringLiteral("configuration %1 was written and verified, but the Orvel did "
                                                          "not take it up")
                                               .arg(slot)
                                         : QStringLiteral("the configurations were written and verified, but the Orvel "
                                                          "did not take them up; the timers were not sent"));
    if (file.single) {
        in.out << QStringLiteral("Configuration %1 written and verified").arg(slot) << '\n';
        return Success;
    }
    if (!file.whole.hasTimers) {
        in.out << "16 configurations written and verified; the file holds no timer values, the timers were left "
                  "as they were\n";
        return Success;
    }
    if (!TimerTransfer::writeTimer(*device, Timer::DeviceOn, file.whole.deviceOnTime)
        || !TimerTransfer::writeTimer(*device, Timer::StreamTransition, file.whole.streamOnTime))
        return deviceFailure(in, *device, QStringLiteral("the timers cannot be written"));
    in.out << "16 configurations written and verified; device on time "
           << secondsText(GlobalTimers::millisecondsFromSeconds(file.whole.deviceOnTime) / 1000.0)
           << ", streams transition time "
           << secondsText(GlobalTimers::millisecondsFromSeconds(file.whole.streamOnTime) / 1000.0) << '\n';
    return Success;
}

// ---- timers ----------------------------------------------------------------------------

bool secondsOption(Invocation &in, const QString &name, double *seconds)
{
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
    double on = 0;
    double transition = 0;
    const bool setOn = in.isSet(QStringLiteral("device-on"));
    const bool setTransition = in.isSet(QStringLiteral("transition"));
    if ((setOn && !secondsOption(in, QStringLiteral("device-on"), &on))
        || (setTransition && !secondsOption(in, QStringLiteral("transition"), &transition)))
        return UsageError;
    int code = Success;
    auto device = openDevice(in, &code);
    if (!device)
        return code;
    if (setOn && !TimerTransfer::writeTimer(*device, Timer::DeviceOn, on))
        return deviceFailure(in, *device, QStringLiteral("the device on time cannot be written"));
    if (setTransition && !TimerTransfer::writeTimer(*device, Timer::StreamTransition, transition))
        return deviceFailure(in, *device, QStringLiteral("the streams transition time cannot be written"));
    const TimerTransfer::TimerRead onRead = TimerTransfer::readTimer(*device, Timer::DeviceOn);
    const TimerTransfer::TimerRead transitionRead = TimerTransfer::readTimer(*device, Timer::StreamTransition);
    if (!onRead.ok || !transitionRead.ok)
        return deviceFailure(in, *device, QStringLiteral("the timers cannot be read"));
    in.out << "Device on time: " << secondsText(onRead.milliseconds / 1000.0) << '\n'
           << "Streams transition time: " << secondsText(transitionRead.milliseconds / 1000.0) << '\n';
    return Success;
}

// ---- flash read --------------------------------------------------------------------------

int flashReadInternal(Invocation &in)
{
    quint32 address = Orvel::kInternalFlashBase;
    qint64 length = Orvel::kInternalFlashBytes;
    if (!addressOption(in, QStringLiteral("address"), &address)
        || !intOption(in, QStringLiteral("length"), 1, Orvel::kMaxServiceLength, &length))
        return UsageError;
    int code = Success;
    auto device = openDevice(in, &code);
    if (!device)
        return code;
    const MemoryService::InternalRead read = MemoryService::readInternalFlash(*device, address, int(length));
    if (!read.ok())
        return deviceFailure(in, *device,
                             QStringLiteral("internal flash cannot be read at 0x%1").arg(read.failedAt, 8, 16, QLatin1Char('0')));
    if (!saveFile(in, in.args.at(0), read.bytes))
        return BadFile;
    in.out << QStringLiteral("%1 bytes of internal flash from 0x%2 saved to %3")
                  .arg(length)
                  .arg(address, 8, 16, QLatin1Char('0'))
                  .arg(QDir::toNativeSeparators(in.args.at(0)))
           << '\n';
    return Success;
}

int flashReadExternal(Invocation &in)
{
    if (!in.isSet(QStringLiteral("address")) || !in.isSet(QStringLiteral("length")))
        return in.fail(UsageError, QStringLiteral("flash read external"), QStringLiteral("--address and --length are needed"));
    quint32 address = 0;
    qint64 length = 0;
    if (!addressOption(in, QStringLiteral("address"), &address)
        || !intOption(in, QStringLiteral("length"), 1, Orvel::kMaxServiceLength, &length))
        return UsageError;
    int code = Success;
    auto device = openDevice(in, &code);
    if (!device)
        return code;
    const MemoryService::ExternalRead read = MemoryService::readExternalFlash(*device, address, int(length));
    if (!read.ok())
        return deviceFailure(in, *device, QStringLiteral("external flash cannot be read"));
    if (!saveFile(in, in.args.at(0), read.bytes))
        return BadFile;
    in.out << QStringLiteral("%1 bytes of external flash from 0x%2 saved to %3")
                  .arg(length)
                  .arg(address, 8, 16, QLatin1Char('0'))
                  .arg(QDir::toNativeSeparators(in.args.at(0)))
           << '\n';
    return Success;
}

// ---- firmware install --------------------------------------------------------------------

QString upgradeFaultText(const UpgradeFileCheck &check)
{
    switch (check.fault) {
    case UpgradeFileFault::WrongHeader: return QStringLiteral("Wrong file header");
    case UpgradeFileFault::WrongVersion: return QStringLiteral("Wrong file version");
    case UpgradeFileFault::WrongSize:
        return QStringLiteral("damaged upgrade file: the image holds %1 bytes instead of %2")
            .arg(check.imageBytes)
            .arg(UpgradeImage::Size);
    case UpgradeFileFault::ApplicationChecksum:
        return QStringLiteral("damaged upgrade file: the application checksum does not match");
    case UpgradeFileFault::ExternalChecksum:
        return QStringLiteral("damaged upgrade file: the external flash checksum does not match");
    case UpgradeFileFault::None:
        break;
    }
    return QString();
}

bool confirmed(Invocation &in, const QString &path, const QByteArray &serial)
{
    // Only a person at a terminal is asked.
    if (in.isSet(QStringLiteral("yes")) || !isatty(fileno(stdin)))
        return true;
    in.err << "Install " << QDir::toNativeSeparators(path) << " on the Orvel " << QString::fromLatin1(serial)
           << "? [y/N] ";
    in.err.flush();
    char answer[16] = {};
    if (!std::fgets(answer, sizeof answer, stdin))
        return false;
    return answer[0] == 'y' || answer[0] == 'Y';
}

int firmwareInstall(Invocation &in)
{
    const QString path = in.args.at(0);
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return in.fail(BadFile, QDir::toNativeSeparators(path), QStringLiteral("cannot be opened: ") + file.errorString());
        QByteArray image;
        const UpgradeFileCheck check = readUpgradeFile(file, &image);
        if (!check.ok())
            return in.fail(BadFile, QDir::toNativeSeparators(path), upgradeFaultText(check));
    }
    int code = Success;
    auto device = openDevice(in, &code);
    if (!device)
        return code;
    const QByteArray serial = device->SerialNumber();
    if (!confirmed(in, path, serial))
        return in.fail(UsageError, QDir::toNativeSeparators(path),
                       QStringLiteral("not installed: confirm on a terminal or give --yes"));

    Progress progress(in.err);
    Upgrader upgrader(device.get());
    QObject receiver;
    QObject::connect(&upgrader, &Upgrader::sendText, &receiver, [&progress](const QString &s) { progress.line(s); });
    QObject::connect(&upgrader, &Upgrader::sendPercent, &receiver,
                     [&progress](int p) { progress.show(QStringLiteral("pages"), p); });
    QObject::connect(device.get(), &USBTALIX::sendPercentExtFlashWrite, &receiver,
                     [&progress](int p) { progress.show(QStringLiteral("external write"), p); });
    QObject::connect(device.get(), &USBTALIX::sendPercentExtFlashRead, &receiver,
                     [&progress](int p) { progress.show(QStringLiteral("verify"), p); });
    QEventLoop loop;
    QObject::connect(&upgrader, &QThread::finished, &loop, &QEventLoop::quit);
    upgrader.slotSetFileName(path);
    upgrader.start();
    loop.exec();
    upgrader.wait();
    QCoreApplication::processEvents(); // the last lines and values
    progress.finish();

    switch (upgrader.outcome()) {
    case Upgrader::Outcome::Installed:
        in.out << "Firmware installed from " << QDir::toNativeSeparators(path) << '\n';
        return Success;
    case Upgrader::Outcome::BadFile:
        return in.fail(BadFile, QDir::toNativeSeparators(path), QStringLiteral("refused"));
    case Upgrader::Outcome::Differs:
        return in.fail(ReadBackDiffers, QStringLiteral("device"), QStringLiteral("the firmware read back differently"));
    case Upgrader::Outcome::WriteFailed:
        return deviceFailure(in, *device,
                             QStringLiteral("the firmware was not installed completely; the Orvel stays in bootloader mode"));
    case Upgrader::Outcome::DeviceError:
    case Upgrader::Outcome::NotRun:
        break;
    }
    return deviceFailure(in, *device, QStringLiteral("the firmware was not installed"));
}

QCommandLineOption valueOption(const char *name, const char *description, const char *valueName)
{
    return QCommandLineOption(QLatin1String(name), QLatin1String(description), QLatin1String(valueName));
}

QCommandLineOption flagOption(const char *name, const char *description)
{
    return QCommandLineOption(QLatin1String(name), QLatin1String(description));
}

} // namespace

QList<Command> deviceCommands()
{
    QList<Command> list;
    Command c;

    c = Command();
    c.words = QStringList{QStringLiteral("info")};
    c.synopsis = QStringLiteral("[--json]");
    c.summary = QStringLiteral("whether an Orvel is attached, its mode, serial, version, status and timers");
    c.details = QStringLiteral(
        "Lists the serial numbers of all attached Orvels and describes the first (or the one\n"
        "--serial names): its mode, told by the serial number's form (application or\n"
        "bootloader), and in application mode the version block's revision number and brand,\n"
        "the status word and both timers in seconds. Exit code 2 when none is attached.");
    c.options = {flagOption("json", "print a JSON object instead of text")};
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
        "(.cfg731_Single). The file is written only when every read succeeded. Progress goes\n"
        "to stderr. Values no editor allows (a corrupted transfer) are kept as read and\n"
        "named in one warning line each; the file is still written, with exit code 4.");
    c.options = {valueOption("single", "configuration 1-16 alone, as a single-configuration file", "N")};
    c.device = true;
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
        "fails) gives exit code 2 and the timers are not sent. Progress goes to stderr.");
    c.options = {valueOption("slot", "the configuration 1-16 a single-configuration file goes to", "N"),
                 flagOption("force", "write values outside the editors' ranges as they are")};
    c.device = true;
    c.minArgs = c.maxArgs = 1;
    c.run = configSet;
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
        "waits and retries as the window. The log lines go to stderr, with progress as a bar\n"
        "on a terminal and as percent lines otherwise. On a terminal it asks first unless\n"
        "--yes is given.");
    c.options = {flagOption("yes", "install without asking")};
    c.device = true;
    c.minArgs = c.maxArgs = 1;
    c.run = firmwareInstall;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("flash"), QStringLiteral("read"), QStringLiteral("internal")};
    c.synopsis = QStringLiteral("OUT.bin [--address A] [--length N]");
    c.summary = QStringLiteral("reads internal flash (unscrambled) into a file");
    c.details = QStringLiteral(
        "Reads internal flash as the service read does, by default all 256 KB from\n"
        "0x08000000, and writes the plain bytes to OUT.bin. The file is written only when\n"
        "every chunk was read.");
    c.options = {valueOption("address", "start address, hexadecimal (default 0x08000000)", "A"),
                 valueOption("length", "bytes to read, 1-1048576 (default 262144)", "N")};
    c.device = true;
    c.minArgs = c.maxArgs = 1;
    c.run = flashReadInternal;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("flash"), QStringLiteral("read"), QStringLiteral("external")};
    c.synopsis = QStringLiteral("OUT.bin --address A --length N");
    c.summary = QStringLiteral("reads external flash (unscrambled) into a file");
    c.details = QStringLiteral(
        "Reads external flash as the service read does, unscrambles whole words and writes\n"
        "them to OUT.bin.");
    c.options = {valueOption("address", "start address, hexadecimal", "A"),
                 valueOption("length", "bytes to read, 1-1048576", "N")};
    c.device = true;
    c.minArgs = c.maxArgs = 1;
    c.run = flashReadExternal;
    list << c;

    return list;
}

} // namespace Cli
