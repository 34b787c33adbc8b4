// The core functions the window and orvelctl share, run directly against the virtual
// Orvel: what each outcome of a configuration write, a verified external write and the
// repeat decisions lead to, and the orvel.usb logging of failed libusb calls.
#include <QLoggingCategory>
#include <QtTest>

#include <cstring>
#include <functional>

#include "config/cfgtransfer.h"
#include "config/timertransfer.h"
#include "device/usbtalix.h"
#include "device/wordscrambler.h"
#include "service/memoryservice.h"
#include "virtual/virtualorvel.h"

#include <libusb.h>

namespace V = VirtualOrvel;
using CfgTransfer::WriteOutcome;
using MemoryService::VerifiedWrite;

namespace {

constexpr int kRecord = Orvel::kConfigRecordBytes;
constexpr int kSet = Orvel::kConfigCount * kRecord;

QByteArray pattern(int length, int seed)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char((i * 37 + seed * 11 + i / kRecord) & 0xFF);
    return bytes;
}

QByteArray storePlain()
{
    QByteArray set = V::readExternal(Orvel::kConfigStoreBase, kSet);
    for (int n = 0; n < Orvel::kConfigCount; ++n)
        WordScrambler::decode(set.data() + n * kRecord, kRecord);
    return set;
}

void addFault(int request, V::FaultKind kind, int times = -1, int skip = 0)
{
    V::FaultRule rule;
    rule.request = request;
    rule.kind = kind;
    rule.times = times;
    rule.skip = skip;
    V::addFault(rule);
}

unsigned char *bytes(QByteArray &a) { return reinterpret_cast<unsigned char *>(a.data()); }
const unsigned char *bytes(const QByteArray &a) { return reinterpret_cast<const unsigned char *>(a.constData()); }

QStringList usbLines;
void collectUsbLines(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QLatin1String(context.category) == QLatin1String("orvel.usb"))
        usbLines << message;
}

} // namespace

class TestCoreTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void writeOutcome_data();
    void writeOutcome();
    void damagedTransfersAreToldApart_data();
    void damagedTransfersAreToldApart();
    void aSetHoldingADamagedConfigurationIsNotTakenUp_data();
    void aSetHoldingADamagedConfigurationIsNotTakenUp();
    void timerWriteReadBack_data();
    void timerWriteReadBack();
    void writeConfigurationsRepeatsOrGivesUp_data();
    void writeConfigurationsRepeatsOrGivesUp();
    void writeConfigurationListTouchesOnlyThose_data();
    void writeConfigurationListTouchesOnlyThose();
    void readConfigurationsKeepsWhatWasRead();
    void verifiedExternalWrite_data();
    void verifiedExternalWrite();
    void failedLibusbCallsLogToOrvelUsb();
    void setKeepsUpdateConfigResult_data();
    void setKeepsUpdateConfigResult();
    void commandGivesUpOnSilentDevice_data();
    void commandGivesUpOnSilentDevice();
    void noGivingUpOutsideCommands();
};

void TestCoreTransfer::init()
{
    V::reset();
    V::setTimeoutDelayMs(1);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestCoreTransfer::writeOutcome_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("outcome");
    QTest::newRow("healthy") << -2 << 0 << int(WriteOutcome::Ok);
    QTest::newRow("writes refused") << 6 << int(V::FaultKind::Fail) << int(WriteOutcome::WriteFailed);
    QTest::newRow("reads refused") << 5 << int(V::FaultKind::Fail) << int(WriteOutcome::ReadBackFailed);
    QTest::newRow("reads corrupted") << 5 << int(V::FaultKind::Corrupt) << int(WriteOutcome::Differs);
}

// One configuration written, read back and compared; the caller's set never changes.
void TestCoreTransfer::writeOutcome()
{
    QFETCH(int, request);
    QFETCH(int, kind);
    QFETCH(int, outcome);
    if (request != -2)
        addFault(request, V::FaultKind(kind));
    USBTALIX device;
    const QByteArray set = pattern(kSet, 1);
    QByteArray copy = set;
    QCOMPARE(int(CfgTransfer::writeConfiguration(device, bytes(copy), 3)), outcome);
    QCOMPARE(copy, set);
    if (outcome == int(WriteOutcome::Ok))
        QCOMPARE(storePlain().mid(3 * kRecord, kRecord), set.mid(3 * kRecord, kRecord));
}

namespace {

// Control transfers of one request code in the log.
int requests(int code)
{
    int n = 0;
    for (const V::Transfer &t : V::controlLog())
        n += t.request == code;
    return n;
}

} // namespace

void TestCoreTransfer::damagedTransfersAreToldApart_data()
{
    // A configuration goes out in 5 chunks of request 6 and comes back in 3 of request 5.
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("writeChunks");
    QTest::addColumn<int>("readChunks");
    QTest::newRow("healthy") << -2 << 0 << int(WriteOutcome::Ok) << 5 << 3;
    QTest::newRow("a read-back damaged once: read again, not written again") << 5 << 1 << int(WriteOutcome::Ok) << 5 << 6;
    QTest::newRow("a write damaged once: written and read once more") << 6 << 1 << int(WriteOutcome::Ok) << 10 << 9;
    QTest::newRow("every write damaged") << 6 << -1 << int(WriteOutcome::Differs) << 10 << 9;
    QTest::newRow("every read damaged") << 5 << -1 << int(WriteOutcome::Differs) << 10 << 9;
}

// A read-back that differs is read once more before anything is written again; a second
// difference writes and reads the configuration once more; only then is it Differs.
void TestCoreTransfer::damagedTransfersAreToldApart()
{
    QFETCH(int, request);
    QFETCH(int, times);
    QFETCH(int, outcome);
    QFETCH(int, writeChunks);
    QFETCH(int, readChunks);
    if (request != -2) {
        V::FaultRule rule;
        rule.request = request;
        rule.kind = V::FaultKind::Corrupt;
        rule.times = times;
        V::addFault(rule);
    }
    USBTALIX device;
    const QByteArray set = pattern(kSet, 4);
    V::clearLog();
    QCOMPARE(int(CfgTransfer::writeConfiguration(device, bytes(set), 3)), outcome);
    QCOMPARE(requests(6), writeChunks);
    QCOMPARE(requests(5), readChunks);
    if (outcome == int(WriteOutcome::Ok))
        QCOMPARE(storePlain().mid(3 * kRecord, kRecord), set.mid(3 * kRecord, kRecord));
}

void TestCoreTransfer::aSetHoldingADamagedConfigurationIsNotTakenUp_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("updates");
    // From the third configuration on (two clean configurations: 10 writes, 6 reads).
    QTest::newRow("writes damaged: not taken up") << 6 << int(V::FaultKind::Corrupt) << int(CfgTransfer::WriteStatus::Differs) << 0;
    QTest::newRow("reads damaged: not taken up") << 5 << int(V::FaultKind::Corrupt) << int(CfgTransfer::WriteStatus::Differs) << 0;
    QTest::newRow("read-back refused: not taken up") << 5 << int(V::FaultKind::Fail) << int(CfgTransfer::WriteStatus::ReadBackFailed) << 0;
    QTest::newRow("write refused: taken up as before") << 6 << int(V::FaultKind::Fail) << int(CfgTransfer::WriteStatus::WriteFailed) << 1;
}

// A set given up on at a configuration that may hold damaged bytes is not taken up: the
// device goes on running what it ran before.
void TestCoreTransfer::aSetHoldingADamagedConfigurationIsNotTakenUp()
{
    QFETCH(int, request);
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(int, updates);
    addFault(request, V::FaultKind(kind), -1, request == 6 ? 10 : 6);
    USBTALIX device;
    const QByteArray set = pattern(kSet, 8);
    const CfgTransfer::WriteSummary s = CfgTransfer::writeConfigurations(device, bytes(set));
    QCOMPARE(s.failed, 2);
    QCOMPARE(s.written, 2);
    QCOMPARE(int(s.status), status);
    QCOMPARE(s.updated, updates == 1);
    QCOMPARE(V::updateConfigCount(), updates);
}

void TestCoreTransfer::timerWriteReadBack_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("times");
    QTest::addColumn<bool>("readBack");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("writes");
    const int fail = int(V::FaultKind::Fail);
    const int corrupt = int(V::FaultKind::Corrupt);
    using S = TimerTransfer::TimerWriteStatus;
    QTest::newRow("healthy, read back") << -2 << 0 << 0 << true << int(S::Ok) << 2500 << 1;
    QTest::newRow("damaged once, written again") << 11 << corrupt << 1 << true << int(S::Ok) << 2500 << 2;
    QTest::newRow("damaged every time") << 11 << corrupt << -1 << true << int(S::Differs) << 2363 << 2;
    // The device layer's own retries of a refused request are not counted here (-1).
    QTest::newRow("read-back refused") << 13 << fail << -1 << true << int(S::ReadBackFailed) << 2500 << -1;
    QTest::newRow("refused") << 11 << fail << -1 << true << int(S::Refused) << 1000 << -1;
    // Without the read-back (the window's timer boxes) the write is sent once, unread.
    QTest::newRow("damaged, no read-back") << 11 << corrupt << -1 << false << int(S::Ok) << 2363 << 1;
}

// The device on time written with and without its read-back and compare.
void TestCoreTransfer::timerWriteReadBack()
{
    QFETCH(int, request);
    QFETCH(int, kind);
    QFETCH(int, times);
    QFETCH(bool, readBack);
    QFETCH(int, status);
    QFETCH(int, held);
    QFETCH(int, writes);
    if (request != -2)
        addFault(request, V::FaultKind(kind), times);
    USBTALIX device;
    V::clearLog();
    const TimerTransfer::TimerWrite w = TimerTransfer::writeTimer(
        device, TimerTransfer::Timer::DeviceOn, 2.5, readBack ? TimerTransfer::Check::ReadBack : TimerTransfer::Check::None);
    QCOMPARE(int(w.status), status);
    QCOMPARE(int(V::deviceOnTime()), held);
    if (writes >= 0) {
        QCOMPARE(requests(11), writes);
        QCOMPARE(requests(13), readBack ? writes : 0);
    }
    if (w.status == TimerTransfer::TimerWriteStatus::Differs)
        QVERIFY2(w.detail.contains(QLatin1String("read back as 2.363 s instead of 2.500 s")), qPrintable(w.detail));
}

void TestCoreTransfer::writeConfigurationsRepeatsOrGivesUp_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::newRow("repeat after the failure") << true;
    QTest::newRow("give up at the failure") << false;
}

// The fourth configuration's first write fails (all five attempts). Repeating writes it
// again and finishes; giving up leaves the rest of the store alone. UpdateConfig follows
// once in both cases.
void TestCoreTransfer::writeConfigurationsRepeatsOrGivesUp()
{
    QFETCH(bool, repeat);
    USBTALIX device;
    const QByteArray before = storePlain();
    // Each configuration write sends 5 chunks of request 6, and each attempt rides out
    // 100 failed chunks: fail all five attempts of the fourth configuration.
    addFault(6, V::FaultKind::Fail, 5 * 101, 3 * 5);
    const QByteArray set = pattern(kSet, 2);
    QList<int> asked;
    const CfgTransfer::WriteSummary s = CfgTransfer::writeConfigurations(device, bytes(set), [&](int n, WriteOutcome o) {
        asked << n;
        return repeat && o == WriteOutcome::WriteFailed;
    });
    QCOMPARE(asked, QList<int>{3});
    QCOMPARE(V::updateConfigCount(), 1);
    if (repeat) {
        QVERIFY(s.ok());
        QCOMPARE(s.written, 16);
        QCOMPARE(storePlain(), set);
    } else {
        QCOMPARE(s.failed, 3);
        QCOMPARE(s.status, CfgTransfer::WriteStatus::WriteFailed);
        QCOMPARE(s.written, 3);
        QCOMPARE(storePlain().left(3 * kRecord), set.left(3 * kRecord));
        QCOMPARE(storePlain().mid(3 * kRecord), before.mid(3 * kRecord));
    }
}

void TestCoreTransfer::writeConfigurationListTouchesOnlyThose_data()
{
    QTest::addColumn<int>("failAt"); // the list entry whose writes all fail, -1 none
    QTest::newRow("all written") << -1;
    QTest::newRow("second one fails") << 1;
}

// Only the listed configurations are written, in the list's order, with one UpdateConfig
// at the end; a failure stops the run there and leaves the rest as the device held them.
void TestCoreTransfer::writeConfigurationListTouchesOnlyThose()
{
    QFETCH(int, failAt);
    USBTALIX device;
    const QByteArray before = storePlain();
    const QList<int> which = {1, 4, 9};
    if (failAt >= 0)
        addFault(6, V::FaultKind::Fail, 5 * 101, failAt * 5);
    const QByteArray set = pattern(kSet, 5);
    QList<int> started;
    const CfgTransfer::WriteSummary s = CfgTransfer::writeConfigurationList(device, bytes(set), which, {},
                                                                            [&](int n) { started << n; });
    QCOMPARE(V::updateConfigCount(), 1);
    const int written = failAt < 0 ? which.size() : failAt;
    QCOMPARE(s.written, written);
    QCOMPARE(s.failed, failAt < 0 ? -1 : which.at(failAt));
    QCOMPARE(started, which.mid(0, failAt < 0 ? which.size() : failAt + 1));
    for (int n = 0; n < Orvel::kConfigCount; ++n) {
        const bool changed = which.indexOf(n) >= 0 && which.indexOf(n) < written;
        QCOMPARE(storePlain().mid(n * kRecord, kRecord), (changed ? set : before).mid(n * kRecord, kRecord));
    }
}

// A read the caller gives up on keeps the records read before it and leaves the rest as
// they were; only complete records are copied.
void TestCoreTransfer::readConfigurationsKeepsWhatWasRead()
{
    QByteArray stored = pattern(kSet, 3);
    for (int n = 0; n < Orvel::kConfigCount; ++n)
        WordScrambler::encode(stored.data() + n * kRecord, kRecord);
    V::writeExternal(Orvel::kConfigStoreBase, stored);
    USBTALIX device;
    // Configuration 2 (the third): its first chunk fails for all 100 attempts.
    addFault(5, V::FaultKind::Fail, 100 * 101, 2 * 3);
    QByteArray set(kSet, 'k');
    int asked = 0;
    const CfgTransfer::ReadSummary s = CfgTransfer::readConfigurations(device, bytes(set), [&](int n, int) {
        ++asked;
        Q_UNUSED(n);
        return false; // give up
    });
    QCOMPARE(asked, 1);
    QCOMPARE(s.read, 2);
    QVERIFY(!s.ok());
    QCOMPARE(set.left(2 * kRecord), pattern(kSet, 3).left(2 * kRecord));
    QCOMPARE(set.mid(2 * kRecord), QByteArray(kSet - 2 * kRecord, 'k'));
}

void TestCoreTransfer::verifiedExternalWrite_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("outcome");
    const QByteArray good = pattern(1024, 4);
    QTest::newRow("written and verified") << good << -2 << 0 << int(VerifiedWrite::Ok);
    QTest::newRow("length not whole words") << QByteArray(6, 'x') << -2 << 0 << int(VerifiedWrite::LengthError);
    QTest::newRow("empty") << QByteArray() << -2 << 0 << int(VerifiedWrite::LengthError);
    QTest::newRow("writes refused") << good << 6 << int(V::FaultKind::Fail) << int(VerifiedWrite::WriteFailed);
    QTest::newRow("reads refused") << good << 5 << int(V::FaultKind::Fail) << int(VerifiedWrite::ReadFailed);
    QTest::newRow("reads corrupted") << good << 5 << int(V::FaultKind::Corrupt) << int(VerifiedWrite::Differs);
}

// The one verified external write of the bin-file command and the firmware change: the
// bytes are stored scrambled, and afterWrite runs between write and read-back only.
void TestCoreTransfer::verifiedExternalWrite()
{
    QFETCH(QByteArray, data);
    QFETCH(int, request);
    QFETCH(int, kind);
    QFETCH(int, outcome);
    if (request != -2)
        addFault(request, V::FaultKind(kind));
    USBTALIX device;
    V::clearLog();
    int readsWhenCalled = -1;
    const auto afterWrite = [&] { readsWhenCalled = int(V::controlLog().count()); };
    const MemoryService::VerifiedWriteResult r = MemoryService::writeExternalVerified(device, 0x4000, data, afterWrite);
    QCOMPARE(int(r.status), outcome);
    const bool wrote = outcome != int(VerifiedWrite::LengthError) && outcome != int(VerifiedWrite::WriteFailed);
    QCOMPARE(readsWhenCalled >= 0, wrote);
    if (outcome == int(VerifiedWrite::LengthError))
        QCOMPARE(V::controlLog().size(), 0);
    if (outcome == int(VerifiedWrite::Ok)) {
        QByteArray stored = V::readExternal(0x4000, int(data.size()));
        WordScrambler::decode(stored.data(), int(stored.size()));
        QCOMPARE(stored, data);
    }
    if (outcome == int(VerifiedWrite::Differs))
        QVERIFY(r.readBack.size() == data.size() && r.readBack != data);
}

// Silent by default; with orvel.usb.debug on, a failed transfer names the libusb error.
void TestCoreTransfer::failedLibusbCallsLogToOrvelUsb()
{
    USBTALIX device;
    addFault(9, V::FaultKind::Fail, 1);
    usbLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectUsbLines);
    quint32 status = 0;
    QCOMPARE(device.GetStatus(status), -1);
    QVERIFY(usbLines.isEmpty());

    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\norvel.usb.debug=true"));
    addFault(9, V::FaultKind::Timeout, 1);
    QCOMPARE(device.GetStatus(status), -1);
    qInstallMessageHandler(previous);
    QCOMPARE(usbLines.size(), 1);
    QVERIFY2(usbLines.first().startsWith(QLatin1String("libusb_control_transfer (in): LIBUSB_ERROR_TIMEOUT")),
             qPrintable(usbLines.first()));
}

void TestCoreTransfer::setKeepsUpdateConfigResult_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("allWritten");
    QTest::addColumn<bool>("updated");
    QTest::newRow("taken up") << QByteArray() << true << true;
    QTest::newRow("UpdateConfig fails") << QByteArray("15:fail") << true << false;
    QTest::newRow("UpdateConfig times out") << QByteArray("15:timeout") << true << false;
    QTest::newRow("writes refused, UpdateConfig goes through") << QByteArray("6:fail") << false << true;
}

// Set reads UpdateConfig's result: written and verified is not taken up.
void TestCoreTransfer::setKeepsUpdateConfigResult()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, allWritten);
    QFETCH(bool, updated);
    if (!fault.isEmpty()) {
        const QList<QByteArray> parts = fault.split(':');
        addFault(parts[0].toInt(), parts[1] == "fail" ? V::FaultKind::Fail : V::FaultKind::Timeout);
    }
    USBTALIX device;
    const QByteArray set = pattern(kSet, 5);
    const CfgTransfer::WriteSummary s = CfgTransfer::writeConfigurations(device, bytes(set));
    QCOMPARE(s.allWritten(), allWritten);
    QCOMPARE(s.updated, updated);
    QCOMPARE(s.ok(), allWritten && updated);
    QVERIFY(!s.stoppedAnswering);
    if (allWritten)
        QCOMPARE(storePlain(), set); // written and verified either way
}

void TestCoreTransfer::commandGivesUpOnSilentDevice_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("get");
    // The external-flash reads (Get) and writes (Set) time out; everything else answers,
    // so only the clock, reset by each answer, can end the retries early.
    QTest::newRow("Get, reads never answered") << 5 << true;
    QTest::newRow("Set, writes never answered") << 6 << false;
    // Nothing answers any more after the version check: every reopening times out too.
    QTest::newRow("Get, the device falls silent") << -1 << true;
}

// A command gives up once no transfer has succeeded for the limit: the retry budgets
// (here 100 reads x 101 chunk attempts, or 5 writes x 101) are not run out, nobody is
// asked to repeat, no transfer reaches the bus afterwards, and UpdateConfig is not
// sent to a device that stopped answering.
void TestCoreTransfer::commandGivesUpOnSilentDevice()
{
    QFETCH(int, request);
    QFETCH(bool, get);
    V::setTimeoutDelayMs(5);
    USBTALIX device;
    device.SetGiveUpLimit(60);
    QByteArray set = pattern(kSet, 6);
    const QByteArray before = set;
    int asked = 0;
    {
        const UsbDevice::Command command(device);
        QCOMPARE(CfgTransfer::checkDeviceVersion(device).result, 0);
        addFault(request, V::FaultKind::Timeout);
        V::clearLog();
        if (get) {
            const CfgTransfer::ReadSummary s = CfgTransfer::readConfigurations(device, bytes(set), [&](int, int) {
                ++asked;
                return true;
            });
            QVERIFY(!s.ok());
            QVERIFY(s.stoppedAnswering);
            QCOMPARE(s.read, 0);
            QCOMPARE(set, before);
        } else {
            const CfgTransfer::WriteSummary s = CfgTransfer::writeConfigurations(device, bytes(set), [&](int, WriteOutcome) {
                ++asked;
                return true;
            });
            QVERIFY(s.stoppedAnswering);
            QVERIFY(!s.updated);
            QCOMPARE(s.written, 0);
        }
        QCOMPARE(asked, 0);
        QVERIFY(device.StoppedAnswering());
        int timedOut = 0;
        for (const V::Transfer &t : V::log())
            timedOut += t.result == LIBUSB_ERROR_TIMEOUT;
        // 60 ms of 5 ms time-outs: about a dozen, far below one attempt's budget of 101.
        QVERIFY2(timedOut > 0 && timedOut < 101, qPrintable(QString::number(timedOut)));
        QCOMPARE(V::updateConfigCount(), 0);
        // Given up: nothing more reaches the bus while the command runs.
        const int logged = V::log().size();
        quint32 status = 0;
        QCOMPARE(device.GetStatus(status), -1);
        QCOMPARE(device.Open(), -1);
        QCOMPARE(V::log().size(), logged);
    }
    QVERIFY(!device.StoppedAnswering());
}

// The live poller runs outside commands: a silent stretch refuses nothing there, and a
// command that begins later starts with a fresh clock.
void TestCoreTransfer::noGivingUpOutsideCommands()
{
    USBTALIX device;
    device.SetGiveUpLimit(20);
    addFault(9, V::FaultKind::Timeout, 1);
    quint32 status = 0;
    QCOMPARE(device.GetStatus(status), -1);
    QTest::qWait(40); // longer than the limit without an answer
    QVERIFY(!device.StoppedAnswering());
    QCOMPARE(device.GetStatus(status), 0);
    QTest::qWait(40);
    const UsbDevice::Command command(device);
    QVERIFY(!device.StoppedAnswering());
    QCOMPARE(device.GetStatus(status), 0);
}

QTEST_GUILESS_MAIN(TestCoreTransfer)
#include "tst_coretransfer.moc"
