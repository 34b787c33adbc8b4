// orvelctl as a process against orvelctl-virtual, the virtual Orvel keeping its state in
// a file between runs: one table of command lines with their exit codes, output, files
// and the device afterwards; then the files it shares with the window, byte for byte.
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <sys/types.h>

#include "helpers/ownsettings.h"
#include "cfgtestsupport.h"
#include "config/cfgfiles.h"
#include "helpers/bytecompare.h"
#include "helpers/hexwriter.h"
#include "helpers/signalfile.h"
#include "service/bootimage.h"
#include "service/upgradeimage.h"

namespace V = VirtualOrvel;

namespace {

// Outcome of one orvelctl process. code is the exit code, -1 when the run never finished and -2
// after a crash; out and err hold the whole of stdout and stderr decoded as UTF-8.
struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// A working folder and the state file of the virtual Orvel that every run shares.
struct Fixture
{
    // Members are initialised in declaration order, so dir must stay above state: state names a
    // file inside the folder dir creates.
    ScopedWorkDir dir;
    QString state = dir.file(QStringLiteral("orvel.state"));
    // Empty means run() removes ORVEL_VIRTUAL_FAULT from the child's environment; any other value,
    // such as "5:corrupt", is passed to the child as it stands.
    QByteArray fault; // ORVEL_VIRTUAL_FAULT for the run
    QString stdoutFile; // where stdout goes instead of the test, when set
    QByteArray openAccess; // ORVEL_VIRTUAL_OPEN for the run (denied, busy)
    QString stdinFile;     // stdin of the run (none when empty)
    QByteArray arriveMs;   // ORVEL_VIRTUAL_ARRIVE_MS: the unit comes onto the bus this late
    // open and openAccess both feed ORVEL_VIRTUAL_OPEN; run() inserts open after openAccess, so
    // when both are set the child sees open.
    QByteArray open;  // ORVEL_VIRTUAL_OPEN for the run: "denied" or "busy"
    // run() splits each entry at its first '=' and inserts it after every other variable, so an
    // entry here also overrides a value set from the fields above.
    QStringList env;  // more NAME=VALUE for the run (ORVEL_VIRTUAL_OPEN_MS, ORVEL_VIRTUAL_SILENT)

    // Path of a file in the working folder; each run starts in that folder, so relative arguments
    // such as "set.cfg731" name the same file the setup wrote.
    QString file(const char *name) const { return dir.file(QLatin1String(name)); }

    // Starts ORVELCTL_PATH in the working folder with the state file and the fields above, waits
    // up to timeoutMs and collects exit code and output. The in-process virtual Orvel is neither
    // saved nor loaded here, so callers save it before a run and reset and load it afterwards.
    Run run(const QStringList &args, int timeoutMs = 60000) const
    {
        QProcess p;
        // Starts from the test's own environment and then clears every ORVEL_VIRTUAL_* variable no
        // field sets, so a case depends only on its Fixture and not on the shell the tests run
        // from.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVEL_VIRTUAL_STATE"), state);
        env.remove(QStringLiteral("ORVEL_VIRTUAL_FAULT"));
        if (!fault.isEmpty())
            env.insert(QStringLiteral("ORVEL_VIRTUAL_FAULT"), QString::fromLatin1(fault));
        env.remove(QStringLiteral("ORVEL_VIRTUAL_OPEN"));
        env.remove(QStringLiteral("ORVEL_VIRTUAL_ARRIVE_MS"));
        if (!arriveMs.isEmpty())
            env.insert(QStringLiteral("ORVEL_VIRTUAL_ARRIVE_MS"), QString::fromLatin1(arriveMs));
        if (!openAccess.isEmpty())
            env.insert(QStringLiteral("ORVEL_VIRTUAL_OPEN"), QString::fromLatin1(openAccess));
        if (!open.isEmpty())
            env.insert(QStringLiteral("ORVEL_VIRTUAL_OPEN"), QString::fromLatin1(open));
        // QT_LOGGING_RULES is dropped as well, so logging rules set for the test process cannot
        // add lines to the child's stderr, which several cases match or count line by line.
        for (const char *name : {"QT_LOGGING_RULES", "ORVEL_VIRTUAL_ABSENT", "ORVEL_VIRTUAL_BOOTLOADER",
                                 "ORVEL_VIRTUAL_SERIAL", "ORVEL_VIRTUAL_LATENCY_US", "ORVEL_VIRTUAL_OPEN_MS",
                                 "ORVEL_VIRTUAL_SILENT"})
            env.remove(QLatin1String(name));
        for (const QString &pair : this->env)
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        // With no stdin file the child reads the null device and sees end of input at once;
        // "config show -" with nothing given therefore ends with "incomplete" instead of waiting.
        p.setStandardInputFile(stdinFile.isEmpty() ? QProcess::nullDevice() : stdinFile);
        // When set, stdout goes to that file and r.out stays empty; "/dev/full" accepts no bytes,
        // which drives the program into its output error path.
        if (!stdoutFile.isEmpty())
            p.setStandardOutputFile(stdoutFile);
        p.start(QStringLiteral(ORVELCTL_PATH), args);
        Run r;
        // A run that does not end in time is killed and reaped; code stays -1 and err says why, so
        // a hanging child shows up as a wrong exit code instead of blocking the suite.
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished();
            r.err = QStringLiteral("(did not finish)");
            return r;
        }
        // -2 keeps a crash apart from every real exit code and from the -1 of a run that timed
        // out.
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        // Output is read only once the child has ended; QProcess keeps it buffered until then.
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
};

// Encodes a whole-set file as the program writes it: set holds the raw records, on and transition
// are the two timers in seconds, e.g. 2.5 and 0.5.
QByteArray wholeSetFile(const QByteArray &set, double on, double transition)
{
    CfgFiles::WholeSet content;
    content.set = set;
    content.deviceOnTime = on;
    content.streamOnTime = transition;
    return CfgFiles::encodeWholeSet(content);
}

// Reads the whole configuration store of unit device from the virtual Orvel's external flash and
// decodes each kRecord-byte slice on its own, as the store holds them scrambled one record at a
// time. The result compares directly with CfgTest images.
QByteArray deviceSetPlain(int device = 0)
{
    QByteArray set = V::readExternal(CfgSet::kDeviceBase, CfgTest::kSet, device);
    for (int n = 0; n < CfgSet::kRecords; ++n)
        WordScrambler::decode(set.data() + n * CfgTest::kRecord, CfgTest::kRecord);
    return set;
}

// A record whose patch shows every kind of range and whose streams are not the defaults.
QByteArray showcaseRecord()
{
    // The record is zeroed before the defaults go in, so every byte fillDefaults leaves alone is 0
    // and the record is the same on every run.
    CfgRecord r;
    std::memset(&r, 0, sizeof r);
    CfgSet::fillDefaults(r);
    for (int k = 0; k < 8; ++k)
        r.patch[k] = 0;                   // DMX 1-8: stream 1
    // The show case expects patch values 8 to 15 to read as inputs 1 to 8, 600 as invalid and 12
    // as input 5; together with the stream run before, each kind of range the listing groups
    // appears once.
    for (int k = 8; k < 16; ++k)
        r.patch[k] = quint16(8 + k - 8);  // DMX 9-16: input 1-8
    r.patch[16] = 600;                    // DMX 17: invalid (600)
    for (int k = 17; k < 20; ++k)
        r.patch[k] = 12;                  // DMX 18-20: input 5
    // Stream 2 is set apart from the defaults: the show case expects AVG_MODE, multiplier 2.5 and
    // characteristic x^4 for these three fields.
    r.streams[1].avg = 1;
    r.streams[1].mul = 25;
    r.streams[1].characteristic = 3;
    // Only the first kRecord bytes of the struct are taken, the size one configuration has in a
    // single-configuration file.
    return QByteArray(reinterpret_cast<const char *>(&r), CfgTest::kRecord);
}

// A HEX file for both sections of an upgrade image.
QByteArray firmwareHex(quint16 brand = 0, int major = 0, int minor = 0)
{
    // Builds a HEX file with an application section at 0x08004000, a version block near the top of
    // that section and external bytes at 0x08040000. The defaults give brand 0 and no version
    // fields, which installs as firmware 0.0.
    HexWriter hex;
    // Byte i holds i*7+1 truncated to a char: byte 0 is 1, byte 1 is 8, byte 37 is 260 stored as
    // 4. Patterned bytes make a shifted or dropped byte visible in any comparison.
    QByteArray app(4096, '\0');
    for (int i = 0; i < app.size(); ++i)
        app[i] = char(i * 7 + 1);
    hex.data(0x08004000, app);
    // The version block: brand, then major and minor (32 bits each) at offsets 8 and 12.
    QByteArray version(16, '\0');
    // The brand is stored low byte first, so brand 1 gives bytes 01 00; the "brand refused" case
    // expects the builder to reject exactly that.
    version[0] = char(brand & 0xFF);
    version[1] = char(brand >> 8);
    version[8] = char(major);
    version[12] = char(minor);
    // With major and minor both 0 only the two brand bytes are written; firmwareHex(0, 3, 4)
    // writes all 16 bytes and gives the 3.4 the provision cases expect.
    hex.data(0x0803FFD0, major || minor ? version : version.left(2));
    // 24 external bytes; hex2bin with --size 32 expects them followed by 8 zero bytes.
    hex.data(0x08040000, QByteArray("external section bytes.."));
    return hex.finish();
}

// An upgrade image with no section data, only its checksums stamped, for the firmware cases where
// the content does not matter.
QByteArray stampedEmptyImage()
{
    QByteArray image = newUpgradeImage();
    stampChecksums(image);
    return image;
}

// Returns false when the file cannot be written, which the QVERIFY around each call in a setup
// reports.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    return CfgTest::writeFile(path, bytes);
}

// One row of the command table. setup runs in this process before the state file is saved, so it
// can change the virtual Orvel and write files; after runs once the state the child left has been
// loaded back.
struct Case
{
    const char *name;
    std::function<void(Fixture &)> setup;   // the virtual bus before the run (saved to the state file)
    QStringList args;
    int code;
    QStringList out;                        // fragments of stdout
    QStringList err;                        // fragments of stderr ("!" first: a fragment it must not hold)
    std::function<void(Fixture &)> after;   // files and the device (loaded from the state file)
    // Defaulted so most rows can leave it out; each fragment is checked against both stdout and
    // stderr.
    QStringList absent = {};                // fragments in neither stdout nor stderr
};

// No-op used for setup or after where a row needs nothing.
const auto nothing = [](Fixture &) {};

// A missing output file proves the command wrote nothing at all, not even a partial file; the name
// itself is the failure message.
void noFile(Fixture &f, const char *name)
{
    QVERIFY2(!QFile::exists(f.file(name)), name);
}

// Device untouched: the factory configuration store, timers and internal flash.
void factoryDevice(Fixture &)
{
    // 1000 and 500 are the factory timers in milliseconds, shown by info as 1.000 s and 0.500 s.
    QCOMPARE(deviceSetPlain(), CfgTest::defaultImage());
    QCOMPARE(V::deviceOnTime(), quint16(1000));
    QCOMPARE(V::streamOnTime(), quint16(500));
}

// A 2-second kick drum (kick.wav) and show.cfg731 whose configuration 1 patches DMX 1-4
// to stream 1 and DMX 5 to stream 2; one.cfg731_Single holds the same configuration.
void previewFiles(Fixture &f)
{
    // 2.0 s at 44100 Hz mono; the preview cases expect 200 frames from it, 100 a second.
    QVERIFY(Signal::write(f.file("kick.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 2.0, Signal::kick()));
    QByteArray set = CfgTest::defaultImage();
    // The first record is edited in place inside the default image: patch entries 0-3 set to 0 and
    // entry 4 set to 1 are what the preview shows as DMX 1-4 on stream 1 and DMX 5 on stream 2.
    CfgRecord *first = reinterpret_cast<CfgRecord *>(set.data());
    for (int k = 0; k < 4; ++k)
        first->patch[k] = 0;
    first->patch[4] = 1;
    QVERIFY(writeFile(f.file("show.cfg731"), wholeSetFile(set, 1.0, 0.5)));
    // The single file takes the first kRecord bytes, the same edited configuration 1, so both
    // --config forms give the same preview.
    QVERIFY(writeFile(f.file("one.cfg731_Single"), CfgFiles::encodeSingle(set.left(CfgTest::kRecord))));
}

// The warning lines orvelctl writes for these values.
QStringList warnings(const QStringList &lines)
{
    // E.g. {"x"} becomes {"orvelctl: warning: x"}; cases match these whole lines on stderr.
    QStringList out;
    for (const QString &line : lines)
        out << QStringLiteral("orvelctl: warning: ") + line;
    return out;
}

// Builds the whole table anew on each call; commands_data() and commands() both call it and rely
// on the same order, since a row stores only its index. Lambdas capture whole, single and the like
// by value because they run after this function has returned.
QList<Case> cases()
{
    const QString whole = QStringLiteral("set.cfg731");
    const QString single = QStringLiteral("one.cfg731_Single");
    QList<Case> list;

    // ---- program ----
    list << Case{"no command", nothing, {}, 64, {}, {"Usage: orvelctl COMMAND"}, nothing};
    // Each fragment is matched as a substring of stdout, so the help text may gain lines without
    // breaking this case, but losing any listed command or exit code fails it.
    list << Case{"help lists every command and the exit codes", nothing, {"--help"}, 0,
                 {"orvelctl info", "orvelctl config get FILE", "orvelctl config set FILE", "orvelctl config show",
                  "orvelctl config diff A B", "orvelctl timers", "orvelctl firmware install", "orvelctl upg build",
                  "orvelctl bootbin", "orvelctl hex2bin", "orvelctl flash read internal",
                  "orvelctl flash read external", "orvelctl preview SONG --config FILE", "Exit codes:",
                  "4    a bad or refused file or input", "64   usage error",
                  "130  interrupted", "orvelctl list", "orvelctl config verify FILE", "orvelctl provision"},
                 {}, nothing};
    list << Case{"command help", nothing, {"config", "get", "--help"}, 0,
                 {"Usage: orvelctl config get FILE [--single N] [--serial S] [--wait SECONDS]", "--single N", "--json",
                  "Exit codes:"}, {}, nothing};
    list << Case{"version", nothing, {"--version"}, 0, {"orvelctl 3.03"}, {}, nothing};
    // Usage errors end with exit 64 and after is nothing: no device state is checked because none
    // is reached.
    list << Case{"unknown command", nothing, {"config", "frobnicate"}, 64, {},
                 {"orvelctl: config frobnicate: not a command; try orvelctl config get"}, nothing};
    // Option names are quoted without their dashes in this message.
    list << Case{"unknown option", nothing, {"info", "--colour"}, 64, {}, {"Unknown option 'colour'"}, nothing};
    list << Case{"missing argument", nothing, {"config", "get"}, 64, {}, {"missing arguments"}, nothing};

    // ---- info ----
    list << Case{"info, application", nothing, {"info"}, 0,
                 {"Orvel attached: yes", "Serial: 240500017", "Mode: application", "Firmware: 3.3 (revision 0)", "Brand: 0",
                  "Status: 0x00000000 (00000000000000000000000000000000)", "Device on time: 1.000 s",
                  "Streams transition time: 0.500 s"},
                 {}, nothing};
    // In bootloader mode the reported serial gains a trailing "b", 240500017 becoming 240500017b.
    list << Case{"info, bootloader, JSON", [](Fixture &) { V::setMode(V::Mode::Bootloader); }, {"info", "--json"}, 0,
                 {"\"attached\": true", "\"mode\": \"bootloader\"", "\"serial\": \"240500017b\""}, {}, nothing};
    // With no unit attached stdout still answers the question and the exit code is 2 with the
    // device error line.
    list << Case{"info, none attached", [](Fixture &) { V::setPlugged(false); }, {"info"}, 2,
                 {"Orvel attached: no"}, {"orvelctl: device: no Orvel attached"}, nothing};
    // addDevice() returns the new unit's index, given serial 240500099 here; info lists every unit
    // and then describes the one --serial chose.
    list << Case{"info lists all and picks by serial",
                 [](Fixture &) { V::setSerial("240500099", V::addDevice()); }, {"info", "--serial", "240500099"}, 0,
                 {"Devices: 240500017, 240500099", "Serial: 240500099"}, {}, nothing};
    // The second unit is found by its serial although it runs its bootloader and reports
    // 240500099b.
    list << Case{"info by serial finds it in its bootloader",
                 [](Fixture &) {
                     const int second = V::addDevice();
                     V::setSerial("240500099", second);
                     V::setMode(V::Mode::Bootloader, second);
                 },
                 {"info", "--serial", "240500099"}, 0, {"Serial: 240500099b", "Mode: bootloader"}, {}, nothing};
    // The second unit holds pattern 11, scrambled record by record as the store keeps it; --single
    // 2 is recordOf index 1, and unit 0 must still hold the defaults afterwards.
    list << Case{"config get from the Orvel --serial names",
                 [](Fixture &) {
                     const int second = V::addDevice();
                     V::setSerial("240500099", second);
                     V::writeExternal(CfgSet::kDeviceBase, CfgTest::scrambledPerRecord(CfgTest::patternImage(11)), second);
                 },
                 {"config", "get", "second.cfg731_Single", "--single", "2", "--serial", "240500099"}, 0, {}, {},
                 [](Fixture &f) {
                     VERIFY_SAME_BYTES(Bytes::fileBytes(f.file("second.cfg731_Single")),
                                       CfgFiles::encodeSingle(CfgTest::recordOf(CfgTest::patternImage(11), 1)));
                     QCOMPARE(deviceSetPlain(0), CfgTest::defaultImage()); // the first one untouched
                 }};
    // An Orvel that is there but refused to the program is named as such, not as absent.
    const char *deniedLine = "orvelctl: device: an Orvel is attached but cannot be opened: permission denied. "
                             "Install the udev rule (see the README) and re-plug it.";
    // Both lines are compared in full, the advice included, so the wording of each refusal is
    // fixed here.
    const char *busyLine = "orvelctl: device: an Orvel is attached but cannot be opened: busy in another program. "
                           "Close that program and try again.";
    // f.open reaches the child as ORVEL_VIRTUAL_OPEN: "denied" gives exit 2 and the permission
    // line, where an unplugged unit would say "no Orvel attached".
    list << Case{"info, permission denied", [](Fixture &f) { f.open = "denied"; }, {"info"}, 2,
                 {"Orvel attached: yes", "Can be opened: no (permission denied)"}, {deniedLine}, nothing};
    // In JSON the same refusal shows as "openable": false with the problem named.
    list << Case{"info, busy, JSON", [](Fixture &f) { f.open = "busy"; }, {"info", "--json"}, 2,
                 {"\"attached\": true", "\"openable\": false", "\"problem\": \"busy in another program\""},
                 {busyLine}, nothing};
    // Refused when opening the unit, so the output file is never created.
    list << Case{"config get, permission denied", [](Fixture &f) { f.open = "denied"; }, {"config", "get", whole}, 2,
                 {}, {deniedLine}, [](Fixture &f) { noFile(f, "set.cfg731"); }};
    // The file is valid and only the busy unit stops the write, so the unit keeps its factory
    // state.
    list << Case{"config set, busy",
                 [whole](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::patternImage(7), 1, 1)));
                     f.open = "busy";
                 },
                 {"config", "set", whole}, 2, {}, {busyLine}, factoryDevice};
    // A serial no unit has is a device error, exit 2, not a usage error.
    list << Case{"info, serial not attached", nothing, {"info", "--serial", "999999999"}, 2, {},
                 {"no Orvel with serial 999999999 attached"}, nothing};

    // ---- config get ----
    list << Case{"config get writes the whole set with the timers the window shows",
                 [](Fixture &) {
                     // Pattern 5 in the store, and timers stored as 2550 and 25000 ms; the file is
                     // expected to carry 2.5 and 20.0 s, the values the window shows, not the raw
                     // ones.
                     CfgTest::setDeviceStore(CfgTest::patternImage(5));
                     V::setDeviceOnTime(2550);
                     V::setStreamOnTime(25000);
                 },
                 {"config", "get", whole}, 0, {"16 configurations and both timers saved"}, {},
                 [whole](Fixture &f) {
                     VERIFY_SAME_BYTES(Bytes::fileBytes(f.dir.file(whole)),
                                       wholeSetFile(CfgTest::patternImage(5), 2.5, 20.0));
                 }};
    // --single 3 is the third record, recordOf index 2; the file holds that one configuration
    // only.
    list << Case{"config get --single", [](Fixture &) { CfgTest::setDeviceStore(CfgTest::patternImage(6)); },
                 {"config", "get", single, "--single", "3"}, 0, {"Configuration 3 saved"}, {},
                 [single](Fixture &f) {
                     VERIFY_SAME_BYTES(Bytes::fileBytes(f.dir.file(single)),
                                       CfgFiles::encodeSingle(CfgTest::recordOf(CfgTest::patternImage(6), 2)));
                 }};
    // Unplugged: exit 2 and no file.
    list << Case{"config get, none attached", [](Fixture &) { V::setPlugged(false); }, {"config", "get", whole}, 2, {},
                 {"orvelctl: device: no Orvel attached"}, [](Fixture &f) { noFile(f, "set.cfg731"); }};
    // With this fault the program exits 2 and names configuration 1; no file is written, so a
    // partial set never reaches disk.
    list << Case{"config get, a configuration never readable writes nothing",
                 [](Fixture &f) { f.fault = "9:fail"; }, {"config", "get", whole}, 2, {},
                 {"orvelctl: device: configuration 1 cannot be read"}, [](Fixture &f) { noFile(f, "set.cfg731"); }};
    // 17 lies outside 1-16, so the option is refused as a usage error and nothing is written.
    list << Case{"config get --single out of range", nothing, {"config", "get", whole, "--single", "17"}, 64, {},
                 {"--single: \"17\" is not a number from 1 to 16"}, [](Fixture &f) { noFile(f, "set.cfg731"); }};

    // ---- config set ----
    list << Case{"config set writes, verifies, updates and sets the timers",
                 [whole](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::patternImage(7), 3.7, 0.3)));
                 },
                 {"config", "set", whole}, 0, {"16 configurations written and verified", "3.700 s", "0.300 s"}, {},
                 [](Fixture &) {
                     QCOMPARE(deviceSetPlain(), CfgTest::patternImage(7));
                     // 3.7 and 0.3 s arrive as 3700 and 300 ms; status bit 0 must be clear again
                     // once the write is over.
                     QCOMPARE(V::deviceOnTime(), quint16(3700));
                     QCOMPARE(V::streamOnTime(), quint16(300));
                     QCOMPARE(V::status() & 1u, 0u); // the access flag was released
                 }};
    // --slot 5 replaces the fifth record, the bytes from 4*kRecord on; a single file carries no
    // timers, so the device on time stays 1000.
    list << Case{"config set a single file into a slot",
                 [single](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(single), CfgFiles::encodeSingle(CfgTest::recordOf(CfgTest::patternImage(8), 0))));
                 },
                 {"config", "set", single, "--slot", "5"}, 0, {"Configuration 5 written and verified"}, {},
                 [](Fixture &) {
                     QByteArray expected = CfgTest::defaultImage();
                     expected.replace(4 * CfgTest::kRecord, CfgTest::kRecord, CfgTest::recordOf(CfgTest::patternImage(8), 0));
                     QCOMPARE(deviceSetPlain(), expected);
                     QCOMPARE(V::deviceOnTime(), quint16(1000));
                 }};
    // A single file needs --slot and a whole set refuses one; both are usage errors and leave the
    // unit factory.
    list << Case{"config set, single file without --slot",
                 [single](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(single), CfgFiles::encodeSingle(CfgTest::recordOf(CfgTest::patternImage(8), 0))));
                 },
                 {"config", "set", single}, 64, {}, {"a single-configuration file needs --slot N"}, factoryDevice};
    list << Case{"config set, whole set with --slot",
                 [whole](Fixture &f) { QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::patternImage(7), 1, 1))); },
                 {"config", "set", whole, "--slot", "2"}, 64, {}, {"--slot is for single-configuration files"},
                 factoryDevice};
    // A read-back that differs gives exit 3, and the timers stay at 1000: they were not sent after
    // the failed verify.
    list << Case{"config set, a read-back that differs",
                 [whole](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::patternImage(7), 1, 1)));
                     f.fault = "5:corrupt";
                 },
                 {"config", "set", whole}, 3, {}, {"orvelctl: device: configuration 1 read back differently"},
                 [](Fixture &) { QCOMPARE(V::deviceOnTime(), quint16(1000)); }};
    // Writes refused: exit 2 and the factory set stays.
    list << Case{"config set, writes refused",
                 [whole](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::patternImage(7), 1, 1)));
                     f.fault = "6:fail";
                 },
                 {"config", "set", whole}, 2, {}, {"orvelctl: device: configuration 1 cannot be written"}, factoryDevice};
    // The file is valid and only the missing unit stops the run.
    list << Case{"config set, none attached",
                 [whole](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::patternImage(7), 1, 1)));
                     V::setPlugged(false);
                 },
                 {"config", "set", whole}, 2, {}, {"no Orvel attached"}, nothing};

    // Refused files: each loader reason, before any request (the device is not even
    // attached, so a request would end in exit code 2).
    struct Refusal { const char *name; QByteArray bytes; const char *reason; };
    // Written with QDataStream as the real header, a 100-byte array and two doubles; the expected
    // reason names the 100 bytes found and the 18432 expected.
    QByteArray wrongSize;
    {
        QDataStream s(&wrongSize, QIODevice::WriteOnly);
        s << CfgFiles::wholeSetHeader() << QByteArray(100, 'x') << 1.0 << 1.0;
    }
    const QByteArray good = wholeSetFile(CfgTest::patternImage(7), 1, 1);
    // Each entry pairs a file's bytes with the reason orvelctl must print after "orvelctl:
    // set.cfg731: ". 2000 'z' bytes carry no header at all; the first 9000 bytes of a good file
    // end inside the set; a NaN timer is caught as not a number.
    const QList<Refusal> refusals = {
        {"not a configuration file", QByteArray(2000, 'z'), "not an Orvel configuration file"},
        {"wrong array size", wrongSize, "holds 100 bytes of configuration data instead of 18432"},
        {"cut inside the set", good.left(9000), "incomplete"},
        {"timer not a number", wholeSetFile(CfgTest::patternImage(7), std::numeric_limits<double>::quiet_NaN(), 1),
         "its timer values are not numbers"},
    };
    // r is captured by value, so each lambda keeps its own bytes and reason after the loop moves
    // on.
    for (const Refusal &r : refusals) {
        list << Case{r.name,
                     [whole, r](Fixture &f) {
                         QVERIFY(writeFile(f.dir.file(whole), r.bytes));
                         V::setPlugged(false);
                     },
                     {"config", "set", whole}, 4, {}, {QStringLiteral("orvelctl: set.cfg731: ") + QLatin1String(r.reason)},
                     factoryDevice};
    }
    // A missing input is a file error, exit 4, and the unit stays factory.
    list << Case{"config set, missing file", nothing, {"config", "set", "missing.cfg731"}, 4, {},
                 {"orvelctl: missing.cfg731: cannot be opened"}, factoryDevice};

    // ---- values outside the editors' ranges ----
    list << Case{"config get names values outside the editors' ranges and still writes the file",
                 [](Fixture &) { CfgTest::setDeviceStore(CfgTest::outOfRangeImage()); }, {"config", "get", whole}, 4,
                 {"16 configurations and both timers saved"},
                 QStringList{"orvelctl: set.cfg731: saved as read, with 5 value(s) outside the editors' ranges"}
                     + warnings(CfgTest::outOfRangeLines()),
                 [whole](Fixture &f) {
                     // Exit 4 and five warning lines, yet the file is written as read, with the
                     // store's timers 1 and 0.5 s.
                     VERIFY_SAME_BYTES(Bytes::fileBytes(f.dir.file(whole)), wholeSetFile(CfgTest::outOfRangeImage(), 1, 0.5));
                 }};
    // Refused before any request: the unit is unplugged, so exit 4 rather than 2 shows the check
    // on the values came first.
    list << Case{"config set refuses values outside the editors' ranges before any request",
                 [whole](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::outOfRangeImage(), 1, 1)));
                     V::setPlugged(false);
                 },
                 {"config", "set", whole}, 4, {},
                 QStringList{"orvelctl: set.cfg731: refused: 5 value(s) outside the editors' ranges; --force writes them"}
                     + warnings(CfgTest::outOfRangeLines()),
                 factoryDevice};
    // --force writes the values as they are and exits 0, but each warning is still printed on
    // stderr.
    list << Case{"config set --force writes them as they are",
                 [whole](Fixture &f) { QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::outOfRangeImage(), 1, 1))); },
                 {"config", "set", whole, "--force"}, 0, {"16 configurations written and verified"},
                 warnings(CfgTest::outOfRangeLines()),
                 [](Fixture &) { QCOMPARE(deviceSetPlain(), CfgTest::outOfRangeImage()); }};
    // A device on time of 25 s lies outside 0-20 s and is refused as a file error, exit 4, with
    // the unit left factory.
    list << Case{"config set, a timer outside 0-20 s",
                 [whole](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::patternImage(7), 25, 1)));
                 },
                 {"config", "set", whole}, 4, {}, {"orvelctl: set.cfg731: its device on time of 25 s lies outside 0-20 s"},
                 factoryDevice};

    // ---- outcomes checked on the Orvel: (fault, command) -> exit code, line, device ----
    list << Case{"config set, the Orvel does not take the configurations up",
                 [whole](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::patternImage(7), 3.7, 0.3)));
                     // The take-up of the configurations fails: exit 2, the set is written and
                     // verified, and the timers stay at 1000 and 500 because they are not sent
                     // after a failed take-up.
                     f.fault = "15:fail";
                 },
                 {"config", "set", whole}, 2, {},
                 {"orvelctl: device: the configurations were written and verified, but the Orvel did not take them "
                  "up; the timers were not sent"},
                 [](Fixture &) {
                     QCOMPARE(deviceSetPlain(), CfgTest::patternImage(7));
                     QCOMPARE(V::deviceOnTime(), quint16(1000));
                     QCOMPARE(V::streamOnTime(), quint16(500));
                 }};
    // The same for one slot: written and verified, not taken up, exit 2.
    list << Case{"config set --slot, the Orvel does not take it up",
                 [single](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(single), CfgFiles::encodeSingle(CfgTest::recordOf(CfgTest::patternImage(8), 0))));
                     f.fault = "15:timeout";
                 },
                 {"config", "set", single, "--slot", "2"}, 2, {},
                 {"configuration 2 was written and verified, but the Orvel did not take it up"}, nothing};
    // --timeout 0.2 bounds how long the program waits for an answer; the message names that time
    // and no file is left.
    list << Case{"config get gives up once the Orvel stops answering",
                 [](Fixture &f) { f.fault = "5:timeout"; }, {"config", "get", whole, "--timeout", "0.2"}, 2, {},
                 {"orvelctl: device: the Orvel stopped answering (no answer for 0.2 s)"},
                 [](Fixture &f) { noFile(f, "set.cfg731"); }};
    // A silent unit during config set: exit 2 and the factory set remains.
    list << Case{"config set gives up once the Orvel stops answering",
                 [whole](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::patternImage(7), 3.7, 0.3)));
                     f.fault = "6:timeout";
                 },
                 {"config", "set", whole, "--timeout", "0.2"}, 2, {}, {"the Orvel stopped answering"}, factoryDevice};
    // Starting in bootloader mode, an install whose unit stops answering gives up with exit 2 and
    // leaves the unit in its bootloader.
    list << Case{"firmware install gives up once the Orvel stops answering",
                 [](Fixture &f) {
                     QVERIFY(writeFile(f.file("fw.hex"), firmwareHex()));
                     QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
                     V::setMode(V::Mode::Bootloader);
                     f.fault = "3:timeout";
                 },
                 {"firmware", "install", "fw.upg", "--yes", "--timeout", "0.2"}, 2, {},
                 {"The Orvel stopped answering", "orvelctl: device: the Orvel stopped answering"},
                 [](Fixture &) { QCOMPARE(V::mode(), V::Mode::Bootloader); }};
    // --timeout needs a number of seconds; "soon" is a usage error.
    list << Case{"--timeout must be a time", nothing, {"info", "--timeout", "soon"}, 64, {},
                 {"--timeout: \"soon\" is not a number of seconds"}, nothing};

    // ---- config show / diff ----
    list << Case{"config show, file with every kind of patch range",
                 [single](Fixture &f) { QVERIFY(writeFile(f.dir.file(single), CfgFiles::encodeSingle(showcaseRecord()))); },
                 {"config", "show", single}, 0,
                 {"Stream 1: MAX_MODE, multiplier 2, band 15-500 Hz, threshold 64, integration 0, DMX 0-255, "
                  "characteristic x^1",
                  "Stream 2: AVG_MODE, multiplier 2.5, band 500-984 Hz, threshold 49, integration 0, DMX 0-255, "
                  "characteristic x^4",
                  "DMX 1-8: stream 1", "DMX 9-16: input 1-8", "DMX 17: invalid (600)", "DMX 18-20: input 5",
                  "DMX 21-512: input 21-512"},
                 {}, nothing};
    // --device with --config 2 reads the second configuration from the unit and prints it as JSON,
    // timers included.
    list << Case{"config show --device --config --json", nothing, {"config", "show", "--device", "--config", "2", "--json"},
                 0, {"\"configuration\": 2", "\"firstInput\": 1", "\"lastInput\": 512", "\"deviceOnTime\": 1"}, {}, nothing};
    // FILE and --device exclude each other.
    list << Case{"config show, both a file and --device", nothing, {"config", "show", "x", "--device"}, 64, {},
                 {"give either FILE or --device"}, nothing};
    list << Case{"config diff, equal",
                 [](Fixture &f) {
                     QVERIFY(writeFile(f.file("a.cfg731"), wholeSetFile(CfgTest::defaultImage(), 1, 1)));
                     QVERIFY(writeFile(f.file("b.cfg731"), wholeSetFile(CfgTest::defaultImage(), 1, 1)));
                 },
                 {"config", "diff", "a.cfg731", "b.cfg731"}, 0, {"No differences"}, {}, nothing};
    // One record of b differs in three places: stream index 1 is reported as "stream 2", record
    // index 2 as "Configuration 3" and patch entry 4 as "DMX 5". Exit 1 marks differences found,
    // not an error.
    list << Case{"config diff, differences in words",
                 [](Fixture &f) {
                     QByteArray b = CfgTest::defaultImage();
                     CfgRecord r;
                     std::memcpy(&r, b.constData() + 2 * CfgTest::kRecord, CfgTest::kRecord);
                     r.streams[1].thr = 50;
                     r.streams[1].reserved = 7;
                     r.patch[4] = 0;
                     std::memcpy(b.data() + 2 * CfgTest::kRecord, &r, CfgTest::kRecord);
                     QVERIFY(writeFile(f.file("a.cfg731"), wholeSetFile(CfgTest::defaultImage(), 1, 1)));
                     QVERIFY(writeFile(f.file("b.cfg731"), wholeSetFile(b, 2.5, 1)));
                 },
                 {"config", "diff", "a.cfg731", "b.cfg731"}, 1,
                 {"Configuration 3, stream 2, threshold: 49 -> 50", "Configuration 3, stream 2, reserved byte: 0 -> 7",
                  "Configuration 3, DMX 5: input 5 -> stream 1", "Device on time: 1.000 s -> 2.500 s"},
                 {}, nothing};
    // A whole set against a single file cannot be compared: file error, exit 4.
    list << Case{"config diff, different kinds",
                 [](Fixture &f) {
                     QVERIFY(writeFile(f.file("a.cfg731"), wholeSetFile(CfgTest::defaultImage(), 1, 1)));
                     QVERIFY(writeFile(f.file("b.cfg731_Single"), CfgFiles::encodeSingle(showcaseRecord())));
                 },
                 {"config", "diff", "a.cfg731", "b.cfg731_Single"}, 4, {}, {"holds one configuration"}, nothing};

    // ---- timers ----
    list << Case{"timers sets those given", nothing, {"timers", "--device-on", "2.5", "--transition", "0.34"}, 0,
                 {"Device on time: 2.500 s", "Streams transition time: 0.300 s"}, {},
                 [](Fixture &) {
                     // --transition 0.34 is held as 300 ms and shown as 0.300 s: the 0.04 s does
                     // not survive.
                     QCOMPARE(V::deviceOnTime(), quint16(2500));
                     QCOMPARE(V::streamOnTime(), quint16(300));
                 }};
    // 20.5 s is just past the 20 s limit; usage error, and the unit keeps its factory timers.
    list << Case{"timers out of range", nothing, {"timers", "--device-on", "20.5"}, 64, {},
                 {"\"20.5\" is not a time from 0 to 20 seconds"}, factoryDevice};
    // Timer writes refused: exit 2, the factory timers stay.
    list << Case{"timers, writes refused", [](Fixture &f) { f.fault = "11:fail"; }, {"timers", "--device-on", "4"}, 2, {},
                 {"the device on time cannot be written"}, factoryDevice};

    // ---- production files ----
    list << Case{"upg build",
                 [](Fixture &f) { QVERIFY(writeFile(f.file("fw.hex"), firmwareHex())); }, {"upg", "build", "fw.hex", "fw.upg"},
                 0, {"Upgrade file written"}, {},
                 [](Fixture &f) {
                     const UpgradeBuild build = buildUpgradeFile(f.file("fw.hex"));
                     QVERIFY(build.ok());
                     // The file orvelctl built must equal, byte for byte, what buildUpgradeFile()
                     // makes of the same HEX file.
                     VERIFY_SAME_BYTES(Bytes::fileBytes(f.file("fw.upg")), upgradeFileBytes(build.image));
                 }};
    // Brand 1 in the version block is refused with the builder's own message, exit 4, and no .upg
    // is left behind.
    list << Case{"upg build, brand refused",
                 [](Fixture &f) { QVERIFY(writeFile(f.file("fw.hex"), firmwareHex(1))); }, {"upg", "build", "fw.hex", "fw.upg"},
                 4, {}, {"orvelctl: fw.hex: Err: Invalid brand! (the application's brand identifier is 1, not 0)"},
                 [](Fixture &f) { noFile(f, "fw.upg"); }};
    // HEX reader errors keep their number and text and follow the section they concern.
    list << Case{"upg build, HEX reader error",
                 [](Fixture &f) { QVERIFY(writeFile(f.file("fw.hex"), "not a record line\n")); },
                 {"upg", "build", "fw.hex", "fw.upg"}, 4, {},
                 {"application section: HexToBin error -2: Line 1 does not begin with \":\""},
                 [](Fixture &f) { noFile(f, "fw.upg"); }};
    list << Case{"upg build, empty HEX file", [](Fixture &f) { QVERIFY(writeFile(f.file("fw.hex"), "")); },
                 {"upg", "build", "fw.hex", "fw.upg"}, 4, {},
                 {"orvelctl: fw.hex: application section: HexToBin error -11: The file is empty"},
                 [](Fixture &f) { noFile(f, "fw.upg"); }};
    // The file is cut just before its end-of-file record ":00000001FF", so every data record is
    // whole and only the missing end tells.
    list << Case{"upg build, HEX file cut short",
                 [](Fixture &f) {
                     const QByteArray hex = firmwareHex();
                     QVERIFY(writeFile(f.file("fw.hex"), hex.left(hex.indexOf(":00000001FF"))));
                 },
                 {"upg", "build", "fw.hex", "fw.upg"}, 4, {}, {"without an end-of-file record (it is cut short)"},
                 [](Fixture &f) { noFile(f, "fw.upg"); }};
    // ":10400000" is the first 16-byte data record at offset 0x4000; offset 10 is the second digit
    // of its first data byte. The digit becomes '1' when it was '0' and '0' otherwise, so it
    // always changes and only the record checksum can catch it.
    list << Case{"upg build, a data digit changed",
                 [](Fixture &f) {
                     QByteArray hex = firmwareHex();
                     hex[hex.indexOf(":10400000") + 10] = hex.at(hex.indexOf(":10400000") + 10) == '0' ? '1' : '0';
                     QVERIFY(writeFile(f.file("fw.hex"), hex));
                 },
                 {"upg", "build", "fw.hex", "fw.upg"}, 4, {},
                 {"HexToBin error -8: Line 2: the record checksum does not match"}, [](Fixture &f) { noFile(f, "fw.upg"); }};
    // Only external bytes: the application range holds nothing and nothing is written.
    list << Case{"upg build, no application bytes",
                 [](Fixture &f) {
                     HexWriter hex;
                     hex.data(0x08040000, QByteArray("external only"));
                     QVERIFY(writeFile(f.file("fw.hex"), hex.finish()));
                 },
                 {"upg", "build", "fw.hex", "fw.upg"}, 4, {},
                 {"orvelctl: fw.hex: no byte for the application section (0x08004000-0x0803FFFF); nothing written"},
                 [](Fixture &f) { noFile(f, "fw.upg"); }};
    // Year 24, week 5 and first number 9997 give serials 240509997 to 240509999. Each image is
    // BootImage::Size bytes, zero except "bootloader" at 0 and the serial at SerialOffset, written
    // into images/.
    list << Case{"bootbin",
                 [](Fixture &f) {
                     HexWriter hex;
                     hex.data(0x08000000, QByteArray("bootloader"));
                     QVERIFY(hex.save(f.file("boot.hex")));
                     QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("images")));
                 },
                 {"bootbin", "boot.hex", "--year", "24", "--week", "5", "--first", "9997", "--count", "3", "--out", "images"},
                 0, {"240509997", "240509999"}, {},
                 [](Fixture &f) {
                     for (const char *serial : {"240509997", "240509998", "240509999"}) {
                         QByteArray expected(BootImage::Size, '\0');
                         expected.replace(0, 10, "bootloader");
                         expected.replace(BootImage::SerialOffset, int(qstrlen(serial)), serial);
                         VERIFY_SAME_BYTES(Bytes::fileBytes(f.dir.file(QStringLiteral("images/Orvel_Bootloader_%1.bin")
                                                                          .arg(QLatin1String(serial)))),
                                           expected);
                     }
                 }};
    // 3 images from 9998 would need 9998, 9999 and 10000; the last passes 9999, so the whole run
    // is refused and no .bin exists, not even the first two.
    list << Case{"bootbin, running numbers past 9999",
                 [](Fixture &f) {
                     HexWriter hex;
                     hex.data(0x08000000, QByteArray("bootloader"));
                     QVERIFY(hex.save(f.file("boot.hex")));
                 },
                 {"bootbin", "boot.hex", "--year", "24", "--week", "5", "--first", "9998", "--count", "3"}, 64, {},
                 {"orvelctl: --count: running numbers end at 9999: 3 images from 9998 on would pass it; nothing written"},
                 [](Fixture &f) { QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("*.bin")}), QStringList()); }};
    list << Case{"bootbin, HEX reader error",
                 [](Fixture &f) { QVERIFY(writeFile(f.file("boot.hex"), ":020000040800F2\n:02000000AABB00\n:00000001FF\n")); },
                 {"bootbin", "boot.hex", "--year", "24", "--week", "5"}, 4, {},
                 {"orvelctl: boot.hex: HexToBin error -8: Line 2: the record checksum does not match (the line is "
                  "damaged); nothing written"},
                 [](Fixture &f) { QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("*.bin")}), QStringList()); }};
    // Bytes only at 0x08004000 leave the bootloader range 0x08000000-0x08003FFF empty.
    list << Case{"bootbin, no bootloader bytes",
                 [](Fixture &f) {
                     HexWriter hex;
                     hex.data(0x08004000, QByteArray("application"));
                     QVERIFY(hex.save(f.file("boot.hex")));
                 },
                 {"bootbin", "boot.hex", "--year", "24", "--week", "5"}, 4, {},
                 {"no byte for the bootloader area (0x08000000-0x08003FFF); nothing written"},
                 [](Fixture &f) { QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("*.bin")}), QStringList()); }};
    // Week 54 lies outside 1-53.
    list << Case{"bootbin, week out of range", nothing, {"bootbin", "boot.hex", "--year", "24", "--week", "54"}, 64, {},
                 {"--week: \"54\" is not a number from 1 to 53"}, nothing};
    // Base 0x08040000 and size 32 cut the external section out of the HEX file; the output line
    // prints the base without leading zeros.
    list << Case{"hex2bin",
                 [](Fixture &f) { QVERIFY(writeFile(f.file("fw.hex"), firmwareHex())); },
                 {"hex2bin", "fw.hex", "ext.bin", "--base", "0x08040000", "--size", "32"}, 0, {"32 bytes from 0x8040000"}, {},
                 [](Fixture &f) {
                     VERIFY_SAME_BYTES(Bytes::fileBytes(f.file("ext.bin")),
                                       QByteArray("external section bytes..") + QByteArray(8, '\0'));
                 }};
    // ":020000020000FC" is an Intel HEX record of type 02, extended segment address, which the
    // reader does not support; nothing is written.
    list << Case{"hex2bin, reader error in words",
                 [](Fixture &f) { QVERIFY(writeFile(f.file("fw.hex"), ":020000020000FC\n")); },
                 {"hex2bin", "fw.hex", "out.bin", "--base", "0", "--size", "16"}, 4, {},
                 {"HexToBin error -7: Line 1: the record type is not supported"}, [](Fixture &f) { noFile(f, "out.bin"); }};

    // ---- flash reads ----
    list << Case{"flash read internal, all of it", [](Fixture &) { V::writeInternal(0x08010000, "plain bytes"); },
                 {"flash", "read", "internal", "flash.bin"}, 0, {"262144 bytes of internal flash from 0x08000000"}, {},
                 [](Fixture &f) {
                     // The whole internal flash, 256 KiB or 262144 bytes from 0x08000000, must
                     // equal the virtual flash, "plain bytes" at 0x08010000 included.
                     VERIFY_SAME_BYTES(Bytes::fileBytes(f.file("flash.bin")), V::readInternal(0x08000000, 256 * 1024));
                 }};
    // With --length 5000 the read fails at 0x08000800 under this fault: exit 2 and no partial
    // file.
    list << Case{"flash read internal, a short chunk writes nothing", [](Fixture &f) { f.fault = "1:short:1"; },
                 {"flash", "read", "internal", "flash.bin", "--length", "5000"}, 2, {},
                 {"internal flash cannot be read at 0x08000800"}, [](Fixture &f) { noFile(f, "flash.bin"); }};
    // The bytes are stored scrambled, as the device holds them; the output must be the plain text,
    // so the command decodes them on the way.
    list << Case{"flash read external, unscrambled",
                 [](Fixture &) {
                     QByteArray stored("0123456789abcdef");
                     WordScrambler::encode(stored.data(), int(stored.size()));
                     V::writeExternal(0x2000, stored);
                 },
                 {"flash", "read", "external", "ext.bin", "--address", "0x2000", "--length", "16"}, 0, {}, {},
                 [](Fixture &f) { QCOMPARE(Bytes::fileBytes(f.file("ext.bin")), QByteArray("0123456789abcdef")); }};
    // --address alone is not enough; both are needed.
    list << Case{"flash read external needs address and length", nothing,
                 {"flash", "read", "external", "ext.bin", "--address", "0"}, 64, {}, {"--address and --length are needed"},
                 nothing};

    // ---- firmware ----
    list << Case{"firmware install from the application",
                 [](Fixture &f) {
                     QVERIFY(writeFile(f.file("fw.hex"), firmwareHex()));
                     const UpgradeBuild build = buildUpgradeFile(f.file("fw.hex"));
                     // The same bytes the window's builder would make, written as fw.upg.
                     QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(build.image)));
                 },
                 {"firmware", "install", "fw.upg", "--yes"}, 0,
                 {"Firmware 0.0 installed; the Orvel restarted in application mode"},
                 {"Apllication mode", "Reset device", "Writting firmware ... ", "pages 100%", "external write 100%",
                  "verify 100%", "Verify External Flash ...  "},
                 [](Fixture &f) {
                     const UpgradeBuild build = buildUpgradeFile(f.file("fw.hex"));
                     // After the install the application area must hold exactly the application
                     // section of the built image, and the unit runs in application mode; the
                     // firmware log lines above are matched character for character.
                     VERIFY_SAME_BYTES(V::readInternal(0x08004000, UpgradeImage::AppLength),
                                       build.image.mid(UpgradeImage::AppOffset, UpgradeImage::AppLength));
                     QCOMPARE(V::mode(), V::Mode::Application);
                 }};
    // A file without the upgrade header is refused before any write: the application area still
    // reads as erased 0xFF bytes.
    list << Case{"firmware install, wrong header",
                 [](Fixture &f) { QVERIFY(writeFile(f.file("fw.upg"), QByteArray(100, 'u'))); },
                 {"firmware", "install", "fw.upg", "--yes"}, 4, {}, {"orvelctl: fw.upg: Wrong file header"},
                 [](Fixture &) { QCOMPARE(V::readInternal(0x08004000, 16), QByteArray(16, char(0xFF))); }};
    // Starting in bootloader; a page that keeps reading back wrong gives exit 3 with the first
    // differing address, and the unit stays in its bootloader.
    list << Case{"firmware install, a page that never reads back the same",
                 [](Fixture &f) {
                     QVERIFY(writeFile(f.file("fw.hex"), firmwareHex()));
                     QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
                     V::setMode(V::Mode::Bootloader);
                     f.fault = "1:corrupt:1";
                 },
                 {"firmware", "install", "fw.upg", "--yes"}, 3, {},
                 {"Compare ERROR", "First differing address: 0x0800400",
                  "orvelctl: device: the firmware read back differently; the Orvel stays in bootloader mode"},
                 [](Fixture &) { QCOMPARE(V::mode(), V::Mode::Bootloader); }};
    // Written and verified, but the start request is refused: the Orvel stays in its
    // bootloader and nothing says the firmware is installed.
    list << Case{"firmware install, the application does not start",
                 [](Fixture &f) {
                     QVERIFY(writeFile(f.file("fw.hex"), firmwareHex()));
                     QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
                     f.fault = "4:fail:1";
                 },
                 {"firmware", "install", "fw.upg", "--yes"}, 2, {},
                 {"Verify External Flash ...  ",
                  "orvelctl: device: The firmware was written and verified, but the Orvel did not restart in its "
                  "application; it stays in bootloader mode. Re-plug it or install again.",
                  "!installed"},
                 [](Fixture &f) {
                     // The application bytes are on the unit although the start was refused, so
                     // only the restart is missing.
                     QCOMPARE(V::mode(), V::Mode::Bootloader);
                     VERIFY_SAME_BYTES(V::readInternal(0x08004000, UpgradeImage::AppLength),
                                       buildUpgradeFile(f.file("fw.hex")).image.mid(UpgradeImage::AppOffset,
                                                                                     UpgradeImage::AppLength));
                 }};
    // Shared by the two rows below: an empty stamped image, bootloader mode and a fault on the
    // read-back. The plain run must hide the dump lines that --verbose shows.
    const auto externalDiffers = [](Fixture &f) {
        QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(stampedEmptyImage())));
        V::setMode(V::Mode::Bootloader);
        f.fault = "5:corrupt";
    };
    list << Case{"firmware install, external section differs", externalDiffers,
                 {"firmware", "install", "fw.upg", "--yes"}, 3, {},
                 {"First differing address: 0x0000000",
                  "orvelctl: device: the firmware read back differently; the Orvel stays in bootloader mode",
                  "!read_buffer", "!src address"},
                 [](Fixture &) { QCOMPARE(V::mode(), V::Mode::Bootloader); }};
    list << Case{"firmware install --verbose, the dumps", externalDiffers,
                 {"firmware", "install", "fw.upg", "--yes", "--verbose"}, 3, {},
                 {"read_buffer", "src address", "ext_datas.data()", "the Orvel stays in bootloader mode"}, nothing};
    // Unplugged: exit 2 before any transfer.
    list << Case{"firmware install, none attached",
                 [](Fixture &f) {
                     QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(stampedEmptyImage())));
                     V::setPlugged(false);
                 },
                 {"firmware", "install", "fw.upg", "--yes"}, 2, {}, {"no Orvel attached"}, nothing};

    // ---- preview (no device) ----
    list << Case{"preview, summary", previewFiles, {"preview", "kick.wav", "--config", "show.cfg731"}, 0,
                 {"Preview of kick.wav: WAV", "44100 Hz, 1 channel, 0:02.00", "Configuration 1 of show.cfg731",
                  "Frames: 200", "     1  15-500              64          4", "1-4\n", "     2  500-984", "5\n"},
                 {}, nothing};
    // --slot 2 previews the second configuration; the rows run from 0.00 to 1.99 s, 200 rows 0.01
    // s apart.
    list << Case{"preview, CSV of configuration 2", previewFiles,
                 {"preview", "kick.wav", "--config", "show.cfg731", "--slot", "2", "--csv"}, 0,
                 {"time_s,stream1,stream2,stream3,stream4,stream5,stream6,stream7,stream8\n0.00,", "\n1.99,"}, {},
                 nothing};
    // The single file is configuration 1 of show.cfg731, so DMX 1-5 are the channels patched to
    // streams and all 200 frames are present.
    list << Case{"preview, JSON of a single-configuration file", previewFiles,
                 {"preview", "kick.wav", "--config", "one.cfg731_Single", "--json"}, 0,
                 {"\"dmxChannels\": [1, 2, 3, 4, 5]", "\"frameCount\": 200", "\"crossings\": [4, ",
                  "\"endsEarly\": false"},
                 {}, nothing};
    // The timeline goes to a file; stdout only reports where it was written.
    list << Case{"preview, SVG timeline", previewFiles,
                 {"preview", "kick.wav", "--config", "show.cfg731", "--svg", "show.svg"}, 0,
                 {"Timeline written to show.svg"}, {},
                 [](Fixture &f) {
                     const QByteArray svg = Bytes::fileBytes(f.file("show.svg"));
                     QVERIFY(svg.startsWith("<?xml"));
                     QVERIFY(svg.trimmed().endsWith("</svg>"));
                     QCOMPARE(svg.count("<g class=\"stream\""), 8);
                     QVERIFY(svg.contains(">Stream 1 \xe2\x86\x92 DMX 1-4</text>")); // the lane names its channels
                     QVERIFY(svg.contains("4 crossings"));
                     QCOMPARE(svg.count("<path class=\"crossings\""), 2); // the kick reaches the two lowest bands
                     QVERIFY(svg.contains(">0:01.0</text>") && svg.contains(">0:02.0</text>")); // the time axis, m:ss
                 }};
    // A text file named .wav is refused by its content, exit 4, and no SVG is written.
    list << Case{"preview, not a sound file",
                 [](Fixture &f) {
                     previewFiles(f);
                     QVERIFY(writeFile(f.file("notes.wav"), "a shopping list\n"));
                 },
                 {"preview", "notes.wav", "--config", "show.cfg731", "--svg", "show.svg"}, 4, {},
                 {"orvelctl: notes.wav: is not a sound file this program reads"},
                 [](Fixture &f) { noFile(f, "show.svg"); }};
    // 4000 Hz lies below the 8 kHz the preview reads, so the file is refused.
    list << Case{"preview, sample rate out of range",
                 [](Fixture &f) {
                     previewFiles(f);
                     QVERIFY(Signal::write(f.file("low.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4000, 1, 0.5,
                                           Signal::sine(440)));
                 },
                 {"preview", "low.wav", "--config", "show.cfg731"}, 4, {},
                 {"orvelctl: low.wav: has a sample rate of 4000 Hz; rates from 8 to 192 kHz are read"}, nothing};
    list << Case{"preview, missing song", previewFiles, {"preview", "gone.flac", "--config", "show.cfg731"}, 4, {},
                 {"orvelctl: gone.flac: cannot be opened: no such file"}, nothing};
    // The FLAC file is cut to half its size; the preview still exits 0 but warns where the sound
    // stops out of 3.00 s.
    list << Case{"preview, a file that ends early",
                 [](Fixture &f) {
                     previewFiles(f);
                     QVERIFY(Signal::write(f.file("cut.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1, 3.0,
                                           Signal::kick()));
                     // resize() on the open file truncates it in place.
                     QFile cut(f.file("cut.flac"));
                     QVERIFY(cut.open(QIODevice::ReadWrite) && cut.resize(cut.size() / 2));
                 },
                 {"preview", "cut.flac", "--config", "show.cfg731"}, 0, {"Frames: "},
                 {"orvelctl: cut.flac: ends early: the sound stops after ", " of 3.00 s", "previewed up to there"},
                 nothing};
    // "nonsense" is no configuration file; only the prefix of the message is checked.
    list << Case{"preview, a bad configuration file",
                 [](Fixture &f) {
                     previewFiles(f);
                     QVERIFY(writeFile(f.file("bad.cfg731"), "nonsense"));
                 },
                 {"preview", "kick.wav", "--config", "bad.cfg731"}, 4, {}, {"orvelctl: bad.cfg731: "}, nothing};
    // A single file holds one configuration, so --slot is a usage error there.
    list << Case{"preview, --slot of a single-configuration file", previewFiles,
                 {"preview", "kick.wav", "--config", "one.cfg731_Single", "--slot", "2"}, 64, {},
                 {"--slot: a single-configuration file holds one configuration"}, nothing};
    list << Case{"preview, --json and --csv", previewFiles,
                 {"preview", "kick.wav", "--config", "show.cfg731", "--json", "--csv"}, 64, {},
                 {"give --json or --csv, not both"}, nothing};
    list << Case{"preview, no --config", previewFiles, {"preview", "kick.wav"}, 64, {}, {"--config FILE is needed"},
                 nothing};
    list << Case{"preview, --slot out of range", previewFiles,
                 {"preview", "kick.wav", "--config", "show.cfg731", "--slot", "17"}, 64, {},
                 {"--slot: \"17\" is not a number from 1 to 16"}, nothing};
    // ---- choosing the unit ----
    const auto twoUnits = [](Fixture &) {
        // Unit 0 stays in application mode as 240500017; the added unit gets 240500018 and
        // bootloader mode, listed as 240500018b.
        const int second = V::addDevice();
        V::setSerial("240500018", second);
        V::setMode(V::Mode::Bootloader, second);
    };
    list << Case{"list, every unit with its mode", twoUnits, {"list"}, 0,
                 {"240500017   application", "240500018b  bootloader", "ready"}, {}, nothing};
    list << Case{"list --json", twoUnits, {"list", "--json"}, 0,
                 {"\"serial\": \"240500018b\"", "\"mode\": \"bootloader\"", "\"openable\": true", "\"exitCode\": 0"}, {},
                 nothing};
    // An empty bus is an answer for list, not an error: exit 0.
    list << Case{"list, none attached is no error", [](Fixture &) { V::setPlugged(false); }, {"list"}, 0, {},
                 {"No Orvel attached"}, nothing};
    // openAccess makes the unit listed but not openable; list still exits 0 and gives the reason
    // and the bus.
    list << Case{"list, a unit that cannot be opened and why", [](Fixture &f) { f.openAccess = "denied"; }, {"list", "--json"}, 0,
                 {"\"openable\": false", "\"reason\": \"permission denied\"", "\"bus\": "}, {}, nothing};
    // A device command on the busy unit fails with exit 2 and leaves it factory.
    list << Case{"a device command on a unit that cannot be opened", [](Fixture &f) { f.openAccess = "busy"; },
                 {"timers"}, 2, {}, {"cannot be opened: busy in another program"}, factoryDevice};
    // Two units and no --serial: usage error 64 before any transfer, so no file.
    list << Case{"several attached and no --serial: refused before any transfer", twoUnits,
                 {"config", "get", whole}, 64, {},
                 {"orvelctl: device: 2 Orvels attached (240500017, 240500018): choose one with --serial"},
                 [](Fixture &f) { noFile(f, "set.cfg731"); }};
    list << Case{"an empty --serial is a usage error", nothing, {"info", "--serial", ""}, 64, {},
                 {"--serial: an empty serial number names no Orvel"}, nothing};
    // A command for one unit refuses a second --serial.
    list << Case{"--serial twice on a command for one unit: refused before any transfer", twoUnits,
                 {"config", "get", whole, "--serial", "240500017", "--serial", "240500018"}, 64, {},
                 {"orvelctl: --serial: given 2 times; config get works on one Orvel (only provision takes several)"},
                 [](Fixture &f) { noFile(f, "set.cfg731"); }};
    // --wait 0.3 gives up after that time and says how long it waited.
    list << Case{"--wait gives up with the time waited", [](Fixture &) { V::setPlugged(false); },
                 {"timers", "--wait", "0.3"}, 2, {}, {"Waiting for an Orvel", "no Orvel attached after waiting 0.300 s"},
                 nothing};
    // The unit comes onto the bus 700 ms late; --wait 30 sees it arrive and the command runs.
    list << Case{"--wait for a unit plugged in later", [](Fixture &f) { f.arriveMs = "700"; },
                 {"timers", "--wait", "30"}, 0, {"Device on time: 1.000 s"}, {"Waiting for an Orvel"}, nothing};
    // A unit arriving after 5000 ms is not there for a command that looks only once.
    list << Case{"without --wait a unit plugged in later is not there", [](Fixture &f) { f.arriveMs = "5000"; },
                 {"timers"}, 2, {}, {"no Orvel attached"}, nothing};
    // The unit is present at the start, so no waiting line appears anywhere.
    list << Case{"--wait with the unit there starts at once", nothing, {"timers", "--wait", "30", "--serial", "240500017"},
                 0, {"Device on time: 1.000 s"}, {}, nothing, {"Waiting"}};
    list << Case{"--wait not a number", nothing, {"timers", "--wait", "soon"}, 64, {}, {"--wait: \"soon\""}, nothing};

    // ---- JSON on every command, also on failure ----
    list << Case{"JSON, a device error", [](Fixture &) { V::setPlugged(false); }, {"config", "get", whole, "--json"}, 2,
                 {"\"kind\": \"device\"", "\"message\": \"device: no Orvel attached\"", "\"ok\": false",
                  "\"command\": \"config get\""},
                 {"orvelctl: device: no Orvel attached"}, [](Fixture &f) { noFile(f, "set.cfg731"); }};
    // The usage error is also a JSON document on stdout.
    list << Case{"JSON, a usage error", nothing, {"info", "--colour", "--json"}, 64, {"\"kind\": \"usage\""}, {}, nothing};
    list << Case{"JSON, a refused file", nothing, {"config", "set", "missing.cfg731", "--json"}, 4,
                 {"\"kind\": \"file\"", "missing.cfg731: cannot be opened"}, {}, nothing};
    // The JSON lists written configurations 1 and 2, matched with its indentation, and says
    // nothing was taken up.
    list << Case{"JSON, a read-back that differs, with the state",
                 [whole](Fixture &f) {
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::patternImage(7), 1, 1)));
                     f.fault = "5:corrupt:6";
                 },
                 {"config", "set", whole, "--json"}, 3,
                 {"\"kind\": \"verify\"", "configuration 3 read back differently",
                  "\"state\": \"configurations 1-2 written and verified; configuration 3 may hold damaged bytes, so "
                  "nothing was taken up: the Orvel runs the configurations it ran before\"", "\"takenUp\": false", "\"written\": [\n        1,\n        2\n    ]"},
                 {}, nothing};
    // In JSON mode the human line "Device on time:" must not appear.
    list << Case{"JSON, timers", nothing, {"timers", "--json"}, 0,
                 {"\"deviceOnTime\": 1", "\"streamTransitionTime\": 0.5", "\"serial\": \"240500017\""}, {}, nothing,
                 {"Device on time:"}};

    // ---- output discipline ----
    list << Case{"--quiet: firmware install prints nothing on success", [](Fixture &f) {
                     QVERIFY(writeFile(f.file("fw.hex"), firmwareHex()));
                     // --quiet suppresses the firmware progress, the reset line and the outcome
                     // line.
                     QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
                 },
                 {"firmware", "install", "fw.upg", "--yes", "--quiet"}, 0, {}, {}, nothing,
                 {"Reset device", "pages", "installed; the Orvel restarted in application mode"}};
    // Off a terminal, progress moves in tens: 0, 10, 50 and 100 appear, 11 and 99 do not.
    list << Case{"progress off a terminal: a line every 10 %", [](Fixture &f) {
                     QVERIFY(writeFile(f.file("fw.hex"), firmwareHex()));
                     QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
                 },
                 {"firmware", "install", "fw.upg", "--yes"}, 0, {}, {"pages 0%", "pages 10%", "pages 50%", "pages 100%"},
                 nothing, {"pages 1%\n", "pages 11%", "pages 99%"}};
    // --verbose adds the device link's own lines, such as the timer read.
    list << Case{"--verbose adds the device link's lines", nothing, {"timers", "--verbose"}, 0, {},
                 {"GetDeviceOnTime = 1000"}, nothing};
    list << Case{"--log appends every line with a timestamp",
                 [](Fixture &f) { QVERIFY(writeFile(f.file("run.log"), "earlier line\n")); },
                 {"timers", "--device-on", "3", "--log", "run.log"}, 0, {"Device on time: 3.000 s"}, {},
                 [](Fixture &f) {
                     // The log keeps its earlier line and appends lines stamped with a UTC time
                     // ending in "Z", the command line first and "exit 0" last.
                     const QString log = QString::fromUtf8(Bytes::fileBytes(f.file("run.log")));
                     QVERIFY2(log.startsWith(QLatin1String("earlier line\n")), qPrintable(log));
                     QVERIFY2(QRegularExpression(QStringLiteral("\n\\d{4}-\\d\\d-\\d\\dT[0-9:.]+Z orvelctl timers --device-on 3"))
                                  .match(log).hasMatch(), qPrintable(log));
                     QVERIFY2(QRegularExpression(QStringLiteral("Z Device on time: 3.000 s\n")).match(log).hasMatch(), qPrintable(log));
                     QVERIFY2(log.endsWith(QLatin1String("Z exit 0\n")), qPrintable(log));
                 }};
    // /dev/full accepts no bytes, so the result cannot reach stdout: exit 4, not success.
    list << Case{"a result that cannot reach stdout fails", [](Fixture &f) { f.stdoutFile = QStringLiteral("/dev/full"); },
                 {"info"}, 4, {}, {"orvelctl: standard output: cannot be written"}, nothing};

    // ---- files ----
    list << Case{"config get to a device node: refused before the unit is read",
                 [](Fixture &f) { f.fault = "-1:fail"; }, {"config", "get", "/dev/full"}, 4, {},
                 {"orvelctl: /dev/full: is a device node; the output must be a new or regular file"},
                 [](Fixture &) { QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists()); }};
    // mkfifo makes a named pipe; opening one to write blocks until a reader comes, so it has to be
    // refused by its type, and afterwards it must still be a FIFO.
    list << Case{"config get to a FIFO: refused, the FIFO stays",
                 [](Fixture &f) { QCOMPARE(::mkfifo(QFile::encodeName(f.file("pipe")).constData(), 0600), 0); },
                 {"config", "get", "pipe"}, 4, {}, {"orvelctl: pipe: is a FIFO"},
                 [](Fixture &f) {
                     struct stat st;
                     QCOMPARE(::stat(QFile::encodeName(f.file("pipe")).constData(), &st), 0);
                     QVERIFY(S_ISFIFO(st.st_mode));
                 }};
    // A folder as output is refused by type.
    list << Case{"flash read to a folder: refused",
                 [](Fixture &f) { QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("out"))); },
                 {"flash", "read", "internal", "out", "--length", "16"}, 4, {}, {"orvelctl: out: is a folder"}, nothing};
    // An output naming the input is a usage error, and the HEX file keeps its bytes.
    list << Case{"upg build over its own input: refused, the input kept",
                 [](Fixture &f) { QVERIFY(writeFile(f.file("fw.hex"), firmwareHex())); }, {"upg", "build", "fw.hex", "fw.hex"},
                 64, {}, {"orvelctl: fw.hex: is also an input"},
                 [](Fixture &f) { QCOMPARE(Bytes::fileBytes(f.file("fw.hex")), firmwareHex()); }};
    // "-" as output sends the file to stdout; no file named "-" may appear.
    list << Case{"config get - writes the file to stdout",
                 [](Fixture &) { CfgTest::setDeviceStore(CfgTest::patternImage(3)); }, {"config", "get", "-", "--single", "2"},
                 0, {}, {"Configuration 2 saved to -"},
                 [](Fixture &f) { noFile(f, "-"); }};
    // stdin is the single file, read through "-".
    list << Case{"config show - reads standard input",
                 [](Fixture &f) {
                     QVERIFY(writeFile(f.file("one"), CfgFiles::encodeSingle(showcaseRecord())));
                     f.stdinFile = f.file("one");
                 },
                 {"config", "show", "-"}, 0, {"DMX 1-8: stream 1", "DMX 17: invalid (600)"}, {}, nothing};
    // The null stdin from run() has nothing to read: "incomplete", exit 4.
    list << Case{"config show - with nothing on standard input", nothing, {"config", "show", "-"}, 4, {},
                 {"orvelctl: standard input: incomplete"}, nothing};
    // A file on stdout and a JSON document on stdout cannot share it.
    list << Case{"config get - with --json: refused", nothing, {"config", "get", "-", "--json"}, 64,
                 {"\"kind\": \"usage\""}, {}, nothing};
    // 134479872 is 0x08040000 in decimal and 0x20 is 32, so this row must give the same 32 bytes
    // as the hex2bin row above.
    list << Case{"hex2bin numbers: 0x hexadecimal, otherwise decimal",
                 [](Fixture &f) { QVERIFY(writeFile(f.file("fw.hex"), firmwareHex())); },
                 {"hex2bin", "fw.hex", "ext.bin", "--base", "134479872", "--size", "0x20"}, 0, {"32 bytes from 0x8040000"}, {},
                 [](Fixture &f) {
                     VERIFY_SAME_BYTES(Bytes::fileBytes(f.file("ext.bin")),
                                       QByteArray("external section bytes..") + QByteArray(8, '\0'));
                 }};
    // 32 bytes from 0xffff0 reach 0x100010; the range is refused as usage and no file is written.
    list << Case{"flash read past the external flash is a usage error", [](Fixture &f) { f.fault = "-1:fail"; },
                 {"flash", "read", "external", "ext.bin", "--address", "0xffff0", "--length", "32"}, 64, {},
                 {"--length: 32 bytes from 0x000ffff0 run past the end of the external flash"},
                 [](Fixture &f) { noFile(f, "ext.bin"); }};
    // 0x1000 lies below 0x08000000.
    list << Case{"flash read below internal flash is a usage error", nothing,
                 {"flash", "read", "internal", "in.bin", "--address", "0x1000", "--length", "16"}, 64, {},
                 {"--address: 0x00001000 is outside the internal flash"}, nothing};

    // ---- config verify ----
    list << Case{"config verify, the unit holds the file",
                 [whole](Fixture &f) {
                     CfgTest::setDeviceStore(CfgTest::patternImage(4));
                     // Unit and file hold the same set and timers 1.0 and 0.5 s, so verify exits
                     // 0.
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::patternImage(4), 1.0, 0.5)));
                 },
                 {"config", "verify", whole}, 0, {"The Orvel holds set.cfg731"}, {}, nothing};
    list << Case{"config verify, differences in words",
                 [whole](Fixture &f) {
                     // The unit holds threshold 50 in configuration 3 and device on time 1.0 s,
                     // the file 49 and 2.5 s; exit 1, and differing lists configuration 3 only.
                     QByteArray held = CfgTest::defaultImage();
                     CfgRecord r;
                     std::memcpy(&r, held.constData() + 2 * CfgTest::kRecord, CfgTest::kRecord);
                     r.streams[1].thr = 50;
                     std::memcpy(held.data() + 2 * CfgTest::kRecord, &r, CfgTest::kRecord);
                     CfgTest::setDeviceStore(held);
                     QVERIFY(writeFile(f.dir.file(whole), wholeSetFile(CfgTest::defaultImage(), 2.5, 0.5)));
                 },
                 {"config", "verify", whole, "--json"}, 1,
                 {"\"same\": false", "Configuration 3, stream 2, threshold: 49 -> 50", "Device on time: 2.500 s -> 1.000 s",
                  "\"differing\": [\n        3\n    ]"},
                 {}, nothing};

    // ---- a station: every write verified, every path safe, every unit traceable ----
    const auto lineFile = [](Fixture &f) {
        // Pattern 12 with timers 2.5 and 0.5 s, the file the provision and config set rows below
        // write.
        QVERIFY(writeFile(f.file("line.cfg731"), wholeSetFile(CfgTest::patternImage(12), 2.5, 0.5)));
    };
    // A unit that already runs fw.upg (3.4) and holds line.cfg731 with its timers: one
    // provision run made it so.
    const auto provisionedUnit = [lineFile](Fixture &f) {
        lineFile(f);
        QVERIFY(writeFile(f.file("fw.hex"), firmwareHex(0, 3, 4)));
        QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
        // The factory state is saved first because the child reads only the state file.
        QVERIFY(V::saveState(f.state));
        QCOMPARE(f.run({"provision", "--firmware", "fw.upg", "--config", "line.cfg731"}).code, 0);
        // After the run the in-process Orvel is reloaded to match the child's; commands() saves it
        // again after setup, so without the reload the factory unit would be saved over the
        // provisioned one.
        V::reset();
        QVERIFY(V::loadState(f.state));
    };
    // The same provision the setup above ran.
    const QStringList provisionArgs = {"provision", "--firmware", "fw.upg", "--config", "line.cfg731"};
    // Finding: timers were reported, not read back.
    list << Case{"config set: a timer write damaged once is written again",
                 [lineFile](Fixture &f) {
                     lineFile(f);
                     // One timer read-back comes out wrong once; the program writes it again and
                     // ends with 2500 and exit 0.
                     f.fault = "11:corrupt:0:1";
                 },
                 {"config", "set", "line.cfg731"}, 0, {"device on time 2.500 s"}, {},
                 [](Fixture &) {
                     QCOMPARE(deviceSetPlain(), CfgTest::patternImage(12));
                     QCOMPARE(V::deviceOnTime(), quint16(2500));
                 }};
    list << Case{"config set: a timer that never reads back the same fails with what the unit holds",
                 [lineFile](Fixture &f) {
                     lineFile(f);
                     // The timer keeps reading back as 2363 ms: exit 3, the state names what the
                     // unit holds, and the success line "device on time 2.500 s" must not appear.
                     f.fault = "11:corrupt";
                 },
                 {"config", "set", "line.cfg731", "--json"}, 3,
                 {"\"kind\": \"verify\"", "the device on time read back as 2.363 s instead of 2.500 s",
                  "\"state\": \"configurations 1-16 are written, verified and taken up; the Orvel holds the device on time 2.363 s\""},
                 {}, [](Fixture &) {
                     QCOMPARE(deviceSetPlain(), CfgTest::patternImage(12));
                     QCOMPARE(V::deviceOnTime(), quint16(2363));
                 },
                 {"device on time 2.500 s\n"}};
    // The same through timers: exit 3, and no result line may claim 2.363 s as set.
    list << Case{"timers --device-on: a timer that never reads back the same fails", [](Fixture &f) { f.fault = "11:corrupt"; },
                 {"timers", "--device-on", "2.5"}, 3, {},
                 {"orvelctl: device: the device on time read back as 2.363 s instead of 2.500 s"},
                 [](Fixture &) { QCOMPARE(V::deviceOnTime(), quint16(2363)); }, {"Device on time: 2.363 s"}};
    // Finding: a re-run passed a unit that never took its configurations up.
    list << Case{"provision on a unit that holds everything still takes the configurations up",
                 [provisionedUnit](Fixture &f) {
                     provisionedUnit(f);
                     // A unit that already holds everything is still asked to take the
                     // configurations up; when that fails the run exits 2 although the firmware is
                     // unchanged.
                     f.fault = "15:fail";
                 },
                 provisionArgs, 2, {"firmware: unchanged"},
                 {"orvelctl: device: the Orvel holds the configurations but did not take them up"},
                 [](Fixture &) { QCOMPARE(deviceSetPlain(), CfgTest::patternImage(12)); }};
    // Each step unchanged and the configurations still taken up; firmware 3.4 -> 3.4.
    list << Case{"provision on a unit that holds everything: unchanged, taken up", provisionedUnit, provisionArgs, 0,
                 {"firmware: unchanged", "configurations: unchanged, the Orvel holds all 16; taken up", "timers: unchanged",
                  "Provisioned 240500017: firmware 3.4 -> 3.4"},
                 {}, nothing};
    // Finding: a damaged configuration was taken up and misreported.
    list << Case{"config set: a write damaged once is written again and taken up",
                 [lineFile](Fixture &f) {
                     lineFile(f);
                     // A configuration written wrong once is written again, verified and taken up.
                     f.fault = "6:corrupt:5:1";
                 },
                 {"config", "set", "line.cfg731", "--json"}, 0, {"\"takenUp\": true", "\"ok\": true"}, {},
                 [](Fixture &) { QCOMPARE(deviceSetPlain(), CfgTest::patternImage(12)); }};
    // A configuration that stays wrong: exit 3, nothing taken up, and the timers stay at 1000.
    list << Case{"config set: a configuration that stays damaged is not taken up",
                 [lineFile](Fixture &f) {
                     lineFile(f);
                     f.fault = "6:corrupt";
                 },
                 {"config", "set", "line.cfg731", "--json"}, 3,
                 {"\"takenUp\": false", "\"kind\": \"verify\"", "configuration 1 read back differently",
                  "\"state\": \"no configuration was written; configuration 1 may hold damaged bytes, so nothing was "
                  "taken up: the Orvel runs the configurations it ran before\""},
                 {}, [](Fixture &) { QCOMPARE(V::deviceOnTime(), quint16(1000)); }};
    // A read-back wrong once is read again, and the set verifies.
    list << Case{"config set: a read-back damaged once is read again",
                 [lineFile](Fixture &f) {
                     lineFile(f);
                     f.fault = "5:corrupt:4:1";
                 },
                 {"config", "set", "line.cfg731"}, 0, {"16 configurations written and verified"}, {},
                 [](Fixture &) { QCOMPARE(deviceSetPlain(), CfgTest::patternImage(12)); }};
    // Finding: a backup that was silently wrong.
    list << Case{"config get --verify: two reads that differ write nothing",
                 [](Fixture &f) {
                     CfgTest::setDeviceStore(CfgTest::patternImage(5));
                     // --verify reads the set twice; reads that differ give exit 3 and no file.
                     f.fault = "5:corrupt:7:1";
                 },
                 {"config", "get", "b.cfg731", "--verify", "--json"}, 3,
                 {"\"kind\": \"verify\"", "read differently twice; nothing was written"}, {},
                 [](Fixture &f) { noFile(f, "b.cfg731"); }};
    list << Case{"config get --verify: two equal reads write the file",
                 [](Fixture &) { CfgTest::setDeviceStore(CfgTest::patternImage(5)); },
                 {"config", "get", "b.cfg731", "--verify"}, 0, {"16 configurations and both timers saved"}, {},
                 [](Fixture &f) {
                     // Two equal reads write the file with the store's timers 1.0 and 0.5 s.
                     VERIFY_SAME_BYTES(Bytes::fileBytes(f.file("b.cfg731")), wholeSetFile(CfgTest::patternImage(5), 1.0, 0.5));
                 }};
    // Finding: outputs outside the rule.
    list << Case{"provision --record FIFO: refused before the unit is touched, the FIFO never opened",
                 [provisionedUnit](Fixture &f) {
                     provisionedUnit(f);
                     // A FIFO as --record is refused before the unit is touched, and stays a FIFO.
                     QCOMPARE(::mkfifo(QFile::encodeName(f.file("rec.jsonl")).constData(), 0600), 0);
                 },
                 provisionArgs + QStringList{"--record", "rec.jsonl"}, 4, {}, {"orvelctl: rec.jsonl: is a FIFO"},
                 [](Fixture &f) {
                     struct stat st;
                     QCOMPARE(::stat(QFile::encodeName(f.file("rec.jsonl")).constData(), &st), 0);
                     QVERIFY(S_ISFIFO(st.st_mode));
                 }};
    // --log naming the input: usage error, the input keeps its bytes and the unit stays factory.
    list << Case{"--log naming the input: refused, the input kept",
                 [lineFile](Fixture &f) { lineFile(f); }, {"config", "set", "line.cfg731", "--log", "line.cfg731"}, 64, {},
                 {"orvelctl: line.cfg731: the log file is also an input"},
                 [](Fixture &f) {
                     QCOMPARE(Bytes::fileBytes(f.file("line.cfg731")), wholeSetFile(CfgTest::patternImage(12), 2.5, 0.5));
                     factoryDevice(f);
                 }};
    // A FIFO as log file is refused.
    list << Case{"--log to a FIFO: refused", [](Fixture &f) {
                     QCOMPARE(::mkfifo(QFile::encodeName(f.file("log")).constData(), 0600), 0);
                 },
                 {"timers", "--log", "log"}, 4, {}, {"orvelctl: log: the log file is a FIFO"}, nothing};
    // No file can be made in /proc, so --record there is refused before the first request and the
    // unit stays factory.
    list << Case{"provision --record in a folder nothing can be made in: refused before the first request",
                 [lineFile](Fixture &f) {
                     lineFile(f);
                     QVERIFY(writeFile(f.file("fw.hex"), firmwareHex(0, 3, 4)));
                     QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
                 },
                 provisionArgs + QStringList{"--record", "/proc/rec.jsonl"}, 4, {},
                 {"orvelctl: /proc/rec.jsonl: its folder is not writable"}, factoryDevice};
    // Differences that cannot reach stdout are a file error, exit 4, not exit 1.
    list << Case{"config diff whose differences cannot reach stdout fails as a file error",
                 [](Fixture &f) {
                     QVERIFY(writeFile(f.file("a.cfg731"), wholeSetFile(CfgTest::patternImage(1), 1, 1)));
                     QVERIFY(writeFile(f.file("b.cfg731"), wholeSetFile(CfgTest::patternImage(2), 1, 1)));
                     f.stdoutFile = QStringLiteral("/dev/full");
                 },
                 {"config", "diff", "a.cfg731", "b.cfg731"}, 4, {}, {"orvelctl: standard output: cannot be written"}, nothing};
    // Finding: the first signal was swallowed while blocked on a file.
    list << Case{"config show FIFO: refused with its name",
                 [](Fixture &f) { QCOMPARE(::mkfifo(QFile::encodeName(f.file("in.cfg731")).constData(), 0600), 0); },
                 {"config", "show", "in.cfg731"}, 4, {}, {"orvelctl: in.cfg731: is a FIFO; an input must be a regular file"},
                 nothing};
    // A FIFO as HEX input is refused by name, and no .upg is made.
    list << Case{"upg build from a FIFO: refused with its name",
                 [](Fixture &f) { QCOMPARE(::mkfifo(QFile::encodeName(f.file("fw.hex")).constData(), 0600), 0); },
                 {"upg", "build", "fw.hex", "fw.upg"}, 4, {}, {"orvelctl: fw.hex: is a FIFO"},
                 [](Fixture &f) { noFile(f, "fw.upg"); }};
    // Finding: nothing identified what went onto a unit.
    list << Case{"upg info: version, brand, sections and SHA-256",
                 [](Fixture &f) {
                     QVERIFY(writeFile(f.file("fw.hex"), firmwareHex(0, 3, 4)));
                     // "from": 134234112 is 0x08004000 in decimal, the start of the application
                     // section.
                     QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
                 },
                 {"upg", "info", "fw.upg", "--json"}, 0,
                 {"\"version\": \"3.4\"", "\"brand\": 0", "\"name\": \"application\"", "\"from\": 134234112",
                  "\"name\": \"external\"", "\"sha256\": \""},
                 {}, [](Fixture &f) {
                     // The plain output must show the SHA-256 of the file's bytes as hashed here.
                     const QByteArray sha = QCryptographicHash::hash(Bytes::fileBytes(f.file("fw.upg")), QCryptographicHash::Sha256).toHex();
                     const Run again = f.run({"upg", "info", "fw.upg"});
                     QCOMPARE(again.code, 0);
                     QVERIFY2(again.out.contains(QLatin1String("Firmware version: 3.4")), qPrintable(again.out));
                     QVERIFY2(again.out.contains(QLatin1String("SHA-256: ") + QLatin1String(sha)), qPrintable(again.out));
                 }};
    // 3.2 is older than the 3.3 a reset unit runs; refused with exit 4 before any change.
    list << Case{"provision refuses a firmware older than the unit's",
                 [lineFile](Fixture &f) {
                     lineFile(f);
                     QVERIFY(writeFile(f.file("fw.hex"), firmwareHex(0, 3, 2)));
                     QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
                 },
                 provisionArgs, 4, {},
                 {"orvelctl: fw.upg: holds firmware 3.2, older than the 3.3 the Orvel runs; --allow-older installs it"},
                 factoryDevice};
    list << Case{"provision records the files' SHA-256, the tool version and the station", provisionedUnit,
                 provisionArgs + QStringList{"--record", "units.jsonl", "--station", "line-2"}, 0, {}, {},
                 [](Fixture &f) {
                     // The record is one JSON line; the hashes are recomputed here from the files
                     // themselves.
                     const QJsonObject record = QJsonDocument::fromJson(Bytes::fileBytes(f.file("units.jsonl"))).object();
                     const auto sha = [&f](const char *name) {
                         return QString::fromLatin1(
                             QCryptographicHash::hash(Bytes::fileBytes(f.file(name)), QCryptographicHash::Sha256).toHex());
                     };
                     QCOMPARE(record.value("firmwareSha256").toString(), sha("fw.upg"));
                     QCOMPARE(record.value("configSha256").toString(), sha("line.cfg731"));
                     QCOMPARE(record.value("toolVersion").toString(), QStringLiteral("3.03"));
                     QCOMPARE(record.value("station").toString(), QStringLiteral("line-2"));
                     QCOMPARE(record.value("firmwareFileVersion").toString(), QStringLiteral("3.4"));
                 }};
    // Finding: serial numbers could be issued twice.
    const auto bootHex = [](Fixture &f) {
        // A bootloader-only HEX file for the ledger rows.
        HexWriter hex;
        hex.data(0x08000000, QByteArray("bootloader"));
        QVERIFY(hex.save(f.file("boot.hex")));
    };
    // --first 17 --count 2 means 240500017 and 240500018; the second is in the ledger already, so
    // no image is written, not even the first, and the ledger keeps its bytes.
    list << Case{"bootbin --ledger refuses a number already issued",
                 [bootHex](Fixture &f) {
                     bootHex(f);
                     QVERIFY(writeFile(f.file("ledger.jsonl"), "{\"serial\":\"240500018\"}\n"));
                 },
                 {"bootbin", "boot.hex", "--year", "24", "--week", "5", "--first", "17", "--count", "2", "--ledger", "ledger.jsonl"},
                 4, {}, {"orvelctl: ledger.jsonl: already issued: 240500018; nothing written"},
                 [](Fixture &f) {
                     noFile(f, "Orvel_Bootloader_240500017.bin");
                     QCOMPARE(Bytes::fileBytes(f.file("ledger.jsonl")), QByteArray("{\"serial\":\"240500018\"}\n"));
                 }};
    // Each stamped serial is one ledger line with the SHA-256 of its image; --quiet keeps the
    // serial off both streams.
    list << Case{"bootbin --ledger records every number it stamps",
                 [bootHex](Fixture &f) { bootHex(f); },
                 {"bootbin", "boot.hex", "--year", "24", "--week", "5", "--first", "17", "--count", "2", "--ledger", "ledger.jsonl",
                  "--quiet"},
                 0, {}, {}, [](Fixture &f) {
                     const QList<QByteArray> lines = Bytes::fileBytes(f.file("ledger.jsonl")).trimmed().split('\n');
                     QCOMPARE(lines.size(), 2);
                     const QJsonObject first = QJsonDocument::fromJson(lines.at(0)).object();
                     QCOMPARE(first.value("serial").toString(), QStringLiteral("240500017"));
                     QCOMPARE(first.value("sha256").toString(),
                              QString::fromLatin1(QCryptographicHash::hash(Bytes::fileBytes(f.file("Orvel_Bootloader_240500017.bin")),
                                                                           QCryptographicHash::Sha256).toHex()));
                     QCOMPARE(QJsonDocument::fromJson(lines.at(1)).object().value("serial").toString(), QStringLiteral("240500018"));
                 },
                 {"240500017"}};
    // An existing image file is refused and kept; --force replaces it with a full BootImage::Size
    // file.
    list << Case{"bootbin refuses an image file that exists",
                 [bootHex](Fixture &f) {
                     bootHex(f);
                     QVERIFY(writeFile(f.file("Orvel_Bootloader_240500017.bin"), "kept"));
                 },
                 {"bootbin", "boot.hex", "--year", "24", "--week", "5", "--first", "17"}, 4, {},
                 {"Orvel_Bootloader_240500017.bin: exists; nothing written (--force replaces it)"},
                 [](Fixture &f) { QCOMPARE(Bytes::fileBytes(f.file("Orvel_Bootloader_240500017.bin")), QByteArray("kept")); }};
    list << Case{"bootbin --force replaces an image file that exists",
                 [bootHex](Fixture &f) {
                     bootHex(f);
                     QVERIFY(writeFile(f.file("Orvel_Bootloader_240500017.bin"), "old"));
                 },
                 {"bootbin", "boot.hex", "--year", "24", "--week", "5", "--first", "17", "--force"}, 0, {"240500017"}, {},
                 [](Fixture &f) { QCOMPARE(Bytes::fileBytes(f.file("Orvel_Bootloader_240500017.bin")).size(), BootImage::Size); }};
    // Finding: detection.
    list << Case{"--wait waits until the unit can be opened",
                 [](Fixture &f) {
                     // The unit is refused for its first 700 ms and then opens; --wait 30 outlasts
                     // that and says why it waits.
                     f.open = "denied";
                     f.env << QStringLiteral("ORVEL_VIRTUAL_OPEN_MS=700");
                 },
                 {"timers", "--wait", "30"}, 0, {"Device on time: 1.000 s"},
                 {"Waiting until the Orvel can be opened (permission denied)"}, nothing};
    // When the wait runs out, both the reason and the time waited are given.
    list << Case{"--wait says why the unit cannot be opened when the time is up", [](Fixture &f) { f.open = "denied"; },
                 {"timers", "--wait", "0.3"}, 2, {},
                 {"cannot be opened: permission denied", "(after waiting 0.300 s)"}, nothing};
    // SILENT leaves the unit attached but answering nothing; list still exits 0 and says so.
    list << Case{"list: attached, not answering", [](Fixture &f) { f.env << QStringLiteral("ORVEL_VIRTUAL_SILENT=1"); },
                 {"list", "--json"}, 0, {"\"answering\": false", "\"reason\": \"attached, not answering\""}, {}, nothing};
    list << Case{"list: a unit that answers is ready", nothing, {"list"}, 0, {"240500017", "ready"}, {}, nothing,
                 {"not answering"}};
    // info on a silent unit exits 2.
    list << Case{"info: attached, not answering", [](Fixture &f) { f.env << QStringLiteral("ORVEL_VIRTUAL_SILENT=1"); },
                 {"info"}, 2, {"Orvel attached: yes", "Answering: no"}, {"orvelctl: device: an Orvel is attached but answers nothing"},
                 nothing};
    // Progress as JSON lines on stderr, from 0 to 100 while reading.
    list << Case{"--progress json: progress as JSON lines on stderr", nothing,
                 {"config", "get", "p.cfg731", "--progress", "json"}, 0, {},
                 {"{\"percent\":0,\"phase\":\"reading\"}", "{\"percent\":100,\"phase\":\"reading\"}"}, nothing};
    // Finding: --quiet still printed the outcome.
    list << Case{"config set --quiet prints nothing on success", lineFile, {"config", "set", "line.cfg731", "--quiet"}, 0,
                 {}, {}, [](Fixture &) { QCOMPARE(deviceSetPlain(), CfgTest::patternImage(12)); },
                 {"written and verified"}};
    // --quiet hides outcome lines, not the data a show prints.
    list << Case{"config show --quiet still prints its data",
                 [lineFile](Fixture &f) { lineFile(f); }, {"config", "show", "line.cfg731", "--quiet", "--config", "1"}, 0,
                 {"DMX 1"}, {}, nothing};
    return list;
}

} // namespace

// Runs orvelctl as a child process against the virtual Orvel: the table rows through commands(),
// and longer scenarios as their own slots, some of them racing a signal against the child's
// progress on stderr.
class TestOrvelctl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commands_data();
    void commands();
    void configSetThenGetGivesTheFileBack();
    void configGetEqualsWindowSave();
    void upgBuildEqualsWindowBuilder();
    void damagedStateFileIsLeftAlone();
    void manualNamesEveryCommand();
    void previewJsonParsesAndMatchesCsv();
    void completionNamesEveryCommand();
    void interruptDuringConfigSet();
    void provisionTwiceChangesNothingTheSecondTime();
    void firstSignalEndsAWaitOnAFile_data();
    void firstSignalEndsAWaitOnAFile();
    void interruptedFirmwareStepIsRecordedAsWhatTheUnitHolds();
    void stationScriptOfTheReadmeRunsOnThreeUnits();
    void provisionAndConfigSetRefuseTheSameFile();
    void provisionChoosesTheUnits_data();
    void provisionChoosesTheUnits();
    void unitUnpluggedDuringAllLeavesTheOthersProvisioned();
    void oneInterruptEndsEveryUnit();
    void listShowsABusyUnit();
    void virtualRigKeepsEachUnitsState();
    void virtualUnitsRefusesBadCounts_data();
    void virtualUnitsRefusesBadCounts();
};

void TestOrvelctl::initTestCase()
{
    TestUi::useOwnSettingsStore();
    // Fails at once with the missing path when the binary was not built.
    QVERIFY2(QFile::exists(QStringLiteral(ORVELCTL_PATH)), ORVELCTL_PATH);
}

void TestOrvelctl::commands_data()
{
    // Rows carry only an index into cases(); the Case itself, lambdas and all, is rebuilt in
    // commands().
    QTest::addColumn<int>("index");
    const QList<Case> all = cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all.at(i).name) << i;
}

void TestOrvelctl::commands()
{
    QFETCH(int, index);
    const Case c = cases().at(index);
    Fixture f;
    // reset() gives one factory unit, so every row starts from the same state whatever ran before
    // it.
    V::reset();
    c.setup(f);
    // A QVERIFY inside setup returns only from the lambda; the failure is caught here before a
    // half-prepared state is saved and run.
    if (QTest::currentTestFailed())
        return;
    // The child knows the virtual Orvel only through this file.
    QVERIFY(V::saveState(f.state));

    const Run r = f.run(c.args);
    // Attached to every failure below, so the whole run can be seen.
    const QString shown = QStringLiteral("\nexit %1\n--- stdout\n%2--- stderr\n%3").arg(r.code).arg(r.out, r.err);
    QVERIFY2(r.code == c.code, qPrintable(QStringLiteral("expected exit %1").arg(c.code) + shown));
    for (const QString &fragment : c.out)
        QVERIFY2(r.out.contains(fragment), qPrintable(QStringLiteral("stdout lacks: ") + fragment + shown));
    // A fragment beginning with '!' is inverted: the rest must not appear on stderr.
    for (const QString &fragment : c.err) {
        if (fragment.startsWith(QLatin1Char('!')))
            QVERIFY2(!r.err.contains(fragment.mid(1)), qPrintable(QStringLiteral("stderr holds: ") + fragment + shown));
        else
            QVERIFY2(r.err.contains(fragment), qPrintable(QStringLiteral("stderr lacks: ") + fragment + shown));
    }
    for (const QString &fragment : c.absent)
        QVERIFY2(!r.out.contains(fragment) && !r.err.contains(fragment),
                 qPrintable(QStringLiteral("printed: ") + fragment + shown));
    // An error is one line on stderr, and differences found by a comparison are no error;
    // progress lines, warnings and log lines are the other stderr text (the firmware log
    // among them).
    const bool error = c.code != 0 && c.code != 1;
    // Firmware runs print their own log on stderr and a run without arguments prints usage, so
    // both are left out of the count.
    if (error && c.args.value(0) != QLatin1String("firmware") && !c.args.isEmpty()) {
        int errors = 0;
        // Warning lines are not counted; exactly one other line starting with "orvelctl: " or
        // "orvelctl " must remain.
        for (const QString &line : r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if ((line.startsWith(QLatin1String("orvelctl: ")) || line.startsWith(QLatin1String("orvelctl ")))
                && !line.startsWith(QLatin1String("orvelctl: warning: ")))
                ++errors;
        QVERIFY2(errors == 1, qPrintable(QStringLiteral("not one error line") + shown));
    }

    // Loads what the child left, so after() checks the unit as the child wrote it.
    V::reset();
    QVERIFY(V::loadState(f.state));
    c.after(f);
}

void TestOrvelctl::configSetThenGetGivesTheFileBack()
{
    Fixture f;
    V::reset();
    QVERIFY(V::saveState(f.state));
    // Round trip through the unit: a file set and read back must be byte-identical, timers 12.3
    // and 0.7 s included.
    const QByteArray file = wholeSetFile(CfgTest::patternImage(9), 12.3, 0.7);
    QVERIFY(writeFile(f.file("in.cfg731"), file));
    QCOMPARE(f.run({"config", "set", "in.cfg731"}).code, 0);
    QCOMPARE(f.run({"config", "get", "out.cfg731"}).code, 0);
    VERIFY_SAME_FILES(f.file("out.cfg731"), f.file("in.cfg731"));
}

// The window's "Save configuration" after reading the same device, and config get.
void TestOrvelctl::configGetEqualsWindowSave()
{
    // The window and orvelctl read the same virtual Orvel, pattern 10 with the timers below; both
    // saved files must match byte for byte.
    CfgTest::Window w;
    CfgTest::setDeviceStore(CfgTest::patternImage(10));
    V::setDeviceOnTime(2550);  // shown as 2.5
    V::setStreamOnTime(25000); // shown as 20.0
    Fixture f;
    QVERIFY(V::saveState(f.state));
    QCOMPARE(f.run({"config", "get", "cli.cfg731"}).code, 0);

    w.dialogs.pressButton(QMessageBox::Ok); // none expected; kept harmless
    // The same order as a user: read the configurations, wait for the background job, read both
    // timers, then save through the chosen file.
    w.window->slotCfgGet(true);
    TestUi::waitForJobs();
    w.window->slotGetDeviceOnTime(true);
    w.window->slotGetStreamOnTime(true);
    w.dialogs.clear();
    w.dialogs.chooseFile(f.file("window.cfg731"));
    w.window->slotSaveAll(true);
    VERIFY_SAME_FILES(f.file("cli.cfg731"), f.file("window.cfg731"));
}

// The window's upgrade-file builder and upg build on the same HEX file.
void TestOrvelctl::upgBuildEqualsWindowBuilder()
{
    CfgTest::Window w;
    Fixture f;
    QVERIFY(V::saveState(f.state));
    QVERIFY(writeFile(f.file("fw.hex"), firmwareHex()));
    QCOMPARE(f.run({"upg", "build", "fw.hex", "cli.upg"}).code, 0);

    // Both dialog answers are queued before the build slot runs: the HEX input first, then the
    // output file.
    w.dialogs.chooseFile(f.file("fw.hex"));
    w.dialogs.chooseFile(f.file("window.upg"));
    w.window->slotpushButtonCreateUpg(true);
    VERIFY_SAME_FILES(f.file("cli.upg"), f.file("window.upg"));
}

void TestOrvelctl::damagedStateFileIsLeftAlone()
{
    Fixture f;
    // A state file that is not one: the child runs on a factory unit, warns, and must not
    // overwrite the file.
    QVERIFY(writeFile(f.state, "not a state file"));
    const Run r = f.run({"info"});
    QCOMPARE(r.code, 0); // the factory device
    QVERIFY(r.err.contains(QLatin1String("is not a virtual Orvel state file")));
    QCOMPARE(Bytes::fileBytes(f.state), QByteArray("not a state file"));
}

// The installed manual page describes every command --help lists.
void TestOrvelctl::manualNamesEveryCommand()
{
    Fixture f;
    const Run help = f.run({"--help"});
    QCOMPARE(help.code, 0);
    const QString manual = QString::fromUtf8(Bytes::fileBytes(QStringLiteral(ORVEL_SOURCE_DIR "/packaging/orvelctl.1")));
    QVERIFY(!manual.isEmpty());
    // Counts help lines of the form "  orvelctl COMMAND ..." and looks for each command in the
    // manual.
    int commands = 0;
    for (const QString &line : help.out.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("  orvelctl ")))
            continue;
        QStringList words;
        // mid(11) drops "  orvelctl "; leading lowercase words form the command, so "  orvelctl
        // config get FILE" gives "config get" and the manual must hold ".B config get".
        for (const QString &w : line.mid(11).split(QLatin1Char(' ')))
            if (!w.isEmpty() && w.at(0).isLower())
                words << w;
            else
                break;
        ++commands;
        QVERIFY2(manual.contains(QStringLiteral(".B ") + words.join(QLatin1Char(' '))), qPrintable(words.join(' ')));
    }
    // A new command in --help has to be added to the manual and to this count.
    QCOMPARE(commands, 17);
    // Every exit code has its own entry in the manual.
    for (const char *code : {".B 0", ".B 1", ".B 2", ".B 3", ".B 4", ".B 64", ".B 130"})
        QVERIFY(manual.contains(QLatin1String(code)));
    // The same exit codes in --help and the README.
    const QString readme = QString::fromUtf8(Bytes::fileBytes(QStringLiteral(ORVEL_SOURCE_DIR "/README.md")));
    for (const char *code : {"  64   usage error", "  130  interrupted"})
        QVERIFY(help.out.contains(QLatin1String(code)));
    // The README writes the codes with one space, --help in aligned columns.
    for (const char *code : {"64 usage error", "130 interrupted", "1 a comparison found differences"})
        QVERIFY2(readme.contains(QLatin1String(code)), code);
}

// The bash completion offers every command and every option --help names.
void TestOrvelctl::completionNamesEveryCommand()
{
    Fixture f;
    const QString completion = QString::fromUtf8(Bytes::fileBytes(QStringLiteral(ORVEL_SOURCE_DIR "/packaging/orvelctl.bash")));
    QVERIFY(completion.contains(QLatin1String("complete -F _orvelctl orvelctl")));
    const Run help = f.run({"--help"});
    // Captures the words of lowercase letters and digits after "  orvelctl ", so "  orvelctl
    // hex2bin FILE" gives "hex2bin".
    const QRegularExpression command(QStringLiteral("^  orvelctl ((?:[a-z0-9]+ ?)+)"), QRegularExpression::MultilineOption);
    int commands = 0;
    for (auto it = command.globalMatch(help.out); it.hasNext();) {
        const QStringList words = it.next().captured(1).trimmed().split(QLatin1Char(' '));
        ++commands;
        for (const QString &w : words)
            QVERIFY2(completion.contains(w), qPrintable(w));
        // Each command's own --help is run; every long option it lists, with or without a short
        // form before it, must be in the completion script.
        const Run commandHelp = f.run(words + QStringList{"--help"});
        const QRegularExpression option(QStringLiteral("^  (?:-[a-z], )?(--[a-z-]+)"), QRegularExpression::MultilineOption);
        for (auto o = option.globalMatch(commandHelp.out); o.hasNext();) {
            const QString name = o.next().captured(1);
            QVERIFY2(completion.contains(name), qPrintable(words.join(' ') + QLatin1Char(' ') + name));
        }
    }
    QCOMPARE(commands, 17);
}

// SIGINT while the configurations are written: the one in flight is finished, no
// UpdateConfig, and the state of the unit is told.
void TestOrvelctl::interruptDuringConfigSet()
{
    Fixture f;
    V::reset();
    QVERIFY(V::saveState(f.state));
    QVERIFY(writeFile(f.file("set.cfg731"), wholeSetFile(CfgTest::patternImage(7), 3, 3)));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVEL_VIRTUAL_STATE"), f.state);
    // The latency slows every request so the signal lands while configurations are still being
    // written.
    env.insert(QStringLiteral("ORVEL_VIRTUAL_LATENCY_US"), QStringLiteral("20000")); // about 0.3 s a configuration
    env.remove(QStringLiteral("ORVEL_VIRTUAL_FAULT"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(f.dir.path());
    p.start(QStringLiteral(ORVELCTL_PATH), {"config", "set", "set.cfg731", "--json"});
    QVERIFY(p.waitForStarted());
    QByteArray err;
    // "writing 0%" comes before the first configuration, "writing 12%" before the third.
    while (!err.contains("writing 12%") && p.state() == QProcess::Running) {
        // Polls stderr every 100 ms until the progress line arrives or the child ends; a child
        // that ends first fails the check below.
        p.waitForReadyRead(100);
        err += p.readAllStandardError();
    }
    QVERIFY2(err.contains("writing 12%"), err.constData());
    // The signal goes to the child's pid, as Ctrl+C in a terminal would send it.
    QCOMPARE(::kill(pid_t(p.processId()), SIGINT), 0);
    QVERIFY(p.waitForFinished(30000));
    err += p.readAllStandardError();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 130);
    QVERIFY2(err.contains("orvelctl: interrupted while writing configuration "), err.constData());
    QVERIFY2(err.contains("the Orvel has not taken them up"), err.constData());
    QVERIFY2(out.contains(QLatin1String("\"kind\": \"interrupted\"")), qPrintable(out));
    QVERIFY2(out.contains(QLatin1String("\"takenUp\": false")), qPrintable(out));

    V::reset();
    QVERIFY(V::loadState(f.state));
    // Counts the leading records equal to pattern 7: at "writing 12%" two were written (2 of 16 is
    // 12.5%) and the one in flight is finished, so at least 3, and the interrupt came before the
    // last.
    const QByteArray held = deviceSetPlain();
    int written = 0;
    while (written < CfgSet::kRecords && CfgTest::recordOf(held, written) == CfgTest::recordOf(CfgTest::patternImage(7), written))
        ++written;
    QVERIFY2(written >= 3 && written < CfgSet::kRecords, qPrintable(QString::number(written)));
    // Every record after them keeps its factory bytes.
    QCOMPARE(held.mid(written * CfgTest::kRecord), CfgTest::defaultImage().mid(written * CfgTest::kRecord));
    // The message names exactly the records the unit holds.
    QVERIFY2(err.contains(QStringLiteral("configurations 1-%1 written and verified").arg(written).toLatin1()), err.constData());
    QCOMPARE(V::deviceOnTime(), quint16(1000)); // the timers untouched
}

void TestOrvelctl::firstSignalEndsAWaitOnAFile_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

// Standard input from a pipe that never delivers: the first signal ends the wait at once,
// with the interrupt line and the JSON document.
void TestOrvelctl::firstSignalEndsAWaitOnAFile()
{
    // The child's stdin is QProcess's pipe, which this test never writes nor closes, so reading
    // "-" blocks.
    QFETCH(int, signal);
    Fixture f;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVEL_VIRTUAL_STATE"), f.state);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(f.dir.path());
    p.start(QStringLiteral(ORVELCTL_PATH), {"config", "show", "-", "--json"});
    QVERIFY(p.waitForStarted());
    QTest::qWait(500); // blocked in the read of standard input, which stays open
    QCOMPARE(p.state(), QProcess::Running);
    QCOMPARE(::kill(pid_t(p.processId()), signal), 0);
    QVERIFY2(p.waitForFinished(5000), "the first signal did not end the wait");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 130);
    const QByteArray err = p.readAllStandardError();
    // Exit 130 and the line saying nothing was sent or written, plus a JSON document with the same
    // code.
    QVERIFY2(err.contains("orvelctl: interrupted before anything was sent to an Orvel or written to a file"), err.constData());
    const QJsonObject doc = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    QCOMPARE(doc.value("exitCode").toInt(), 130);
    QCOMPARE(doc.value("error").toObject().value("kind").toString(), QStringLiteral("interrupted"));
}

// Interrupted while the firmware is installed: the installation is finished, and the
// record says the firmware is installed and which version the unit then runs.
void TestOrvelctl::interruptedFirmwareStepIsRecordedAsWhatTheUnitHolds()
{
    Fixture f;
    V::reset();
    QVERIFY(V::saveState(f.state));
    QVERIFY(writeFile(f.file("fw.hex"), firmwareHex(0, 3, 4)));
    QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
    QVERIFY(writeFile(f.file("line.cfg731"), wholeSetFile(CfgTest::patternImage(12), 2.5, 0.5)));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVEL_VIRTUAL_STATE"), f.state);
    env.insert(QStringLiteral("ORVEL_VIRTUAL_LATENCY_US"), QStringLiteral("2000"));
    env.remove(QStringLiteral("ORVEL_VIRTUAL_FAULT"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(f.dir.path());
    p.start(QStringLiteral(ORVELCTL_PATH), {"provision", "--firmware", "fw.upg", "--config", "line.cfg731", "--record",
                                            "units.jsonl", "--json"});
    QVERIFY(p.waitForStarted());
    QByteArray err;
    // Waits until the firmware pages reach 10% before the signal.
    while (!err.contains("pages 10%") && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        err += p.readAllStandardError();
    }
    QVERIFY2(err.contains("pages 10%"), err.constData());
    QCOMPARE(::kill(pid_t(p.processId()), SIGINT), 0);
    QVERIFY(p.waitForFinished(60000));
    err += p.readAllStandardError();
    // 130 although the install was finished: the record shows firmware 3.4 afterwards and the
    // firmware step installed but interrupted.
    QCOMPARE(p.exitCode(), 130);
    const QJsonObject record = QJsonDocument::fromJson(Bytes::fileBytes(f.file("units.jsonl"))).object();
    QCOMPARE(record.value("outcome").toString(), QStringLiteral("interrupted"));
    QCOMPARE(record.value("firmwareAfter").toString(), QStringLiteral("3.4"));
    const QJsonArray steps = record.value("steps").toArray();
    QCOMPARE(steps.last().toObject().value("step").toString(), QStringLiteral("firmware"));
    QCOMPARE(steps.last().toObject().value("result").toString(), QStringLiteral("installed"));
    QCOMPARE(steps.last().toObject().value("interrupted").toBool(), true);
    QVERIFY2(record.value("state").toString().contains(QLatin1String("the firmware is installed")), qPrintable(record.value("state").toString()));
}

// The station script of the README, as it stands there, on three units at once: each
// unit is waited for, checked, provisioned, verified, gets its boot image from the
// ledger and its record.
void TestOrvelctl::stationScriptOfTheReadmeRunsOnThreeUnits()
{
    QFile readme(QStringLiteral(ORVEL_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The script is the fenced block starting with this header; begin + 6 skips "```sh\n", and the
    // length end - begin - 5 stops just after the newline of the last script line.
    const int begin = text.indexOf(QLatin1String("```sh\n#!/bin/sh\n# station.sh"));
    QVERIFY2(begin >= 0, "the README has no station script");
    const int end = text.indexOf(QLatin1String("\n```"), begin + 5);
    const QString script = text.mid(begin + 6, end - begin - 5);

    Fixture f;
    QVERIFY(writeFile(f.file("station.sh"), script.toUtf8()));
    QVERIFY(writeFile(f.file("fw.hex"), firmwareHex(0, 3, 4)));
    QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
    QVERIFY(writeFile(f.file("line.cfg731"), wholeSetFile(CfgTest::patternImage(12), 2.5, 0.5)));
    HexWriter hex;
    hex.data(0x08000000, QByteArray("bootloader"));
    QVERIFY(hex.save(f.file("boot.hex")));
    QVERIFY(QDir(f.dir.path()).mkpath(QStringLiteral("bin")));
    // bin/orvelctl links to the built binary and PATH starts with bin, so the script's plain
    // "orvelctl" calls run it.
    QVERIFY(QFile::link(QStringLiteral(ORVELCTL_PATH), f.file("bin/orvelctl")));

    const QStringList serials = {"240500101", "240500102", "240500103"};
    QList<QProcess *> stations;
    // Each unit gets its own state file and serial; the three scripts run at once in one folder,
    // sharing records.jsonl, ledger.jsonl and images/.
    for (int unit = 0; unit < 3; ++unit) {
        V::reset();
        V::setSerial(serials.at(unit).toLatin1());
        const QString state = f.file("unit") + QString::number(unit + 1) + QStringLiteral(".state");
        QVERIFY(V::saveState(state));
        // Parented to the test and deleted once its output has been read.
        auto *p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVEL_VIRTUAL_STATE"), state);
        env.remove(QStringLiteral("ORVEL_VIRTUAL_FAULT"));
        env.insert(QStringLiteral("PATH"), f.file("bin") + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("STATION"), QStringLiteral("station-%1").arg(unit + 1));
        env.insert(QStringLiteral("FW"), QStringLiteral("fw.upg"));
        env.insert(QStringLiteral("CFG"), QStringLiteral("line.cfg731"));
        env.insert(QStringLiteral("BOOT_HEX"), QStringLiteral("boot.hex"));
        env.insert(QStringLiteral("YEAR"), QStringLiteral("24"));
        env.insert(QStringLiteral("WEEK"), QStringLiteral("5"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(f.dir.path());
        // The argument, 101 to 103, matches the tail of that unit's serial.
        p->start(QStringLiteral("sh"), {"station.sh", QString::number(101 + unit)});
        stations << p;
    }
    for (int unit = 0; unit < 3; ++unit) {
        QProcess *p = stations.at(unit);
        QVERIFY(p->waitForFinished(120000));
        const QByteArray output = p->readAllStandardOutput() + p->readAllStandardError();
        QVERIFY2(p->exitCode() == 0, output.constData());
        QVERIFY2(output.contains("unit " + serials.at(unit).toLatin1() + ": pass"), output.constData());
        delete p;
    }

    const QList<QByteArray> records = Bytes::fileBytes(f.file("records.jsonl")).trimmed().split('\n');
    QCOMPARE(records.size(), 3);
    QStringList recorded;
    for (const QByteArray &line : records) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        QCOMPARE(record.value("outcome").toString(), QStringLiteral("provisioned"));
        recorded << record.value("serial").toString() + QLatin1Char('@') + record.value("station").toString();
    }
    // Sorted because the three runs may finish in any order.
    recorded.sort();
    QCOMPARE(recorded, QStringList({"240500101@station-1", "240500102@station-2", "240500103@station-3"}));
    QStringList stamped;
    for (const QByteArray &line : Bytes::fileBytes(f.file("ledger.jsonl")).trimmed().split('\n'))
        stamped << QJsonDocument::fromJson(line).object().value("serial").toString();
    stamped.sort();
    QCOMPARE(stamped, serials);
    // Each unit has its image and holds pattern 12 with 2500 ms.
    for (int unit = 0; unit < 3; ++unit) {
        QVERIFY(QFile::exists(f.file("images/Orvel_Bootloader_") + serials.at(unit) + QStringLiteral(".bin")));
        V::reset();
        QVERIFY(V::loadState(f.file("unit") + QString::number(unit + 1) + QStringLiteral(".state")));
        QCOMPARE(deviceSetPlain(), CfgTest::patternImage(12));
        QCOMPARE(V::deviceOnTime(), quint16(2500));
    }
}

// Every way onto the unit checks the values alike: provision refuses a file with values no
// editor allows exactly as config set does, before any request, and --force lets both
// write it as it is.
void TestOrvelctl::provisionAndConfigSetRefuseTheSameFile()
{
    Fixture f;
    V::reset();
    QVERIFY(V::saveState(f.state));
    QVERIFY(writeFile(f.file("fw.hex"), firmwareHex(0, 3, 4)));
    QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
    QVERIFY(writeFile(f.file("set.cfg731"), wholeSetFile(CfgTest::outOfRangeImage(), 1, 1)));
    // Taken before both runs; an unchanged state file afterwards shows nothing was sent to the
    // unit.
    const QByteArray before = Bytes::fileBytes(f.state);

    const Run set = f.run({"config", "set", "set.cfg731"});
    const Run provision = f.run({"provision", "--firmware", "fw.upg", "--config", "set.cfg731"});
    QCOMPARE(set.code, 4);
    QCOMPARE(provision.code, set.code);
    const QString refusal = QStringLiteral("orvelctl: set.cfg731: refused: 5 value(s) outside the editors' ranges; "
                                           "--force writes them as they are");
    for (const Run *r : {&set, &provision}) {
        QVERIFY2(r->err.contains(refusal), qPrintable(r->err));
        for (const QString &line : warnings(CfgTest::outOfRangeLines()))
            QVERIFY2(r->err.contains(line), qPrintable(line + QLatin1Char('\n') + r->err));
    }
    QCOMPARE(Bytes::fileBytes(f.state), before); // nothing sent to the unit

    // With --force provision writes the set exactly as the file holds it.
    const Run forced = f.run({"provision", "--firmware", "fw.upg", "--config", "set.cfg731", "--force"});
    QVERIFY2(forced.code == 0, qPrintable(forced.out + forced.err));
    V::reset();
    QVERIFY(V::loadState(f.state));
    QCOMPARE(deviceSetPlain(), CfgTest::outOfRangeImage());
}

// provision on a factory unit installs, writes and records; the same run again changes
// nothing on the unit and says so step by step.
void TestOrvelctl::provisionTwiceChangesNothingTheSecondTime()
{
    Fixture f;
    V::reset();
    QVERIFY(V::saveState(f.state));
    QVERIFY(writeFile(f.file("fw.hex"), firmwareHex(0, 3, 4)));
    QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
    QVERIFY(writeFile(f.file("line.cfg731"), wholeSetFile(CfgTest::patternImage(12), 4.0, 9.9)));
    // --timers 2.5,0.5 takes the place of the file's 4.0 and 9.9 s; the unit must end with 2500
    // and 500.
    const QStringList args = {"provision", "--firmware", "fw.upg", "--config", "line.cfg731", "--timers", "2.5,0.5",
                              "--record", "units.jsonl"};

    Run r = f.run(args);
    QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    for (const char *line : {"wait: found, 240500017", "firmware: installed", "configurations: written, configurations 1-16",
                             "timers: written, device on time 2.500 s, streams transition time 0.500 s",
                             "Provisioned 240500017: firmware 3.3 -> "})
        QVERIFY2(r.out.contains(QLatin1String(line)), qPrintable(QLatin1String(line) + QLatin1Char('\n') + r.out));
    // The second run, with --json, must leave the state file byte-identical.
    const QByteArray afterFirst = Bytes::fileBytes(f.state);

    r = f.run(args + QStringList{"--json"});
    QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    QCOMPARE(Bytes::fileBytes(f.state), afterFirst); // nothing on the unit changed

    const QList<QByteArray> lines = Bytes::fileBytes(f.file("units.jsonl")).trimmed().split('\n');
    // Each run appends one record.
    QCOMPARE(lines.size(), 2);
    for (int run = 0; run < 2; ++run) {
        const QJsonObject record = QJsonDocument::fromJson(lines.at(run)).object();
        QCOMPARE(record.value("serial").toString(), QStringLiteral("240500017"));
        QCOMPARE(record.value("outcome").toString(), QStringLiteral("provisioned"));
        QCOMPARE(record.value("exitCode").toInt(-1), 0);
        QVERIFY(!record.value("firmwareAfter").toString().isEmpty());
        QStringList results;
        for (const QJsonValue &step : record.value("steps").toArray()) {
            results << step.toObject().value("step").toString() + QLatin1Char('=') + step.toObject().value("result").toString();
            // Every step carries its duration as a number.
            QVERIFY(step.toObject().value("seconds").isDouble());
        }
        const QStringList expected = run == 0
                                         ? QStringList{"wait=found", "firmware=installed", "configurations=written", "timers=written"}
                                         : QStringList{"wait=found", "firmware=unchanged", "configurations=unchanged",
                                                       "timers=unchanged"};
        QCOMPARE(results, expected);
    }
    QVERIFY2(r.out.contains(QLatin1String("\"outcome\": \"provisioned\"")), qPrintable(r.out));

    V::reset();
    QVERIFY(V::loadState(f.state));
    QCOMPARE(deviceSetPlain(), CfgTest::patternImage(12));
    QCOMPARE(V::deviceOnTime(), quint16(2500));
    QCOMPARE(V::streamOnTime(), quint16(500));
    QCOMPARE(V::mode(), V::Mode::Application);
}

// The JSON is one valid document (written frame by frame) and says what the CSV says.
void TestOrvelctl::previewJsonParsesAndMatchesCsv()
{
    Fixture f;
    previewFiles(f);
    const Run json = f.run({"preview", "kick.wav", "--config", "show.cfg731", "--json"});
    const Run csv = f.run({"preview", "kick.wav", "--config", "show.cfg731", "--csv"});
    QCOMPARE(json.code, 0);
    QCOMPARE(csv.code, 0);
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    // The JSON, written frame by frame, must still parse as one document.
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(o.value(QStringLiteral("file")).toString(), QStringLiteral("kick.wav"));
    QCOMPARE(o.value(QStringLiteral("sampleRate")).toInt(), 44100);
    QCOMPARE(o.value(QStringLiteral("framesPerSecond")).toInt(), 100);
    const QJsonArray frames = o.value(QStringLiteral("frames")).toArray();
    QStringList rows = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Here the header also names dmx1 to dmx5, the channels configuration 1 patches.
    QCOMPARE(rows.takeFirst(), QStringLiteral("time_s,stream1,stream2,stream3,stream4,stream5,stream6,stream7,stream8,"
                                              "dmx1,dmx2,dmx3,dmx4,dmx5"));
    QCOMPARE(frames.size(), 200);
    QCOMPARE(rows.size(), 200);
    for (int i = 0; i < frames.size(); ++i) {
        const QJsonObject frame = frames.at(i).toObject();
        // t printed with two decimals, as the CSV does, so the joined values compare with each row
        // as text.
        QStringList values{QString::number(frame.value(QStringLiteral("t")).toDouble(), 'f', 2)};
        for (const QJsonValue &v : frame.value(QStringLiteral("streams")).toArray())
            values << QString::number(v.toInt());
        for (const QJsonValue &v : frame.value(QStringLiteral("dmx")).toArray())
            values << QString::number(v.toInt());
        QCOMPARE(values.join(QLatin1Char(',')), rows.at(i));
    }
}

// ---- several units ----

namespace {

// The first unit keeps the serial a reset gives it, 240500017; rigOf() gives the others the next
// two.
const QStringList kRigSerials = {"240500017", "240500018", "240500019"};

// A rig of `units` factory units (240500017, ...) in the state file, fw.upg (3.4) and
// line.cfg731 beside it. With 0 units the one unit of the bus is unplugged.
void rigOf(Fixture &f, int units)
{
    V::reset();
    // Unit 0 exists after reset, so n starts at 1: 3 units add two.
    for (int n = 1; n < units; ++n)
        V::setSerial(kRigSerials.at(n).toLatin1(), V::addDevice());
    // With 0 units, unit 0 is unplugged rather than removed.
    if (units == 0)
        V::setPlugged(false, 0);
    QVERIFY(V::saveState(f.state));
    QVERIFY(writeFile(f.file("fw.hex"), firmwareHex(0, 3, 4)));
    QVERIFY(writeFile(f.file("fw.upg"), upgradeFileBytes(buildUpgradeFile(f.file("fw.hex")).image)));
    QVERIFY(writeFile(f.file("line.cfg731"), wholeSetFile(CfgTest::patternImage(12), 2.5, 0.5)));
}

// Every provision here writes its records to rec.jsonl.
const QStringList kProvisionArgs = {"provision", "--firmware", "fw.upg", "--config", "line.cfg731", "--record", "rec.jsonl"};

// The records of rec.jsonl by serial ("" for a record without one).
QMap<QString, QJsonObject> recordsBySerial(const Fixture &f)
{
    QMap<QString, QJsonObject> out;
    const QByteArray bytes = Bytes::fileBytes(f.file("rec.jsonl"));
    // Keyed by serial, so a later line with the same serial replaces an earlier one.
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        out.insert(record.value("serial").toString(), record);
    }
    return out;
}

// Every stderr line is whole: a JSON progress line naming a unit, or a line that begins
// with a unit's serial or "orvelctl: ".
void verifyWholeLines(const QString &err, const QStringList &serials)
{
    for (const QString &line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A JSON progress line must parse and carry a serial of the rig and a percent.
        if (line.startsWith(QLatin1Char('{'))) {
            const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
            QVERIFY2(serials.contains(o.value("serial").toString()) && o.contains("percent"), qPrintable(line));
            continue;
        }
        // Other lines must begin with "orvelctl: " or "SERIAL: ", so lines of units working at
        // once never run into each other.
        bool named = line.startsWith(QLatin1String("orvelctl: "));
        for (const QString &s : serials)
            named = named || line.startsWith(s + QLatin1String(": "));
        QVERIFY2(named, qPrintable(QStringLiteral("a line of no unit: ") + line + QStringLiteral("\n---\n") + err));
    }
}

} // namespace

// Which units provision takes, over rigs of 0 to 3 units: without --serial one unit only
// (several are refused), --all every one, --serial twice the two it names. Each unit
// chosen gets its summary line and its record; the others stay untouched.
void TestOrvelctl::provisionChoosesTheUnits_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("provisioned"); // serials
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("err");
    const QStringList none;
    const QStringList all = {"--all"};
    const QStringList firstAndThird = {"--serial", "240500017", "--serial", "240500019"};
    QTest::newRow("0 units, no choice") << 0 << none << 2 << QStringList() << QStringList() << "no Orvel attached";
    QTest::newRow("0 units, --all") << 0 << all << 2 << QStringList() << QStringList() << "orvelctl: device: no Orvel attached";
    QTest::newRow("0 units, --serial twice")
        << 0 << firstAndThird << 2 << QStringList()
        << QStringList{"Not provisioned 240500017 (exit 2): device: no Orvel with serial 240500017 attached",
                       "Not provisioned 240500019 (exit 2)"}
        << "2 of 2 units not provisioned";
    QTest::newRow("1 unit, no choice") << 1 << none << 0 << QStringList{"240500017"}
                                       << QStringList{"wait: found, 240500017", "Provisioned 240500017: firmware 3.3 -> 3.4"} << "";
    QTest::newRow("1 unit, --all") << 1 << all << 0 << QStringList{"240500017"}
                                   << QStringList{"Provisioned 240500017: firmware 3.3 -> 3.4"} << "240500017: wait: found";
    QTest::newRow("1 unit, --serial twice, one absent")
        << 1 << firstAndThird << 2 << QStringList{"240500017"}
        << QStringList{"Provisioned 240500017", "Not provisioned 240500019 (exit 2): device: no Orvel with serial 240500019 attached"}
        << "orvelctl: provision: 1 of 2 units not provisioned: 240500019 (exit 2)";
    QTest::newRow("2 units, no choice: refused") << 2 << none << 64 << QStringList() << QStringList()
                                                 << "2 Orvels attached (240500017, 240500018): choose one with --serial";
    QTest::newRow("2 units, --all") << 2 << all << 0 << QStringList{"240500017", "240500018"}
                                    << QStringList{"Provisioned 240500017", "Provisioned 240500018"} << "240500018: firmware: installed";
    QTest::newRow("2 units, --serial twice, one absent") << 2 << firstAndThird << 2 << QStringList{"240500017"}
                                                         << QStringList{"Provisioned 240500017", "Not provisioned 240500019"} << "";
    QTest::newRow("3 units, no choice: refused") << 3 << none << 64 << QStringList() << QStringList() << "3 Orvels attached";
    QTest::newRow("3 units, --all") << 3 << all << 0 << kRigSerials
                                    << QStringList{"Provisioned 240500017", "Provisioned 240500018", "Provisioned 240500019"}
                                    << "";
    QTest::newRow("3 units, --serial twice") << 3 << firstAndThird << 0 << QStringList{"240500017", "240500019"}
                                             << QStringList{"Provisioned 240500017", "Provisioned 240500019"} << "";
}

void TestOrvelctl::provisionChoosesTheUnits()
{
    QFETCH(int, units);
    QFETCH(QStringList, choice);
    QFETCH(int, code);
    QFETCH(QStringList, provisioned);
    QFETCH(QStringList, out);
    QFETCH(QString, err);
    Fixture f;
    rigOf(f, units);
    const bool several = !choice.isEmpty();
    // Rows with a choice add --progress json, so every stderr line can be checked as whole and
    // named.
    const Run r = f.run(kProvisionArgs + choice + (several ? QStringList{"--progress", "json"} : QStringList()));
    const QString shown = QStringLiteral("\nexit %1\n--- stdout\n%2--- stderr\n%3").arg(r.code).arg(r.out, r.err);
    QVERIFY2(r.code == code, qPrintable(shown));
    for (const QString &fragment : out)
        QVERIFY2(r.out.contains(fragment), qPrintable(fragment + shown));
    QVERIFY2(r.err.contains(err), qPrintable(err + shown));
    if (several && units > 0) {
        // One summary line per unit chosen on stdout; every stderr line whole and named.
        const int chosen = choice == QStringList{"--all"} ? units : 2;
        // --all chooses every unit, the two --serial options exactly two; one summary line each.
        QCOMPARE(r.out.count(QLatin1Char('\n')), chosen);
        verifyWholeLines(r.err, kRigSerials);
    }

    // A record per unit chosen (one without a serial when none was found), naming it.
    const QMap<QString, QJsonObject> records = recordsBySerial(f);
    // A refused choice writes no record at all; otherwise chosen units are "provisioned" and any
    // other record "failed".
    if (code == 64) {
        QVERIFY(records.isEmpty());
    } else {
        for (const QString &serial : provisioned)
            QCOMPARE(records.value(serial).value("outcome").toString(), QStringLiteral("provisioned"));
        for (auto it = records.constBegin(); it != records.constEnd(); ++it)
            if (!provisioned.contains(it.key()))
                QCOMPARE(it.value().value("outcome").toString(), QStringLiteral("failed"));
    }
    V::reset();
    QVERIFY(V::loadState(f.state));
    // Each unit holds pattern 12 and 2500 only if it was provisioned, and factory values
    // otherwise.
    for (int n = 0; n < units; ++n) {
        const bool wanted = provisioned.contains(kRigSerials.at(n));
        QVERIFY2((deviceSetPlain(n) == CfgTest::patternImage(12)) == wanted, qPrintable(kRigSerials.at(n)));
        QCOMPARE(V::deviceOnTime(n), quint16(wanted ? 2500 : 1000));
    }
}

// A unit that leaves the bus while the rig is provisioned: the others finish, and the
// one that left is named with the state it was left in, on stdout, on stderr and in its
// record; the exit code is its.
void TestOrvelctl::unitUnpluggedDuringAllLeavesTheOthersProvisioned()
{
    Fixture f;
    rigOf(f, 3);
    f.fault = "15:unplug@2"; // the second unit leaves as it is asked to take its configurations up
    const Run r = f.run(kProvisionArgs + QStringList{"--all", "--json"});
    const QString shown = QStringLiteral("\nexit %1\n--- stdout\n%2--- stderr\n%3").arg(r.code).arg(r.out, r.err);
    // Exit 2 is the code of the unit that failed.
    QVERIFY2(r.code == 2, qPrintable(shown));
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(doc.value("exitCode").toInt(), 2);
    QVERIFY2(doc.value("error").toObject().value("message").toString().contains(QLatin1String("1 of 3 units not provisioned: 240500018")), qPrintable(shown));
    const QJsonArray units = doc.value("units").toArray();
    QCOMPARE(units.size(), 3);
    // The units array follows bus order.
    for (int n = 0; n < 3; ++n)
        QCOMPARE(units.at(n).toObject().value("serial").toString(), kRigSerials.at(n));
    const QJsonObject failed = units.at(1).toObject();
    QCOMPARE(failed.value("outcome").toString(), QStringLiteral("failed"));
    QCOMPARE(failed.value("exitCode").toInt(), 2);
    QVERIFY2(failed.value("state").toString().contains(QLatin1String("configurations 1-16 written and verified; the Orvel did not take them up")),
             qPrintable(failed.value("state").toString()));
    QVERIFY2(r.err.contains(QLatin1String("orvelctl: 240500018: device: ")), qPrintable(shown));
    // The record file holds the same object as the JSON entry for that unit.
    QCOMPARE(recordsBySerial(f).value("240500018"), failed);

    V::reset();
    QVERIFY(V::loadState(f.state));
    // The second unit left the bus.
    QVERIFY(!V::isPlugged(1));
    QCOMPARE(deviceSetPlain(1), CfgTest::patternImage(12)); // written, verified, not taken up
    for (int n : {0, 2}) {
        QCOMPARE(deviceSetPlain(n), CfgTest::patternImage(12));
        QCOMPARE(V::deviceOnTime(n), quint16(2500));
        QCOMPARE(recordsBySerial(f).value(kRigSerials.at(n)).value("outcome").toString(), QStringLiteral("provisioned"));
    }
}

// One SIGINT while a rig is written: every unit ends between its transfers and says its
// state; exit code 130.
void TestOrvelctl::oneInterruptEndsEveryUnit()
{
    Fixture f;
    rigOf(f, 2);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVEL_VIRTUAL_STATE"), f.state);
    env.insert(QStringLiteral("ORVEL_VIRTUAL_LATENCY_US"), QStringLiteral("2000"));
    env.remove(QStringLiteral("ORVEL_VIRTUAL_FAULT"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(f.dir.path());
    p.start(QStringLiteral(ORVELCTL_PATH), kProvisionArgs + QStringList{"--all"});
    QVERIFY(p.waitForStarted());
    QByteArray err;
    // Waits for the first unit line reporting ": writing ".
    while (!err.contains(": writing ") && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        err += p.readAllStandardError();
    }
    QVERIFY2(err.contains(": writing "), err.constData());
    QCOMPARE(::kill(pid_t(p.processId()), SIGINT), 0);
    QVERIFY(p.waitForFinished(60000));
    err += p.readAllStandardError();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(p.exitCode() == 130, qPrintable(out + QString::fromUtf8(err)));
    const QMap<QString, QJsonObject> records = recordsBySerial(f);
    QCOMPARE(records.size(), 2);
    for (const QString &serial : kRigSerials.mid(0, 2)) {
        const QJsonObject record = records.value(serial);
        // A unit may have finished before the signal came; one that did not says where it stopped.
        if (record.value("outcome").toString() == QLatin1String("provisioned"))
            continue;
        // A unit that did not finish is interrupted, with its state and a summary line on stdout.
        QCOMPARE(record.value("outcome").toString(), QStringLiteral("interrupted"));
        QVERIFY2(!record.value("state").toString().isEmpty(), qPrintable(serial));
        QVERIFY2(out.contains(QStringLiteral("Not provisioned %1 (exit 130): interrupted ").arg(serial)), qPrintable(out));
    }
}

// list names the unit another program holds as busy; provision --all passes it by and
// provisions the others.
void TestOrvelctl::listShowsABusyUnit()
{
    Fixture f;
    rigOf(f, 2);
    // The second unit is busy: list shows the first ready and the second busy.
    f.open = "busy@2";
    Run r = f.run({"list"});
    QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QLatin1String("240500017")) && lines.at(0).endsWith(QLatin1String("ready")), qPrintable(r.out));
    QVERIFY2(lines.at(1).contains(QLatin1String("busy: another program has it open")), qPrintable(r.out));
    r = f.run({"list", "--json"});
    const QJsonArray devices = QJsonDocument::fromJson(r.out.toUtf8()).object().value("devices").toArray();
    QCOMPARE(devices.size(), 2);
    // toBool(true) makes a missing key fail the comparison instead of passing as false.
    QCOMPARE(devices.at(0).toObject().value("busy").toBool(true), false);
    QCOMPARE(devices.at(1).toObject().value("busy").toBool(), true);
    QCOMPARE(devices.at(1).toObject().value("openable").toBool(true), false);

    // provision --all passes the busy unit by, provisions the first and exits 2.
    r = f.run(kProvisionArgs + QStringList{"--all"});
    QVERIFY2(r.code == 2, qPrintable(r.out + r.err));
    QVERIFY2(r.out.contains(QLatin1String("Provisioned 240500017")), qPrintable(r.out));
    QVERIFY2(r.out.contains(QLatin1String("cannot be opened: busy in another program")), qPrintable(r.out));
    V::reset();
    QVERIFY(V::loadState(f.state));
    QCOMPARE(deviceSetPlain(0), CfgTest::patternImage(12));
    QCOMPARE(deviceSetPlain(1), CfgTest::defaultImage());
}

// ORVEL_VIRTUAL_UNITS=3: three units with the serials after the first one's, each keeping
// its own state in the one state file, also across a run with fewer units.
void TestOrvelctl::virtualRigKeepsEachUnitsState()
{
    Fixture f;
    // Three units from 240500101; then the third gets a device on time of 2.5 s.
    f.env << QStringLiteral("ORVEL_VIRTUAL_UNITS=3") << QStringLiteral("ORVEL_VIRTUAL_SERIAL=240500101");
    Run r = f.run({"list"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    for (const char *serial : {"240500101", "240500102", "240500103"})
        QVERIFY2(r.out.contains(QLatin1String(serial)), qPrintable(r.out));
    r = f.run({"timers", "--device-on", "2.5", "--serial", "240500103"});
    QVERIFY2(r.code == 0, qPrintable(r.err));

    // With two units 240500103 is not listed, yet its state stays in the file: at four units it is
    // back with 2.5 s and 240500104 appears.
    f.env = QStringList{QStringLiteral("ORVEL_VIRTUAL_UNITS=2")};
    r = f.run({"list"});
    QCOMPARE(r.out.count(QLatin1Char('\n')), 2);
    QVERIFY(!r.out.contains(QLatin1String("240500103")));

    f.env = QStringList{QStringLiteral("ORVEL_VIRTUAL_UNITS=4")};
    r = f.run({"timers", "--serial", "240500103"});
    QVERIFY2(r.out.contains(QLatin1String("Device on time: 2.500 s")), qPrintable(r.out + r.err));
    r = f.run({"list"});
    QVERIFY2(r.out.contains(QLatin1String("240500104")), qPrintable(r.out));

    V::reset();
    QVERIFY(V::loadState(f.state));
    // Four units in the state file; index 2 is 240500103.
    QCOMPARE(V::deviceCount(), 4);
    QCOMPARE(V::deviceOnTime(2), quint16(2500));
    QCOMPARE(V::deviceOnTime(0), quint16(1000));
}

void TestOrvelctl::virtualUnitsRefusesBadCounts_data()
{
    QTest::addColumn<QString>("value");
    // 0, a negative, a word, 17 and a fraction: none is a whole number from 1 to 16.
    for (const char *value : {"0", "-2", "three", "17", "2.5"})
        QTest::newRow(value) << QString::fromLatin1(value);
}

void TestOrvelctl::virtualUnitsRefusesBadCounts()
{
    QFETCH(QString, value);
    Fixture f;
    V::reset();
    QVERIFY(V::saveState(f.state));
    f.env << QStringLiteral("ORVEL_VIRTUAL_UNITS=") + value;
    const Run r = f.run({"list"});
    // A bad count only warns: exit 0 and one unit listed.
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.contains(QStringLiteral("ORVEL_VIRTUAL_UNITS: \"%1\" is not a number of units from 1 to 16").arg(value)),
             qPrintable(r.err));
    QCOMPARE(r.out.count(QLatin1Char('\n')), 1);
}

// QTEST_MAIN rather than the GUI-less form, since the window tests need a QApplication.
QTEST_MAIN(TestOrvelctl)
#include "tst_orvelctl.moc"
