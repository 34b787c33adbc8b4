// The orvelctl commands on files: configuration files shown and compared, and the
// production files (upgrade file, bootloader images, HEX to binary). config show
// --device reads the configurations from an Orvel instead.
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

#include "cli/cfgfileload.h"
#include "cli/cfgtext.h"
#include "cli/cli.h"
#include "cli/console.h"
#include "cli/transfers.h"
#include "config/cfgtransfer.h"
#include "config/timertransfer.h"
#include "device/usbtalix.h"
#include "session/configjobs.h"
#include "service/bootimage.h"
#include "service/filekind.h"
#include "service/hextobin.h"
#include "service/upgradeimage.h"

namespace Cli {

namespace {

// Turns a configuration loader's refusal into the reason printed after the file name. The single
// flag picks the size the file should have held: for a whole-set file that held 100 bytes,
// WrongSize reads "holds 100 bytes of configuration data instead of " followed by SetBytes, and
// for a single file it names RecordBytes. CannotWrite and Ok have no wording of their own and fall
// through to the loader's detail text.
QString refusalText(const CfgFiles::Result &r, bool single)
{
    using CfgFiles::Status;
    switch (r.status) {
    case Status::CannotOpen:
        return QStringLiteral("cannot be opened: ") + r.detail;
    case Status::WrongHeader:
        return QStringLiteral("not an Orvel configuration file");
    case Status::WrongSize:
        return QStringLiteral("holds %1 bytes of configuration data instead of %2")
            .arg(r.arrayBytes)
            .arg(single ? CfgFiles::RecordBytes : CfgFiles::SetBytes);
    case Status::Truncated:
        return QStringLiteral("incomplete");
    case Status::BadTimerValue:
        return QStringLiteral("its timer values are not numbers");
    case Status::TimerOutOfRange:
        // The transitionTimer flag says which of the two timers was out of range, so the message
        // names that timer and the seconds value it held.
        return QStringLiteral("its %1 of %2 s lies outside 0-20 s")
            .arg(r.transitionTimer ? QStringLiteral("streams transition time") : QStringLiteral("device on time"))
            .arg(r.seconds);
    case Status::CannotWrite:
    case Status::Ok:
        break;
    }
    return r.detail;
}

// ---- config show ----------------------------------------------------------------------

struct ShownSet
{
    // For a single-configuration file this holds one record, read at index 0. Otherwise it holds
    // all configurations, and index n is configuration n + 1.
    QByteArray set;          // whole-set image, or one record for a single file
    // Set for a single-configuration file. Output then carries no configuration number and no
    // "Configuration N" heading.
    bool single = false;
    // Timers are printed only when this is set. From the device both timer reads must succeed;
    // from a file the whole-set loader decides.
    bool hasTimers = false;
    // Seconds. From the device they come from milliseconds divided by 1000, so 2500 ms is shown as
    // 2.5.
    double deviceOnTime = 0;
    double streamOnTime = 0;
};

// Shows configurations from one file or from the attached device, as text or as JSON. Both sources
// fill a ShownSet, and one loop over first..first + count - 1 renders it.
int configShow(Invocation &in)
{
    const bool fromDevice = in.isSet(QStringLiteral("device"));
    // Exactly one source is allowed: either a FILE argument or --device. Giving both, or giving
    // neither, is a usage error.
    if (fromDevice == !in.args.isEmpty())
        return in.fail(UsageError, QStringLiteral("config show"), QStringLiteral("give either FILE or --device"));
    qint64 config = 0;
    // The option must lie between 1 and kConfigCount. A config value of 0 therefore means no
    // --config was given.
    if (!intOption(in, QStringLiteral("config"), 1, Orvel::kConfigCount, &config))
        return UsageError;

    ShownSet shown;
    // With --config 3, first is 2 and count is 1, so only "Configuration 3" is shown. Without it,
    // every configuration from index 0 is shown.
    int first = config ? int(config) - 1 : 0;
    int count = config ? 1 : Orvel::kConfigCount;
    if (fromDevice) {
        int code = Success;
        auto orvel = openSession(in, &code);
        if (!orvel)
            return code;
        USBTALIX *device = orvel->device();
        if (!versionReadable(in, *device))
            return DeviceError;
        // The session's Get job; a configuration that cannot be read is not read again.
        ConfigJobs::Start start;
        start.checkVersion = false;
        QObject answers;
        // Any question the session raises during the job is answered no. This is how an unreadable
        // configuration is skipped rather than retried.
        QObject::connect(orvel.get(), &OrvelSession::question, &answers, [&orvel] { orvel->answer(false); });
        // The Get job starts from a zero-filled buffer the size of a whole set. It reads only the
        // configurations from first for count, and its result set replaces shown.set.
        const JobResult read = orvel->run(JobKind::GetConfigurations,
                                          ConfigJobs::get(QByteArray(CfgFiles::SetBytes, '\0'), start, first, count));
        shown.set = read.set;
        if (!read.ok())
            return in.fail(DeviceError, QStringLiteral("device"),
                           QStringLiteral("configuration %1 cannot be read").arg(read.stoppedAt() + 1));
        const auto on = TimerTransfer::readTimer(*device, TimerTransfer::Timer::DeviceOn);
        const auto transition = TimerTransfer::readTimer(*device, TimerTransfer::Timer::StreamTransition);
        // The timers are shown only when both reads succeed. The second values are still stored
        // either way, but they go unused.
        shown.hasTimers = on.ok() && transition.ok();
        shown.deviceOnTime = on.milliseconds / 1000.0;
        shown.streamOnTime = transition.milliseconds / 1000.0;
    } else {
        LoadedCfgFile file;
        QString path = in.args.at(0);
        QString shownName;
        // "-": the file comes on standard input; the loaders read it from a scratch copy.
        QTemporaryFile scratch;
        if (isStdout(path)) {
            shownName = QStringLiteral("standard input");
            // A terminal on standard input is refused, so the command never sits waiting for typed
            // bytes.
            if (isatty(STDIN_FILENO))
                return in.fail(BadFile, shownName, QStringLiteral("is a terminal; an input must be a file or a pipe"));
            QFile input;
            // Standard input is copied whole into the scratch file and flushed before the loaders
            // open that file by path. Any failure in the chain is reported as "cannot be read".
            if (!input.open(stdin, QIODevice::ReadOnly) || !scratch.open()
                || scratch.write(input.readAll()) < 0 || !scratch.flush())
                return in.fail(BadFile, QStringLiteral("standard input"), QStringLiteral("cannot be read"));
            // From here on the loader sees the scratch file's path. Its messages still name
            // "standard input", because shownName is passed along.
            path = scratch.fileName();
        }
        const int code = loadCfgFile(in, path, &file, shownName);
        if (code != Success)
            return code;
        shown.single = file.single;
        if (file.single) {
            // A single file has no configuration numbers, so --config cannot select anything and
            // is refused.
            if (config)
                return in.fail(UsageError, QStringLiteral("--config"),
                               QStringLiteral("a single-configuration file holds one configuration"));
            shown.set = file.record;
            // The single record sits at index 0 whatever config was, so the range is reset to
            // exactly that record.
            first = 0;
            count = 1;
        } else {
            shown.set = file.whole.set;
            shown.hasTimers = file.whole.hasTimers;
            shown.deviceOnTime = file.whole.deviceOnTime;
            shown.streamOnTime = file.whole.streamOnTime;
        }
    }

    // In JSON mode the result is stored in the invocation and returned here, so the text lines
    // below are not produced.
    if (in.json()) {
        QJsonArray configurations;
        for (int n = first; n < first + count; ++n) {
            QJsonObject c = CfgText::recordJson(CfgText::recordFrom(shown.set, n));
            // Only whole-set entries carry a 1-based "configuration" number. A single file's one
            // entry has none.
            if (!shown.single)
                c.insert(QStringLiteral("configuration"), n + 1);
            configurations.append(c);
        }
        in.set(QStringLiteral("configurations"), configurations);
        if (shown.hasTimers) {
            in.set(QStringLiteral("deviceOnTime"), shown.deviceOnTime);
            in.set(QStringLiteral("streamTransitionTime"), shown.streamOnTime);
        }
        return Success;
    }
    for (int n = first; n < first + count; ++n) {
        const CfgRecord record = CfgText::recordFrom(shown.set, n);
        if (shown.single) {
            // Single records print without indentation. Whole-set records below print under a
            // numbered heading and are indented by two spaces.
            in.out << CfgText::recordLines(record, QString()).join(QLatin1Char('\n')) << '\n';
        } else {
            in.out << "Configuration " << n + 1 << '\n'
                   << CfgText::recordLines(record, QStringLiteral("  ")).join(QLatin1Char('\n')) << '\n';
        }
    }
    if (shown.hasTimers)
        in.out << "Device on time: " << secondsText(shown.deviceOnTime) << '\n'
               << "Streams transition time: " << secondsText(shown.streamOnTime) << '\n';
    return Success;
}

// ---- config diff ----------------------------------------------------------------------

int configDiff(Invocation &in)
{
    // Both files are loaded before comparing. A refusal of the first file stops the command before
    // the second is read.
    LoadedCfgFile a;
    LoadedCfgFile b;
    int code = loadCfgFile(in, in.args.at(0), &a);
    if (code != Success)
        return code;
    code = loadCfgFile(in, in.args.at(1), &b);
    if (code != Success)
        return code;
    // Only files of the same kind are compared. The message names the second file and says what
    // each side holds.
    if (a.single != b.single)
        return in.fail(BadFile, QDir::toNativeSeparators(in.args.at(1)),
                       a.single ? QStringLiteral("holds all 16 configurations; %1 holds one").arg(in.args.at(0))
                                : QStringLiteral("holds one configuration; %1 holds all 16").arg(in.args.at(0)));
    QStringList lines;
    if (a.single) {
        // Single files are compared on their one record. recordDiff gets no prefix, so its lines
        // name fields only.
        lines = CfgText::recordDiff(CfgText::recordFrom(a.record, 0), CfgText::recordFrom(b.record, 0), QString());
    } else {
        for (int n = 0; n < Orvel::kConfigCount; ++n)
            lines << CfgText::recordDiff(CfgText::recordFrom(a.whole.set, n), CfgText::recordFrom(b.whole.set, n),
                                         QStringLiteral("Configuration %1, ").arg(n + 1));
        const bool timersA = a.whole.hasTimers;
        const bool timersB = b.whole.hasTimers;
        // When only one file has timer values, a single line names the file that has them. When
        // both have them, each timer is compared separately and printed as "old -> new".
        if (timersA != timersB) {
            lines << (timersA ? QStringLiteral("Timer values: only in %1").arg(in.args.at(0))
                              : QStringLiteral("Timer values: only in %1").arg(in.args.at(1)));
        } else if (timersA) {
            if (a.whole.deviceOnTime != b.whole.deviceOnTime)
                lines << QStringLiteral("Device on time: %1 -> %2")
                             .arg(secondsText(a.whole.deviceOnTime), secondsText(b.whole.deviceOnTime));
            if (a.whole.streamOnTime != b.whole.streamOnTime)
                lines << QStringLiteral("Streams transition time: %1 -> %2")
                             .arg(secondsText(a.whole.streamOnTime), secondsText(b.whole.streamOnTime));
        }
    }
    // "same" and "differences" are set in both outcomes, so JSON output always has both keys.
    in.set(QStringLiteral("same"), lines.isEmpty());
    in.set(QStringLiteral("differences"), QJsonArray::fromStringList(lines));
    if (lines.isEmpty()) {
        in.out << "No differences\n";
        return Success;
    }
    in.out << lines.join(QLatin1Char('\n')) << '\n';
    // Differences is a distinct exit code from Success, letting scripts test equality by the exit
    // status alone.
    return Differences;
}

// ---- upg build ------------------------------------------------------------------------

bool readable(Invocation &in, const QString &path)
{
    // inputAccepted may already have reported its own error, so this returns false without adding
    // a second message.
    if (!inputAccepted(in, path))
        return false;
    // The file is only opened to prove it can be read. The QFile closes it again when the function
    // returns.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return true;
    in.fail(BadFile, QDir::toNativeSeparators(path), QStringLiteral("cannot be opened: ") + file.errorString());
    return false;
}

// The HEX reader's result in words, with the line it stopped at.
QString hexFailure(const HexRead &read)
{
    // Combines the reader's numeric result with its text, which names the line it stopped at.
    return QStringLiteral("HexToBin error %1: %2").arg(read.code()).arg(hexFailureText(read));
}

// Builds an upgrade file from a HEX file. The output name is checked first, then the input.
// Refusals come in a fixed order: an application HEX error, no application bytes, a wrong brand,
// and then an external-section HEX error. Any refusal leaves nothing written.
int upgBuild(Invocation &in)
{
    const QString hex = in.args.at(0);
    // A nonzero return from checkOutput is already the exit code and has been reported, so it is
    // returned as is.
    if (const int refused = checkOutput(in, in.args.at(1), {hex}, false))
        return refused;
    if (!readable(in, hex))
        return BadFile;
    const UpgradeBuild build = buildUpgradeFile(hex);
    if (!build.application.ok())
        return in.fail(BadFile, QDir::toNativeSeparators(hex), QStringLiteral("application section: ") + hexFailure(build.application));
    // The message names the application section's address span, so the user can see which
    // addresses the HEX file failed to supply.
    if (build.status == UpgradeBuildStatus::NoApplication)
        return in.fail(BadFile, QDir::toNativeSeparators(hex),
                       QStringLiteral("no byte for the application section (0x08004000-0x0803FFFF); nothing written"));
    if (build.status == UpgradeBuildStatus::Brand)
        return in.fail(BadFile, QDir::toNativeSeparators(hex),
                       QStringLiteral("Err: Invalid brand! (the application's brand identifier is %1, not 0)")
                           .arg(upgradeImageBrand(build.image)));
    if (!build.external.ok())
        return in.fail(BadFile, QDir::toNativeSeparators(hex), QStringLiteral("external section: ") + hexFailure(build.external));
    // The output is checked again just before writing: the name may have changed since.
    const QString upg = in.args.at(1);
    // written() reports a failure of writeUpgradeFile. Both a failed second check and a failed
    // write end with BadFile.
    if (checkOutput(in, upg, {}, false) != Success || !written(in, upg, writeUpgradeFile(upg, build.image)))
        return BadFile;
    in.set(QStringLiteral("file"), in.args.at(1));
    in.out << "Upgrade file written to " << QDir::toNativeSeparators(in.args.at(1)) << '\n';
    return Success;
}

// ---- upg info -------------------------------------------------------------------------

int upgInfo(Invocation &in)
{
    const QString path = in.args.at(0);
    QByteArray image;
    // The file must pass the same acceptance check used elsewhere. On success that check fills
    // image with the file's bytes, and every figure below is read from those bytes.
    if (!upgradeFileAccepted(in, path, &image))
        return BadFile;
    const DeviceVersion version = upgradeImageVersion(image);
    const QString versionText = QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
    const quint16 brand = upgradeImageBrand(image);
    // The hash is taken over the file on disk, not over the image buffer.
    const QString sha = fileSha256(path);
    struct Section
    {
        const char *name;
        quint32 low;
        quint32 high;
        quint32 checksum;
    };
    // Two sections are described. The application spans AppLow to AppHigh. The external section is
    // counted from 0, so its last address is ExtLength - 1 and its size comes out as exactly
    // ExtLength.
    const Section sections[] = {
        {"application", UpgradeImage::AppLow, UpgradeImage::AppHigh, applicationChecksum(image)},
        {"external", 0, quint32(UpgradeImage::ExtLength - 1), externalChecksum(image)},
    };
    QJsonArray sectionsJson;
    in.out << "File: " << QDir::toNativeSeparators(path) << '\n'
           << "Firmware version: " << versionText << '\n'
           << "Revision: " << version.revision << '\n'
           << "Brand: " << brand << '\n';
    for (const Section &section : sections) {
        QJsonObject o;
        o.insert(QStringLiteral("name"), QLatin1String(section.name));
        o.insert(QStringLiteral("from"), qint64(section.low));
        o.insert(QStringLiteral("to"), qint64(section.high));
        // The size counts both ends. From 0 to 0xFF gives 256 bytes.
        o.insert(QStringLiteral("bytes"), qint64(section.high - section.low + 1));
        // The checksum is padded to eight hex digits, so 0x1234 appears as "0x00001234", matching
        // the text line.
        o.insert(QStringLiteral("checksum"), QStringLiteral("0x%1").arg(section.checksum, 8, 16, QLatin1Char('0')));
        sectionsJson.append(o);
        in.out << QStringLiteral("Section %1: 0x%2-0x%3, %4 bytes, checksum 0x%5")
                      .arg(QLatin1String(section.name))
                      .arg(section.low, 8, 16, QLatin1Char('0'))
                      .arg(section.high, 8, 16, QLatin1Char('0'))
                      .arg(section.high - section.low + 1)
                      .arg(section.checksum, 8, 16, QLatin1Char('0'))
               << '\n';
    }
    in.out << "SHA-256: " << sha << '\n';
    in.set(QStringLiteral("file"), path);
    in.set(QStringLiteral("version"), versionText);
    in.set(QStringLiteral("versionMajor"), version.major);
    in.set(QStringLiteral("versionMinor"), version.minor);
    in.set(QStringLiteral("revision"), version.revision);
    in.set(QStringLiteral("brand"), int(brand));
    in.set(QStringLiteral("sections"), sectionsJson);
    in.set(QStringLiteral("sha256"), sha);
    return Success;
}

// ---- bootbin --------------------------------------------------------------------------

// The serial numbers a ledger (JSON lines, one stamped image each) holds. False after the
// error line when it cannot be read or a line is not a record: a ledger nobody can read
// never lets a number through.
bool ledgerSerials(Invocation &in, const QString &path, QSet<QString> *serials)
{
    // A ledger that does not exist yet adds no serials and is not an error. A first batch can
    // therefore create it.
    if (!QFileInfo::exists(path))
        return true;
    if (!inputAccepted(in, path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        in.fail(BadFile, QDir::toNativeSeparators(path), QStringLiteral("cannot be read: ") + file.errorString());
        return false;
    }
    // Blank lines are skipped but still counted, so the line number in an error matches the line
    // in the file.
    int number = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        ++number;
        if (line.trimmed().isEmpty())
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        // Each record must be a JSON object with a non-empty "serial" string. The set collapses
        // serials that occur more than once.
        const QString serial = doc.object().value(QStringLiteral("serial")).toString();
        if (!doc.isObject() || serial.isEmpty()) {
            in.fail(BadFile, QDir::toNativeSeparators(path),
                    QStringLiteral("line %1 is not a ledger record (a JSON object with a serial); nothing written").arg(number));
            return false;
        }
        serials->insert(serial);
    }
    return true;
}

// Stamps bootloader images with serial numbers. It checks options, the folder, the ledger, every
// serial and every target file before anything is written. It then writes the batch, reports each
// file, and finally appends the written serials to the ledger.
int bootbin(Invocation &in)
{
    if (!in.isSet(QStringLiteral("year")) || !in.isSet(QStringLiteral("week")))
        return in.fail(UsageError, QStringLiteral("bootbin"), QStringLiteral("--year and --week are needed"));
    qint64 year = 0;
    qint64 week = 0;
    qint64 first = 0;
    qint64 count = 1;
    // The upper limit for both --first and --count. bootRangeFits then checks that their
    // combination stays within it.
    const int last = BootImage::LastRunningNumber;
    if (!intOption(in, QStringLiteral("year"), 10, 99, &year) || !intOption(in, QStringLiteral("week"), 1, 53, &week)
        || !intOption(in, QStringLiteral("first"), 0, last, &first)
        || !intOption(in, QStringLiteral("count"), 1, last, &count))
        return UsageError;
    // Each value can be within range while the sum is not. For example, with first 9995, count 10
    // would run past the last number, so the whole batch is refused.
    if (!bootRangeFits(int(first), int(count)))
        return in.fail(UsageError, QStringLiteral("--count"),
                       QStringLiteral("running numbers end at %1: %2 images from %3 on would pass it; nothing written")
                           .arg(last)
                           .arg(count)
                           .arg(first));
    const QString folder = in.isSet(QStringLiteral("out")) ? in.value(QStringLiteral("out")) : QStringLiteral(".");
    // The output folder must already exist and is never created here. It defaults to the working
    // folder.
    if (!QFileInfo(folder).isDir())
        return in.fail(BadFile, QDir::toNativeSeparators(folder), QStringLiteral("not a folder"));
    const QString hex = in.args.at(0);
    // Every number and every file is checked before the first image is written.
    const bool force = in.isSet(QStringLiteral("force"));
    const QString ledger = in.value(QStringLiteral("ledger"));
    QSet<QString> used;
    if (in.isSet(QStringLiteral("ledger"))) {
        // The ledger is both read and later appended to. It is checked as an output before it is
        // read, with the HEX path passed along.
        if (const int refused = checkOutput(in, ledger, {hex}, false))
            return refused;
        if (!ledgerSerials(in, ledger, &used))
            return BadFile;
    }
    // The year, offset by 10, and the week, offset by 1, index two lookup lists. Year 10 takes the
    // first entry and week 53 takes the 53rd. A literal '0' follows them, and serialNumber appends
    // the running number to this prefix.
    const QString prefix = productionYears().at(int(year) - 10) + productionWeeks().at(int(week) - 1) + QLatin1Char('0');
    QStringList issued;
    QStringList existing;
    for (int n = int(first); n < int(first + count); ++n) {
        const QString serial = serialNumber(prefix, n);
        const QString image = QDir(folder).filePath(bootImageFileName(serial));
        // A serial already in the ledger counts as issued, even if its image file also exists.
        // Only serials new to the ledger are listed as existing files.
        if (used.contains(serial))
            issued << serial;
        else if (QFileInfo::exists(image))
            existing << QDir::toNativeSeparators(image);
        // An image file that would actually be overwritten is checked as an output, against the
        // HEX input and the ledger, even when --force is given.
        if (QFileInfo::exists(image) && (force || !used.contains(serial))) {
            const PathCheck check = outputProblem(image, {hex, ledger});
            if (check.code != Success)
                return in.fail(check.code, QDir::toNativeSeparators(image), check.reason);
        }
    }
    // Without --force, ledger hits are reported before existing files. All of them are listed, and
    // nothing has been written yet.
    if (!force && !issued.isEmpty())
        return in.fail(BadFile, QDir::toNativeSeparators(ledger),
                       QStringLiteral("already issued: %1; nothing written (--force stamps them again)")
                           .arg(issued.join(QStringLiteral(", "))));
    if (!force && !existing.isEmpty())
        return in.fail(BadFile, existing.first(),
                       QStringLiteral("exists%1; nothing written (--force replaces it)")
                           .arg(existing.size() > 1 ? QStringLiteral(" (and %1 more)").arg(existing.size() - 1) : QString()));
    // The HEX file is opened only after every refusal that needs no reading, so a bad range or a
    // clash is reported first.
    if (!readable(in, hex))
        return BadFile;

    // The year and week strings are passed again, separately. The batch presumably builds the same
    // prefix as above for the file names and stamps.
    const BootImageBatch batch = writeBootImages(hex, productionYears().at(int(year) - 10),
                                                 productionWeeks().at(int(week) - 1), int(first), int(count), folder);
    switch (batch.status) {
    case BootImageStatus::Ok:
    case BootImageStatus::CannotWrite: // named file by file below
        break;
    case BootImageStatus::HexError:
        return in.fail(BadFile, QDir::toNativeSeparators(hex), hexFailure(batch.hex) + QStringLiteral("; nothing written"));
    case BootImageStatus::NoBootloader:
        return in.fail(BadFile, QDir::toNativeSeparators(hex),
                       QStringLiteral("no byte for the bootloader area (0x08000000-0x08003FFF); nothing written"));
    case BootImageStatus::Brand:
        return in.fail(BadFile, QDir::toNativeSeparators(hex),
                       QStringLiteral("Err: Invalid brand! (the bootloader's brand identifier is %1, not 0)").arg(batch.brand));
    // bootRangeFits already refused such a range, so reaching this case returns a usage error
    // without a message of its own.
    case BootImageStatus::Range: // checked above
        return UsageError;
    }
    int code = Success;
    QJsonArray images;
    // A failed file does not stop the others being listed. It is reported on its own and makes the
    // exit code BadFile, while the written images are still reported.
    for (const BootImageFile &file : batch.files) {
        if (file.ok()) {
            QJsonObject o;
            o.insert(QStringLiteral("serial"), file.serial);
            o.insert(QStringLiteral("file"), file.path);
            images.append(o);
            in.out << file.serial << ' ' << QDir::toNativeSeparators(file.path) << '\n';
        } else {
            in.fail(BadFile, QDir::toNativeSeparators(file.path),
                    QStringLiteral("cannot be written") + (file.detail.isEmpty() ? QString() : QStringLiteral(": ") + file.detail));
            code = BadFile;
        }
    }
    in.set(QStringLiteral("images"), images);
    // Only images that were actually written go into the ledger. A batch where every write failed
    // appends nothing.
    if (in.isSet(QStringLiteral("ledger"))) {
        QByteArray lines;
        // One timestamp is taken for the whole batch, in UTC with milliseconds, so all records
        // from one run share it.
        const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        for (const BootImageFile &file : batch.files) {
            if (!file.ok())
                continue;
            QJsonObject o;
            o.insert(QStringLiteral("serial"), file.serial);
            o.insert(QStringLiteral("file"), file.path);
            // Each record also stores hashes of the image written and of the HEX file it came
            // from.
            o.insert(QStringLiteral("sha256"), fileSha256(file.path));
            o.insert(QStringLiteral("hexFile"), hex);
            o.insert(QStringLiteral("hexSha256"), fileSha256(hex));
            o.insert(QStringLiteral("time"), time);
            o.insert(QStringLiteral("toolVersion"), QCoreApplication::applicationVersion());
            lines += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
        }
        QFile file(ledger);
        // The ledger is opened in append mode, so earlier records stay. If recording fails, the
        // images remain on disk and the message says so.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(lines) != lines.size() || !file.flush())
            return in.fail(BadFile, QDir::toNativeSeparators(ledger),
                           QStringLiteral("the numbers cannot be recorded: %1; the images are written").arg(file.errorString()));
    }
    return code;
}

// ---- hex2bin --------------------------------------------------------------------------

int hex2bin(Invocation &in)
{
    if (!in.isSet(QStringLiteral("base")) || !in.isSet(QStringLiteral("size")))
        return in.fail(UsageError, QStringLiteral("hex2bin"), QStringLiteral("--base and --size are needed"));
    quint32 base = 0;
    qint64 size = 0;
    if (!addressOption(in, QStringLiteral("base"), &base)
        || !intOption(in, QStringLiteral("size"), 1, 0x1000000, &size))
        return UsageError;
    // The window's last address is computed in 64 bits, so an overflow cannot wrap past zero. Base
    // 0xFFFFFF00 with size 0x200 ends at 0x1000000FF, which is refused.
    if (quint64(base) + quint64(size) - 1 > 0xFFFFFFFFull)
        return in.fail(UsageError, QStringLiteral("--size"), QStringLiteral("the window ends beyond address 0xffffffff"));
    const QString hex = in.args.at(0);
    if (const int refused = checkOutput(in, in.args.at(1), {hex}, true))
        return refused;
    if (!readable(in, hex))
        return BadFile;
    // The size is capped at 0x1000000 bytes, so it fits an int. Addresses the HEX file does not
    // cover stay zero in the buffer.
    QByteArray buffer(int(size), '\0');
    // The reader receives the first and last address of the window, both inclusive, matching the
    // buffer of size bytes.
    const HexRead read = readHexFile(hex, buffer.data(), base, quint32(quint64(base) + quint64(size) - 1));
    if (!read.ok())
        return in.fail(BadFile, QDir::toNativeSeparators(hex), hexFailure(read));
    if (!saveFile(in, in.args.at(1), buffer))
        return BadFile;
    in.set(QStringLiteral("file"), in.args.at(1));
    in.set(QStringLiteral("base"), qint64(base));
    in.set(QStringLiteral("size"), size);
    // storedBytes counts the bytes the HEX file actually supplied inside the window. It can be
    // smaller than size.
    in.set(QStringLiteral("bytesFromFile"), qint64(read.storedBytes));
    reportSaved(in, in.args.at(1),
                QStringLiteral("%1 bytes from 0x%2 written to %3 (%4 given by the file)")
                    .arg(size)
                    .arg(QString::number(base, 16), QDir::toNativeSeparators(in.args.at(1)))
                    .arg(read.storedBytes));
    return Success;
}

} // namespace

// Loads a configuration file of either kind. The kind comes from orvelFileKind. A non-empty shown
// replaces the path in error messages, which lets standard input be named as such.
int loadCfgFile(Invocation &in, const QString &path, LoadedCfgFile *file, const QString &shown)
{
    if (!inputAccepted(in, path))
        return BadFile;
    // The file is read into a local copy and handed to the caller only on success, so the caller's
    // LoadedCfgFile is left untouched on any refusal.
    LoadedCfgFile loaded;
    loaded.single = orvelFileKind(path) == OrvelFileKind::Single;
    const CfgFiles::Result r = loaded.single ? CfgFiles::readSingleFile(path, &loaded.record)
                                             : CfgFiles::readWholeSetFile(path, &loaded.whole);
    if (!r.ok())
        return in.fail(BadFile, shown.isEmpty() ? QDir::toNativeSeparators(path) : shown, refusalText(r, loaded.single));
    *file = loaded;
    return Success;
}

// Builds the command table for the file commands. Each entry gives the words, help text, argument
// counts and options, and names the function that runs it.
QList<Command> fileCommands()
{
    QList<Command> list;
    Command c;

    // Resetting c before each command keeps fields such as options or device from carrying over
    // from the previous entry.
    c = Command();
    c.words = QStringList{QStringLiteral("config"), QStringLiteral("show")};
    c.synopsis = QStringLiteral("(FILE | --device) [--config N] [--json]");
    c.summary = QStringLiteral("the streams and the patch of a configuration file or of the device");
    c.details = QStringLiteral(
        "Shows each stream (mode, multiplier, band in Hz, threshold, integration, min and max\n"
        "DMX, characteristic) and the patch as ranges, e.g. \"DMX 1-8: stream 1\",\n"
        "\"DMX 9-16: input 1-8\", for every configuration of FILE (either kind) or, with\n"
        "--device, of the attached Orvel; --config N shows configuration N alone. FILE -\n"
        "reads the file from standard input.");
    c.options = {QCommandLineOption(QStringLiteral("device"), QStringLiteral("read the configurations from the Orvel")),
                 valueOption("config", "configuration 1-16 alone", "N")};
    c.device = true; // with --device
    // No minimum argument count is set, so zero arguments are allowed for the --device form.
    // configShow itself enforces the choice between FILE and --device.
    c.maxArgs = 1;
    c.run = configShow;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("config"), QStringLiteral("diff")};
    c.synopsis = QStringLiteral("A B");
    c.summary = QStringLiteral("every configuration and field in which two files differ");
    c.details = QStringLiteral(
        "Compares two configuration files of the same kind and prints every configuration\n"
        "and field that differs, in words. Exit code 0 when they are equal, 1 when not.\n"
        "config verify compares a file with the device.");
    c.minArgs = c.maxArgs = 2;
    c.run = configDiff;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("upg"), QStringLiteral("build")};
    c.synopsis = QStringLiteral("IN.hex OUT.upg");
    c.summary = QStringLiteral("builds an upgrade file from a HEX file");
    c.details = QStringLiteral(
        "Writes the same upgrade file, byte for byte, as the window's upgrade-file builder.\n"
        "A HEX reader error (named with its line), a file that gives no byte for the\n"
        "application section or an application brand other than 0 refuses the file (exit\n"
        "code 4) and nothing is written.");
    c.minArgs = c.maxArgs = 2;
    // Set for upg build, bootbin and hex2bin, the three commands that write files.
    c.outcomeOnly = true;
    c.run = upgBuild;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("upg"), QStringLiteral("info")};
    c.synopsis = QStringLiteral("FILE.upg [--json]");
    c.summary = QStringLiteral("an upgrade file's firmware version, brand, sections and SHA-256");
    c.details = QStringLiteral(
        "Checks the upgrade file as firmware install does (exit code 4 when it is refused)\n"
        "and prints the firmware version and revision its application's version block holds,\n"
        "the brand, both sections with their addresses, sizes and checksums, and the file's\n"
        "SHA-256.");
    c.minArgs = c.maxArgs = 1;
    c.run = upgInfo;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("bootbin")};
    c.synopsis = QStringLiteral("IN.hex --year YY --week WW [--first N] [--count K] [--out DIR] [--ledger FILE] [--force]");
    c.summary = QStringLiteral("bootloader images stamped with serial numbers YYWW0NNNN");
    c.details = QStringLiteral(
        "Writes the same files, names and contents as the window's bootloader image builder:\n"
        "Orvel_Bootloader_<serial>.bin for the running numbers N to N + K - 1, in DIR\n"
        "(default: the working folder). Running numbers end at 9999, so that every serial\n"
        "number has nine characters; a range past it is refused. Any HEX reader error, a\n"
        "file that gives no byte for the bootloader area or a brand other than 0 refuses\n"
        "the file (exit code 4); nothing is written then. An image file that exists is\n"
        "refused (exit code 4, nothing written) unless --force. --ledger FILE (JSON lines)\n"
        "refuses a number the ledger holds unless --force, and records each number stamped\n"
        "with its file, the file's SHA-256, the time and the tool version.");
    // The ranges in this help text repeat the limits used in bootbin: years 10-99, weeks 1-53, and
    // running numbers up to LastRunningNumber.
    c.options = {valueOption("year", "production year, two digits 10-99", "YY"),
                 valueOption("week", "production week 1-53", "WW"),
                 valueOption("first", "first running number 0-9999 (default 0)", "N"),
                 valueOption("count", "number of images 1-9999 (default 1)", "K"),
                 valueOption("out", "folder for the images (default: the working folder)", "DIR"),
                 valueOption("ledger", "JSON lines of every number stamped: refuses one already in it, records the new ones", "FILE"),
                 QCommandLineOption(QStringLiteral("force"), QStringLiteral("stamp numbers the ledger holds and replace existing image files"))};
    c.minArgs = c.maxArgs = 1;
    c.outcomeOnly = true;
    c.run = bootbin;
    list << c;

    c = Command();
    c.words = QStringList{QStringLiteral("hex2bin")};
    c.synopsis = QStringLiteral("IN.hex OUT.bin --base ADDR --size BYTES");
    c.summary = QStringLiteral("the HEX reader into a zero-filled buffer of that size at that base");
    c.details = QStringLiteral(
        "Reads the HEX file's bytes for addresses ADDR to ADDR + BYTES - 1 into a zero-filled\n"
        "buffer and writes it to OUT.bin (- for standard output). ADDR and BYTES are decimal,\n"
        "or hexadecimal with 0x. A reader failure names its result and line in words (exit\n"
        "code 4) and nothing is written.");
    c.options = {valueOption("base", "first address, decimal or 0x hexadecimal", "ADDR"),
                 valueOption("size", "buffer size in bytes, 1-16777216, decimal or 0x hexadecimal", "BYTES")};
    c.minArgs = c.maxArgs = 2;
    c.outcomeOnly = true;
    c.run = hex2bin;
    list << c;

    return list;
}

} // namespace Cli
