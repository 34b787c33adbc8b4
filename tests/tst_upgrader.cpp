/*
 * Runs the Upgrader thread against the VirtualOrvel simulation and checks the lines it emits, its
 * percent steps, its single runOutcome, and the simulated flash and mode afterwards. One good
 * upgrade file is built once per binary. Before each test, init resets the simulated device and
 * connects the four signals to lists. runUpgrade clears the transfer log, starts the thread, waits
 * and then delivers the queued signals. cleanup joins the thread and deletes the upgrader before
 * the device it was built with. FaultRule entries (request, kind, times, skip, offset) steer a run
 * into its retry and error branches.
 */
#include <QDataStream>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "device/usbtalix.h"
#include "device/wordscrambler.h"
#include "service/hexdump.h"
#include "service/upgradeimage.h"
#include "service/upgrader.h"
#include "virtual/virtualorvel.h"

using namespace UpgradeImage;
namespace V = VirtualOrvel;

// The firmware change against the virtual Orvel: every line sent, the progress, what
// reached the device and what its flash holds afterwards.
class TestUpgrader : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls initTestCase once per binary, and init and cleanup around every test function
    // and every data row.
    void initTestCase();
    void init();
    void cleanup();

    void deviceInBootloaderMode();
    void deviceInApplicationMode();
    void bootloaderNeverComesBack();
    void answersOnFourthAttempt();
    void noDevice();
    void unrecognisedSerial();
    // QTest runs refusedFiles once per row added here, fetching the columns by name.
    void refusedFiles_data();
    void refusedFiles();
    void pageDifferingOnceIsWrittenTwice();
    void pageWriteKeepsFailing();
    void pageReadBackKeepsFailing();
    void corruptedExternalReadBack();
    void bootloaderVersionUnreadable();
    void restart_data();
    void restart();

private:
    // Runs one upgrade of path to its end; returns the lines sent.
    QStringList runUpgrade(const QString &path);
    // The seven lines that end every write-and-verify that succeeds, compared character for
    // character, spelling and trailing spaces included.
    QStringList successTail() const;
    QList<int> pageWrites() const; // page index of every request 3, in order

    // Holds good.upg and refused.upg for the whole binary; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir dir;
    QString goodFile;
    QByteArray image; // unscrambled image of goodFile
    USBTALIX *device = nullptr;
    Upgrader *upgrader = nullptr;
    // sendText and sendDump both append here, so the check sees text and dumps interleaved in the
    // order they arrived.
    QStringList lines;
    QList<int> percents;
    QList<QPair<int, QString>> outcomes; // runOutcome: outcome and version
};

void TestUpgrader::initTestCase()
{
    QVERIFY(dir.isValid());
    image = newUpgradeImage();
    // Position-dependent bytes make every page different, so a page written to the wrong address
    // or out of order cannot compare equal.
    for (int i = AppOffset; i < AppOffset + AppLength; ++i)
        image[i] = char((i * 31) ^ (i >> 11));
    for (int i = ExtOffset; i < ExtOffset + ExtLength; ++i)
        image[i] = char((i * 17) ^ (i >> 9));
    // Version block: brand 0 (no revision text), version 4.7.
    image.replace(BrandOffset, 16, QByteArray::fromHex("0000000000000000" "04000000" "07000000"));
    // Must come after every content change: the refusedFiles rows show that a single flipped bit
    // is refused by its checksum.
    stampChecksums(image);
    goodFile = dir.filePath(QStringLiteral("good.upg"));
    QVERIFY(writeUpgradeFile(goodFile, image).ok());
}

void TestUpgrader::init()
{
    // Each test starts from a fresh simulation, in application mode unless the test sets the
    // bootloader.
    V::reset();
    // bootloaderNeverComesBack raises this to 60000 so that the device does not return within the
    // upgrader's wait.
    V::setReenumerationDelay(5);
    // Ten bytes, NUL and two 0xFF included; the logs show only "BL-1.07", so the text the upgrader
    // reports ends at the NUL.
    V::writeInternal(0x08003FE0, QByteArray("BL-1.07\0\xFF\xFF", 10));
    device = new USBTALIX;
    upgrader = new Upgrader(device);
    connect(upgrader, &Upgrader::sendText, this, [this](const QString &s) { lines << s; });
    connect(upgrader, &Upgrader::sendDump, this, [this](const QString &s) { lines << s; });
    connect(upgrader, &Upgrader::sendPercent, this, [this](int p) { percents << p; });
    connect(upgrader, &Upgrader::runOutcome, this,
            [this](Upgrader::Outcome outcome, const QString &version) { outcomes << qMakePair(int(outcome), version); });
    // Cleared after connecting, so each test sees only its own run.
    lines.clear();
    percents.clear();
    outcomes.clear();
}

void TestUpgrader::cleanup()
{
    // QTest calls cleanup even after a failed check, so the thread is always joined before the
    // objects it uses are deleted.
    upgrader->wait();
    delete upgrader;
    delete device;
    upgrader = nullptr;
    device = nullptr;
}

QStringList TestUpgrader::runUpgrade(const QString &path)
{
    // pageWrites, controlLog and log then see only this run's transfers, not the setup writes made
    // in init.
    V::clearLog();
    upgrader->slotSetFileName(path);
    upgrader->start();
    // qFatal aborts the whole binary rather than let a thread that is still running outlive the
    // objects it uses.
    if (!upgrader->wait(60000))
        qFatal("upgrade did not end");
    // The signals are emitted on the upgrader's thread and queued to this object's thread; nothing
    // lands in the lists until events are processed.
    QCoreApplication::processEvents(); // deliver the queued signals
    return lines;
}

QStringList TestUpgrader::successTail() const
{
    return {QStringLiteral("Writting firmware ... "), QStringLiteral("Application section"), QStringLiteral("OK"),
            QStringLiteral("Writting External Flash ... "), QStringLiteral("OK"),
            QStringLiteral("Verify External Flash ...  "), QStringLiteral("OK")};
}

QList<int> TestUpgrader::pageWrites() const
{
    QList<int> pages;
    // Out-going request 3 transfers are page writes. The address is index as its high 16 bits and
    // value as its low 16 bits, so an address of AppLow + 2 * PageSize counts as page 2.
    for (const V::Transfer &t : V::controlLog())
        if (!t.in && t.request == 3)
            pages << int(((quint32(t.index) << 16 | quint32(t.value)) - AppLow) / PageSize);
    return pages;
}

// External flash holds the section scrambled, as the firmware keeps it.
static QByteArray storedExternal()
{
    QByteArray stored = V::readExternal(0, ExtLength);
    // Decoding in place gives the plain bytes, which can be compared with the image directly.
    WordScrambler::decode(stored.data(), int(stored.size()));
    return stored;
}

static QList<int> expectedPercents()
{
    // One 0 before any page, then one entry after each of 120 steps of 2048 bytes. Integer
    // division makes the first entries 0, 0, 1, 2: for k = 3, 614400 / AppLength truncates to 2.
    QList<int> p{0};
    for (int k = 1; k <= 120; ++k)
        p << k * 2048 * 100 / AppLength;
    return p;
}

void TestUpgrader::deviceInBootloaderMode()
{
    V::setMode(V::Mode::Bootloader);
    const QStringList log = runUpgrade(goodFile);
    // Path, serial, bootloader version and mode come first, with no reset because the device is
    // already in the bootloader.
    QCOMPARE(log, QStringList({goodFile, QStringLiteral("240500017b"), QStringLiteral("BL-1.07"),
                               QStringLiteral("Bootloader mode")})
                 + successTail());
    QCOMPARE(percents, expectedPercents());
    QCOMPARE(percents.mid(0, 9), QList<int>({0, 0, 1, 2, 3, 4, 5, 5, 6}));

    // The new application runs and the flash holds the file's sections.
    QCOMPARE(V::mode(), V::Mode::Application);
    // The internal flash must match the application section byte for byte from AppLow on.
    QCOMPARE(V::readInternal(AppLow, AppLength), image.mid(AppOffset, AppLength));
    QCOMPARE(storedExternal(), image.mid(ExtOffset, ExtLength));
    // Exactly one write per page, the last being page 119: no retries on a clean run.
    QCOMPARE(pageWrites().size(), 120);
    QCOMPARE(pageWrites().last(), 119);
}

void TestUpgrader::deviceInApplicationMode()
{
    const QStringList log = runUpgrade(goodFile);
    // In application mode the serial is logged without the trailing "b". After the reset,
    // disconnect and connect, the serial 240500017b is logged, and writing goes on.
    QCOMPARE(log, QStringList({goodFile, QStringLiteral("240500017"), QStringLiteral("BL-1.07"),
                               QStringLiteral("Apllication mode"), QStringLiteral("Reset device"),
                               QStringLiteral("Disconnect"), QStringLiteral("Connect"),
                               QStringLiteral("Serial:240500017b")})
                 + successTail());
    // Two switches: into the bootloader for writing, and back into the application at the end.
    QCOMPARE(V::modeSwitches(), 2);
    QCOMPARE(V::mode(), V::Mode::Application);
    QCOMPARE(V::readInternal(AppLow, AppLength), image.mid(AppOffset, AppLength));
    QCOMPARE(storedExternal(), image.mid(ExtOffset, ExtLength));
}

void TestUpgrader::bootloaderNeverComesBack()
{
    // Longer than the upgrader waits for the device to come back, yet the run must still end
    // within runUpgrade's 60 s.
    V::setReenumerationDelay(60000);
    const QStringList log = runUpgrade(goodFile);
    // The first three lines are skipped: path, serial and bootloader version. The message differs
    // in spelling from the one in noDevice, and both are compared exactly.
    QCOMPARE(log.mid(3), QStringList({QStringLiteral("Apllication mode"), QStringLiteral("Reset device"),
                                      QStringLiteral("USB timout\nCheck USB cable")}));
    QCOMPARE(pageWrites().size(), 0);
}

void TestUpgrader::answersOnFourthAttempt()
{
    V::setMode(V::Mode::Bootloader);
    V::FaultRule rule;
    // Three failed 0xFF requests, with the default fault kind, before the device answers; the run
    // must then go on as if nothing happened.
    rule.request = 0xFF;
    rule.times = 3;
    V::addFault(rule);
    const QStringList log = runUpgrade(goodFile);
    QCOMPARE(log, QStringList({goodFile, QStringLiteral("240500017b"), QStringLiteral("BL-1.07"),
                               QStringLiteral("Bootloader mode")})
                 + successTail());
    // At least four scans: three that failed and the one that found the device.
    QCOMPARE(V::count(V::Event::Scan) >= 4, true);
}

void TestUpgrader::noDevice()
{
    // With no device on the bus, the upgrader gives up after exactly four scans;
    // answersOnFourthAttempt shows that the fourth is enough when it answers.
    V::setPlugged(false);
    QCOMPARE(runUpgrade(goodFile), QStringList({goodFile, QStringLiteral("USB Timeout\nCheck USB Cable")}));
    QCOMPARE(V::count(V::Event::Scan), 4);
}

void TestUpgrader::unrecognisedSerial()
{
    // The serial lacks the trailing "b". The run logs it and stops, and the loop below checks that
    // only scan, version-read and descriptor traffic took place, with no writes and no mode
    // switch.
    V::setSerial("24050001");
    QCOMPARE(runUpgrade(goodFile), QStringList({goodFile, QStringLiteral("24050001"), QStringLiteral("BL-1.07"),
                                                QStringLiteral("Serial:24050001")}));
    for (const V::Transfer &t : V::controlLog())
        QVERIFY2(t.request == 0xFF || t.request == 0xFE || t.request == 1 || t.event == V::Event::Descriptor,
                 qPrintable(QString::number(t.request)));
    QCOMPARE(V::modeSwitches(), 0);
}

static void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as a failure too; qFatal stops the binary rather than let a row run on
    // a partial file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void TestUpgrader::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");

    QFile f(goodFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The raw bytes of the good file, used as the base from which each refused variant is made.
    const QByteArray good = f.readAll();

    QByteArray version02;
    {
        QDataStream s(&version02, QIODevice::WriteOnly);
        // The file is a QDataStream of two QStrings and a QByteArray. The 25-character header
        // takes 4 + 50 bytes, a two-character version 4 + 4, and the image's length prefix 4 more,
        // so the image starts at byte 66.
        s << QStringLiteral("Orvel Upgrade File Header") << QStringLiteral("02") << good.mid(66);
    }
    QByteArray flippedApp = good;
    // One bit flipped at image byte AppOffset + 5000, shifted by the 66 header bytes.
    flippedApp[66 + AppOffset + 5000] = char(flippedApp.at(66 + AppOffset + 5000) ^ 1);
    QByteArray flippedExt = good;
    flippedExt[66 + ExtOffset + 7] = char(flippedExt.at(66 + ExtOffset + 7) ^ 1);

    QTest::newRow("empty file") << QByteArray() << QStringLiteral("Wrong file header");
    // The four-byte length prefix is kept and the 50 header bytes are replaced with 'x', so the
    // stream still parses but the header text differs.
    QTest::newRow("other header") << good.mid(0, 4) + QByteArray(50, 'x') + good.mid(54)
                                  << QStringLiteral("Wrong file header");
    QTest::newRow("version 02") << version02 << QStringLiteral("Wrong file version");
    // Dropping 1000 bytes leaves the QByteArray's stored length running past the end of the file,
    // and QDataStream then reads an empty array, hence "0 bytes".
    QTest::newRow("truncated download") << good.left(good.size() - 1000)
                                        << QStringLiteral("Damaged upgrade file: the image holds 0 bytes instead of 393216");
    QTest::newRow("application byte changed") << flippedApp
        << QStringLiteral("Damaged upgrade file: the application checksum does not match");
    QTest::newRow("external byte changed") << flippedExt
        << QStringLiteral("Damaged upgrade file: the external flash checksum does not match");
}

void TestUpgrader::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    const QString path = dir.filePath(QStringLiteral("refused.upg"));
    writeFile(path, bytes);
    // A refused file yields only the path and the one refusal line.
    QCOMPARE(runUpgrade(path), QStringList({path, line}));
    QCOMPARE(percents, QList<int>());
    // The file is checked before the device is touched.
    QCOMPARE(V::log().size(), 0); // nothing reached the device
}

void TestUpgrader::pageDifferingOnceIsWrittenTwice()
{
    V::setMode(V::Mode::Bootloader);
    V::FaultRule rule;
    // Corrupts one request 1 reply at byte 100. The five replies skipped before it are the version
    // read and the read-backs of pages 0 to 3, so the read-back of page 4 differs once.
    rule.request = 1;
    rule.kind = V::FaultKind::Corrupt;
    rule.times = 1;
    rule.skip = 1 + 4; // the version block read, then pages 0 to 3 read back fine
    rule.offset = 100;
    V::addFault(rule);
    const QStringList log = runUpgrade(goodFile);
    QCOMPARE(log.mid(4), successTail());

    QList<int> expectedPages;
    // Builds 0..119 with 4 written twice, 121 entries in all, which is what the retry of page 4
    // must produce.
    for (int k = 0; k < 120; ++k) {
        expectedPages << k;
        if (k == 4)
            expectedPages << k;
    }
    QCOMPARE(pageWrites(), expectedPages);
    // The repeat of page 4 adds no percent step.
    QCOMPARE(percents, expectedPercents()); // no step while page 4 is repeated
    QCOMPARE(V::readInternal(AppLow, AppLength), image.mid(AppOffset, AppLength));
}

void TestUpgrader::pageWriteKeepsFailing()
{
    V::setMode(V::Mode::Bootloader);
    V::FaultRule rule;
    // Without a count, every page write fails.
    rule.request = 3;
    V::addFault(rule);
    const QStringList log = runUpgrade(goodFile);
    QCOMPARE(log.mid(4), QStringList({QStringLiteral("Writting firmware ... "), QStringLiteral("Application section"),
                                      QStringLiteral("page write ERROR")}));
    // 101 attempts, all on page 0, before the run stops; percents stays at the initial 0, so no
    // page was completed.
    QCOMPARE(pageWrites().size(), 101);
    QCOMPARE(percents, QList<int>{0});
}

void TestUpgrader::pageReadBackKeepsFailing()
{
    V::setMode(V::Mode::Bootloader);
    V::FaultRule rule;
    rule.request = 1;
    rule.kind = V::FaultKind::Short;
    // Short replies begin after three good request 1 replies: the version read and the read-backs
    // of pages 0 and 1.
    rule.skip = 1 + 2; // pages 0 and 1 verify
    V::addFault(rule);
    const QStringList log = runUpgrade(goodFile);
    QCOMPARE(log.last(), QStringLiteral("page read ERROR"));
    // Pages 0 and 1 once each, then 101 writes of page 2 whose read-back never verifies.
    QCOMPARE(pageWrites().size(), 2 + 101);
    // 0 at the start, then 0 after page 0 and 1 after page 1, from integer division by AppLength.
    QCOMPARE(percents, QList<int>({0, 0, 1}));
    // No restart is attempted after the failure.
    QCOMPARE(V::mode(), V::Mode::Bootloader);
}

void TestUpgrader::corruptedExternalReadBack()
{
    V::setMode(V::Mode::Bootloader);
    V::FaultRule rule;
    // Request 5 is the external read-back: one reply is corrupted at byte 3, which lies in the
    // first stored word.
    rule.request = 5;
    rule.kind = V::FaultKind::Corrupt;
    rule.times = 1;
    rule.offset = 3;
    V::addFault(rule);
    const QStringList log = runUpgrade(goodFile);
    // Four head lines, the first six tail lines, then six more: "Error", the difference line, and
    // two name-and-dump pairs.
    QCOMPARE(log.size(), 4 + 6 + 6);
    QCOMPARE(log.mid(4, 6), successTail().mid(0, 6));
    QCOMPARE(log.at(10), QStringLiteral("Error"));
    // One line names where the first difference is and how many bytes differ: the byte
    // inverted in the stored (scrambled) word spoils that word alone.
    QVERIFY2(QRegularExpression(QStringLiteral("^First differing address: 0x0000000[0-3], differing bytes: [1-4]$"))
                 .match(log.at(11))
                 .hasMatch(),
             qPrintable(log.at(11)));
    // Each dump is preceded by a line naming its buffer: the read-back, then the expected section.
    QCOMPARE(log.at(12), QStringLiteral("read_buffer"));
    QCOMPARE(log.at(14), QStringLiteral("ext_datas.data()"));

    // The dumps: read-back with the inverted byte, then the section as it should be.
    const QByteArray ext = image.mid(ExtOffset, ExtLength);
    // Dumps begin with a newline and a header line holding the source address. Searching from
    // index 1 skips the leading newline and finds the end of the header, so only the hex rows are
    // compared.
    const auto rows = [](const QString &dump) { return dump.mid(dump.indexOf(QLatin1Char('\n'), 1)); };
    const QString expectedDump = QString::fromLatin1(HexDump(ext.constData(), int(ext.size())));
    QCOMPARE(rows(log.at(15)), rows(expectedDump));
    QVERIFY(log.at(13).startsWith(QStringLiteral("\n src address: 0x")));
    // The read-back rows differ from the expected rows, yet have the same length, because only
    // bytes changed, not the size.
    QVERIFY(rows(log.at(13)) != rows(expectedDump));
    QCOMPARE(rows(log.at(13)).size(), rows(expectedDump).size());
    QCOMPARE(V::mode(), V::Mode::Bootloader);
    // Exactly one outcome, Differs, with no version.
    QCOMPARE(outcomes, (QList<QPair<int, QString>>{{int(Upgrader::Outcome::Differs), QString()}}));
}

void TestUpgrader::bootloaderVersionUnreadable()
{
    V::setMode(V::Mode::Bootloader);
    V::FaultRule rule;
    // Every request 1 fails, and the first request 1 is the bootloader version read, so the run
    // stops right after the serial line.
    rule.request = 1;
    rule.kind = V::FaultKind::Fail;
    V::addFault(rule);
    QCOMPARE(runUpgrade(goodFile), QStringList({goodFile, QStringLiteral("240500017b"),
                                                QStringLiteral("Bootloader Version Read Error")}));
    QCOMPARE(pageWrites().size(), 0);
}

// After the last step the run waits for the application: only its serial number and
// version block make the outcome Installed.
void TestUpgrader::restart_data()
{
    QTest::addColumn<bool>("fromApplication");
    QTest::addColumn<int>("faultRequest");
    QTest::addColumn<int>("faultKind");
    QTest::addColumn<int>("faultSkip");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("version");
    // modeAfter holds the device's mode after the run, or -1 when the device is off the bus.
    QTest::addColumn<int>("modeAfter"); // -1: not on the bus
    using K = V::FaultKind;
    using O = Upgrader::Outcome;
    const int app = int(V::Mode::Application);
    const int boot = int(V::Mode::Bootloader);
    // -2 in faultRequest means no fault is added.
    QTest::newRow("comes back") << false << -2 << 0 << 0 << int(O::Installed) << QStringLiteral("4.7") << app;
    QTest::newRow("comes back, from the application")
        << true << -2 << 0 << 0 << int(O::Installed) << QStringLiteral("4.7") << app;
    // The start request at the end is refused: the firmware is written, yet the device stays in
    // the bootloader and the outcome is NotRestarted.
    QTest::newRow("start request refused") << false << 4 << int(K::Fail) << 0 << int(O::NotRestarted) << QString() << boot;
    // From the application, skip 1 lets the first request 4 of the run pass and refuses the second
    // one, at the end.
    QTest::newRow("second start request refused")
        << true << 4 << int(K::Fail) << 1 << int(O::NotRestarted) << QString() << boot;
    // The device leaves the bus at the start request, so the outcome is NoAnswer and the device is
    // not plugged afterwards.
    QTest::newRow("unplugged at the start") << false << 4 << int(K::Unplug) << 0 << int(O::NoAnswer) << QString() << -1;
    // Request 1: the bootloader version, 120 page read-backs, then the new version block.
    QTest::newRow("version block unreadable")
        << false << 1 << int(K::Fail) << 1 + 120 << int(O::VersionUnreadable) << QString() << app;
}

void TestUpgrader::restart()
{
    QFETCH(bool, fromApplication);
    QFETCH(int, faultRequest);
    QFETCH(int, faultKind);
    QFETCH(int, faultSkip);
    QFETCH(int, outcome);
    QFETCH(QString, version);
    QFETCH(int, modeAfter);

    V::setMode(fromApplication ? V::Mode::Application : V::Mode::Bootloader);
    // -2 is the no-fault sentinel from restart_data.
    if (faultRequest != -2) {
        V::FaultRule rule;
        rule.request = faultRequest;
        rule.kind = V::FaultKind(faultKind);
        rule.skip = faultSkip;
        V::addFault(rule);
    }
    const QStringList log = runUpgrade(goodFile);
    // In every row the write and verify complete, whatever follows.
    QCOMPARE(log.mid(log.size() - successTail().size()), successTail()); // written and verified
    // runOutcome is emitted exactly once, and the outcome() getter below must agree with it.
    QCOMPARE(outcomes, (QList<QPair<int, QString>>{{outcome, version}}));
    QCOMPARE(int(upgrader->outcome()), outcome);
    if (modeAfter < 0) {
        QVERIFY(!V::isPlugged());
    } else {
        QVERIFY(V::isPlugged());
        QCOMPARE(int(V::mode()), modeAfter);
    }
    // The application is in flash whatever the outcome.
    QCOMPARE(V::readInternal(AppLow, AppLength), image.mid(AppOffset, AppLength));
}

QTEST_GUILESS_MAIN(TestUpgrader)
#include "tst_upgrader.moc"
