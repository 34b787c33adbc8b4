// The Orvel command set against the virtual Orvel: chunking, scrambling, retries,
// progress, the configuration access handshake and the configuration records.

#include "device/usbtalix.h"
#include "device/wordscrambler.h"
#include "virtual/virtualorvel.h"

#include <QSignalSpy>
#include <QtTest>

#include <libusb.h>

using VirtualOrvel::Event;
using VirtualOrvel::FaultKind;
using VirtualOrvel::FaultRule;
using VirtualOrvel::Transfer;

namespace {

// Size of one configuration record. The read checks in readConfigProgressAndContent (512 + 512 +
// 128 bytes) make it 1152.
constexpr int kRecord = Orvel::kConfigRecordBytes;

// Collects the control transfers of one request code from the virtual device's log, in the order
// they were sent. Identity requests and other traffic are left out, so a test can count one kind
// on its own.
QVector<Transfer> requestsOf(int request)
{
    QVector<Transfer> out;
    for (const Transfer &t : VirtualOrvel::controlLog()) {
        if (t.request == request)
            out.append(t);
    }
    return out;
}

// Builds deterministic test bytes: byte i is (131·i + 17·seed + i/512) mod 256. Because 17 is odd,
// two different seeds less than 256 apart differ at every position. The i >> 9 term makes bytes
// 512 apart differ, so a 512-byte chunk landing at the wrong offset fails a compare.
QByteArray pattern(int length, int seed)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char((i * 131 + seed * 17 + (i >> 9)) & 0xFF);
    return bytes;
}

// Returns the first argument of every emission the spy recorded, as int. For the progress signals
// that argument is the percentage.
QList<int> spyValues(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &arguments : spy)
        out.append(arguments.at(0).toInt());
    return out;
}

// Records lie back to back from kConfigStoreBase, so record 3 starts 3 · kRecord bytes past it.
quint32 configAddress(int index)
{
    return Orvel::kConfigStoreBase + quint32(index) * kRecord;
}

// Stores a plain record scrambled in the device's configuration store.
void storeRecord(int index, QByteArray plain)
{
    // plain is taken by value, so the in-place encode works on a copy and the caller's record
    // stays plain for later compares.
    WordScrambler::encode(plain.data(), plain.size());
    VirtualOrvel::writeExternal(configAddress(index), plain);
}

// The first skip matching requests pass untouched and the next times requests get kind. For
// example, skip 1 and times 1 faults only the second request, which
// readFlashStopsAtTheFirstShortTransfer relies on.
FaultRule fault(int request, FaultKind kind, int times, int skip = 0)
{
    FaultRule rule;
    rule.request = request;
    rule.kind = kind;
    rule.times = times;
    rule.skip = skip;
    return rule;
}

} // namespace

class TestDeviceCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readFlashChunksAndUnscramblesEachFromKeyWord0();
    void readFlashStopsAtTheFirstShortTransfer();
    void readVersionBlockIsOneRequest();
    void writePageScramblesCallersPageAndReadsBack();
    void writePageReportsShortWrite();
    void externalReadChunksAndProgress();
    void externalWriteChunksAndProgress();
    void externalRetryBudget_data();
    void externalRetryBudget();
    void externalZeroLengthSendsNothing();
    void statusWord();
    void timers();
    void timerReadShortLeavesValue();
    void runApplicationSwitchesFirmware();
    void updateConfigSendsRequest15();
    void acquireWithStuckBit0Fails();
    void acquireSetsBit0();
    void readConfigProgressAndContent();
    void readConfigWithStuckBit0LeavesSetUnchanged();
    void readConfigAttempts_data();
    void readConfigAttempts();
    void writeConfigKeepsCallersSetAndStoresScrambled();
    void writeConfigAttempts_data();
    void writeConfigAttempts();
    void configIndexOutOfRangeSendsNothing();
};

// Runs before every test function, so each test starts from the state VirtualOrvel::reset() sets
// up rather than from faults or flags left by an earlier one.
void TestDeviceCommands::init()
{
    VirtualOrvel::reset();
}

void TestDeviceCommands::readFlashChunksAndUnscramblesEachFromKeyWord0()
{
    const QByteArray plain = pattern(5000, 1);
    VirtualOrvel::writeInternal(0x08004000, plain);
    USBTALIX device;
    // Clearing after construction drops the scan and identity traffic of the constructor's open,
    // so the log holds only ReadFlash requests.
    VirtualOrvel::clearLog();

    QByteArray buffer(5000, '\0');
    QCOMPARE(device.ReadFlash(buffer.data(), 0x08004000, 5000), 0);
    QCOMPARE(buffer, plain);

    const QVector<Transfer> reads = VirtualOrvel::controlLog();
    QCOMPARE(reads.size(), 3);
    // 5000 bytes go in 2048-byte chunks: 2048 + 2048 + 904. Each chunk address is split into value
    // (low 16 bits) and index (high 16 bits), so 0x08004000 gives 0x4000/0x0800, then 0x4800 and
    // 0x5000.
    const int lengths[3] = {2048, 2048, 904};
    const int values[3] = {0x4000, 0x4800, 0x5000};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(reads[i].request, int(OrvelRequest::ReadFlash));
        QVERIFY(reads[i].in);
        QCOMPARE(reads[i].value, values[i]);
        QCOMPARE(reads[i].index, 0x0800);
        QCOMPARE(reads[i].length, lengths[i]);
    }
    // A zero-length read returns 0 even with a null buffer.
    QCOMPARE(device.ReadFlash(nullptr, 0x08004000, 0), 0);
}

void TestDeviceCommands::readFlashStopsAtTheFirstShortTransfer()
{
    USBTALIX device;
    // Here the second request comes back short. The call returns -1 and never asks for the third
    // chunk.
    VirtualOrvel::addFault(fault(OrvelRequest::ReadFlash, FaultKind::Short, 1, 1));
    VirtualOrvel::clearLog();
    QByteArray buffer(5000, '\0');
    QCOMPARE(device.ReadFlash(buffer.data(), 0x08000000, 5000), -1);
    QCOMPARE(requestsOf(OrvelRequest::ReadFlash).size(), 2);
}

void TestDeviceCommands::readVersionBlockIsOneRequest()
{
    USBTALIX device;
    VirtualOrvel::clearLog();
    unsigned char block[48];
    QCOMPARE(device.ReadVersionBlock(block), 0);
    const QVector<Transfer> reads = VirtualOrvel::controlLog();
    QCOMPARE(reads.size(), 1);
    // The whole version block is one 48-byte IN request, and its bytes must equal those at
    // Orvel::kVersionBlockAddress in internal memory.
    QCOMPARE(reads[0].request, 1);
    QCOMPARE(reads[0].value, 0xFFD0);
    QCOMPARE(reads[0].index, 0x0803);
    QCOMPARE(reads[0].length, 48);
    QCOMPARE(block[0], 0); // brand 0, empty revision text
    QCOMPARE(block[1], 0);
    // Two little-endian 16-bit fields, at bytes 8–9 and 12–13, read 3 on the reset device.
    QCOMPARE(block[8] | (block[9] << 8), 3);
    QCOMPARE(block[12] | (block[13] << 8), 3);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), 48),
             VirtualOrvel::readInternal(Orvel::kVersionBlockAddress, 48));
}

void TestDeviceCommands::writePageScramblesCallersPageAndReadsBack()
{
    USBTALIX device;
    const QByteArray plain = pattern(2048, 7);
    QByteArray page = plain;
    VirtualOrvel::clearLog();
    // A page is always one 2048-byte OUT request; WritePage takes no length, and the address is
    // split into value and index as for reads.
    QCOMPARE(device.WritePage(page.data(), 0x08006000), 0);

    QByteArray scrambled = plain;
    WordScrambler::encode(scrambled.data(), scrambled.size());
    // The caller's buffer is scrambled in place, so after the call it equals the encoded original.
    // A caller needing the plain page must keep its own copy.
    QCOMPARE(page, scrambled);
    const QVector<Transfer> writes = VirtualOrvel::controlLog();
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0].request, int(OrvelRequest::WritePage));
    QVERIFY(!writes[0].in);
    QCOMPARE(writes[0].value, 0x6000);
    QCOMPARE(writes[0].index, 0x0800);
    QCOMPARE(writes[0].length, 2048);
    // Internal memory holds the plain bytes, so the scrambling is undone on the device side, and
    // ReadFlash hands the same plain bytes back.
    QCOMPARE(VirtualOrvel::readInternal(0x08006000, 2048), plain);

    QByteArray back(2048, '\0');
    QCOMPARE(device.ReadFlash(back.data(), 0x08006000, 2048), 0);
    QCOMPARE(back, plain);
}

void TestDeviceCommands::writePageReportsShortWrite()
{
    USBTALIX device;
    VirtualOrvel::addFault(fault(OrvelRequest::WritePage, FaultKind::Short, 1));
    QByteArray page = pattern(2048, 2);
    // A short page write is reported as -1, not as a byte count.
    QCOMPARE(device.WritePage(page.data(), 0x08006000), -1);
    QVERIFY(page != pattern(2048, 2)); // scrambled in place all the same
    QCOMPARE(device.WritePage(nullptr, 0x08006000), -1);
}

void TestDeviceCommands::externalReadChunksAndProgress()
{
    const QByteArray stored = pattern(1300, 3);
    VirtualOrvel::writeExternal(0x20000, stored);
    USBTALIX device;
    QSignalSpy progress(&device, &USBTALIX::sendPercentExtFlashRead);
    VirtualOrvel::clearLog();
    // ignoreMessage fails the test unless this exact debug line is printed, with the address as
    // eight hex digits, and keeps the line out of the output.
    QTest::ignoreMessage(QtDebugMsg, "ReadExternalFlashFromAddress 0x00020000, len=1300");
    QByteArray buffer(1300, '\0');
    QCOMPARE(device.ReadExternalFlashFromAddress(buffer.data(), 0x20000, 1300), 0);
    QCOMPARE(buffer, stored); // not unscrambled
    // External reads go in 512-byte chunks, and the returned bytes are not unscrambled. Progress
    // is bytes done over total, truncated: 512/1300 → 39, 1024/1300 → 78, then 100.
    QCOMPARE(spyValues(progress), (QList<int>{39, 78, 100}));
    const QVector<Transfer> reads = VirtualOrvel::controlLog();
    QCOMPARE(reads.size(), 3);
    QCOMPARE(reads[0].length, 512);
    // 0x20200 gives value 0x0200; 0x20400 gives value 0x0400 and index 2. The last chunk is 1300 −
    // 1024 = 276 bytes.
    QCOMPARE(reads[1].value, 0x0200);
    QCOMPARE(reads[2].value, 0x0400);
    QCOMPARE(reads[2].index, 2);
    QCOMPARE(reads[2].length, 276);
}

void TestDeviceCommands::externalWriteChunksAndProgress()
{
    USBTALIX device;
    QSignalSpy progress(&device, &USBTALIX::sendPercentExtFlashWrite);
    const QByteArray data = pattern(600, 4);
    VirtualOrvel::clearLog();
    // Writes go in 256-byte chunks. The first, from 0x1FF80, spans 0x20000 yet is sent whole with
    // index 1. The second starts at 0x20080 (value 0x0080, index 2), and the last is 600 − 512 =
    // 88 bytes. Progress: 256/600 → 42, 512/600 → 85, then 100.
    QCOMPARE(device.WriteExternalFlashToAddress(data.constData(), 0x1FF80, 600), 0);
    QCOMPARE(VirtualOrvel::readExternal(0x1FF80, 600), data); // stored as sent
    QCOMPARE(spyValues(progress), (QList<int>{42, 85, 100}));
    const QVector<Transfer> writes = VirtualOrvel::controlLog();
    QCOMPARE(writes.size(), 3);
    QCOMPARE(writes[0].request, int(OrvelRequest::WriteExtFlash));
    QCOMPARE(writes[0].value, 0xFF80);
    QCOMPARE(writes[0].index, 1);
    QCOMPARE(writes[1].value, 0x0080);
    QCOMPARE(writes[1].index, 2);
    QCOMPARE(writes[2].length, 88);
}

// Each row faults one request code consecutively after skip requests have passed. A short transfer
// counts as a failure just like an error.
void TestDeviceCommands::externalRetryBudget_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("expected");
    const int read = OrvelRequest::ReadExtFlash;
    const int write = OrvelRequest::WriteExtFlash;
    const int fail = int(FaultKind::Fail);
    const int brief = int(FaultKind::Short);
    // 1152 bytes take 3 read chunks (512, 512, 128) or 5 write chunks (4 × 256 + 128). Up to 100
    // failures are retried and the call still returns 0; the 101st returns -1.
    QTest::newRow("read, first chunk fails 100 times") << read << fail << 0 << 100 << 0;
    QTest::newRow("read, 101 failures") << read << fail << 0 << 101 << -1;
    QTest::newRow("read, 101 failures after one chunk") << read << fail << 1 << 101 << -1;
    QTest::newRow("read, 100 short chunks") << read << brief << 1 << 100 << 0;
    QTest::newRow("write, 100 failures") << write << fail << 2 << 100 << 0;
    QTest::newRow("write, 101 short chunks") << write << brief << 0 << 101 << -1;
}

void TestDeviceCommands::externalRetryBudget()
{
    QFETCH(int, request);
    QFETCH(int, kind);
    QFETCH(int, skip);
    QFETCH(int, failures);
    QFETCH(int, expected);
    const QByteArray stored = pattern(1152, 9);
    VirtualOrvel::writeExternal(0x30000, stored);
    USBTALIX device;
    VirtualOrvel::addFault(fault(request, FaultKind(kind), failures, skip));
    VirtualOrvel::clearLog();

    QByteArray buffer(1152, '\0');
    const int result = request == OrvelRequest::ReadExtFlash
                           ? device.ReadExternalFlashFromAddress(buffer.data(), 0x30000, 1152)
                           : device.WriteExternalFlashToAddress(stored.constData(), 0x30000, 1152);
    QCOMPARE(result, expected);
    const int chunks = request == OrvelRequest::ReadExtFlash ? 3 : 5;
    const int attempts = requestsOf(request).size();
    // On success each failure was retried, so the log holds one request per chunk plus one per
    // failure; for example, 5 + 100 = 105 for the write row. The read data must still match. On
    // failure the count is the passed requests plus 101, so nothing is sent after the chunk that
    // exhausted the budget.
    if (expected == 0) {
        QCOMPARE(attempts, chunks + failures);
        if (request == OrvelRequest::ReadExtFlash)
            QCOMPARE(buffer, stored);
    } else {
        QCOMPARE(attempts, skip + 101); // the 101st failure ends the call
    }
}

void TestDeviceCommands::externalZeroLengthSendsNothing()
{
    USBTALIX device;
    QSignalSpy read(&device, &USBTALIX::sendPercentExtFlashRead);
    QSignalSpy written(&device, &USBTALIX::sendPercentExtFlashWrite);
    VirtualOrvel::clearLog();
    char byte = 0;
    // A zero length returns 0 without any transfer or progress signal. A negative length or null
    // data returns -1, also before anything is sent: the log stays empty, with not even a scan.
    QCOMPARE(device.ReadExternalFlashFromAddress(&byte, 0, 0), 0);
    QCOMPARE(device.WriteExternalFlashToAddress(&byte, 0, 0), 0);
    QCOMPARE(device.ReadExternalFlashFromAddress(&byte, 0, -4), -1);
    QCOMPARE(device.WriteExternalFlashToAddress(nullptr, 0, 16), -1);
    QVERIFY(VirtualOrvel::controlLog().isEmpty());
    QCOMPARE(read.count() + written.count(), 0);
}

void TestDeviceCommands::statusWord()
{
    USBTALIX device;
    // Setting ORs bits into the status word: 0x80000010 | 0x00010003 = 0x80010013. Clearing
    // 0x80000001 then leaves 0x00010012. The word travels as 4 bytes.
    VirtualOrvel::setStatus(0x80000010);
    quint32 status = 0;
    QCOMPARE(device.GetStatus(status), 0);
    QCOMPARE(status, 0x80000010u);
    QCOMPARE(device.SetStatusBits(0x00010003), 0);
    QCOMPARE(VirtualOrvel::status(), 0x80010013u);
    QCOMPARE(device.ClearStatusBits(0x80000001), 0);
    QCOMPARE(VirtualOrvel::status(), 0x00010012u);
    const QVector<Transfer> sets = requestsOf(OrvelRequest::SetStatusBits);
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets[0].length, 4);

    // A short GetStatus returns -1 and leaves the caller's variable as it was. A short
    // ClearStatusBits also reports -1.
    VirtualOrvel::addFault(fault(OrvelRequest::GetStatus, FaultKind::Short, 1));
    status = 0x1234;
    QCOMPARE(device.GetStatus(status), -1);
    QCOMPARE(status, 0x1234u);
    VirtualOrvel::addFault(fault(OrvelRequest::ClearStatusBits, FaultKind::Short, 1));
    QCOMPARE(device.ClearStatusBits(1), -1);
}

void TestDeviceCommands::timers()
{
    USBTALIX device;
    QCOMPARE(device.SetDeviceOnTime(60000), 0);
    QCOMPARE(device.SetStreamOnTime(250), 0);
    QCOMPARE(VirtualOrvel::deviceOnTime(), quint16(60000));
    QCOMPARE(VirtualOrvel::streamOnTime(), quint16(250));
    quint16 onTime = 0;
    quint16 streamTime = 0;
    QCOMPARE(device.GetDeviceOnTime(onTime), 0);
    QCOMPARE(device.GetStreamOnTime(streamTime), 0);
    QCOMPARE(onTime, quint16(60000));
    QCOMPARE(streamTime, quint16(250));
    // The calls above ran set device, set stream, get device, get stream, which map to requests
    // 11–14 in that order. Each carries 2 bytes, and only the reads (13, 14) are IN transfers.
    const QList<int> expected{11, 12, 13, 14};
    QList<int> seen;
    for (const Transfer &t : VirtualOrvel::controlLog()) {
        if (t.request >= 11 && t.request <= 14) {
            seen.append(t.request);
            QCOMPARE(t.length, 2);
            QCOMPARE(t.in, t.request >= 13);
        }
    }
    QCOMPARE(seen, expected);
}

void TestDeviceCommands::timerReadShortLeavesValue()
{
    USBTALIX device;
    // Faults the read of one timer and the write of the other, one request each.
    VirtualOrvel::addFault(fault(OrvelRequest::GetStreamOnTime, FaultKind::Short, 1));
    VirtualOrvel::addFault(fault(OrvelRequest::SetDeviceOnTime, FaultKind::Fail, 1));
    quint16 value = 77;
    QCOMPARE(device.GetStreamOnTime(value), -1);
    QCOMPARE(value, quint16(77));
    QCOMPARE(device.SetDeviceOnTime(5), -1);
    // The failed set leaves the device on-time at its reset value 1000.
    QCOMPARE(VirtualOrvel::deviceOnTime(), quint16(1000));
}

void TestDeviceCommands::runApplicationSwitchesFirmware()
{
    // After a mode switch the virtual device stays off the bus for this delay, so opening fails
    // until it is back.
    VirtualOrvel::setReenumerationDelay(300);
    USBTALIX device;
    VirtualOrvel::clearLog();
    QTest::ignoreMessage(QtDebugMsg, "USBTALIX::RunApplication(void)");
    QCOMPARE(device.RunApplication(), 0);
    const QVector<Transfer> requests = VirtualOrvel::controlLog();
    QCOMPARE(requests.size(), 1);
    // RunApplication is a single zero-length request 4. Afterwards the virtual device reports
    // bootloader mode, and its serial gains the "b" suffix seen in serialNumber's bootloader row.
    QCOMPARE(requests[0].request, 4);
    QCOMPARE(requests[0].length, 0);
    QCOMPARE(VirtualOrvel::mode(), VirtualOrvel::Mode::Bootloader);

    // Off the bus for a moment: the old link is dead and no search finds the device.
    unsigned char answer[2];
    QCOMPARE(device.ControlIn(0xFF, 0, 0, answer, 2), -1);
    QCOMPARE(device.Open(), -1);
    // QTRY_COMPARE_WITH_TIMEOUT keeps calling Open() for up to 2000 ms and passes once the device
    // is back.
    QTRY_COMPARE_WITH_TIMEOUT(device.Open(), 0, 2000);
    QCOMPARE(device.SerialNumber(), QByteArray("240500017b"));
    QCOMPARE(VirtualOrvel::modeSwitches(), 1);
}

void TestDeviceCommands::updateConfigSendsRequest15()
{
    USBTALIX device;
    VirtualOrvel::clearLog();
    QTest::ignoreMessage(QtDebugMsg, "USBTALIX::UpdateConfig(void)");
    QCOMPARE(device.UpdateConfig(), 0);
    const QVector<Transfer> requests = VirtualOrvel::controlLog();
    QCOMPARE(requests.size(), 1);
    // UpdateConfig is one zero-length OUT request 15, and the virtual device counts exactly one
    // update.
    QCOMPARE(requests[0].request, 15);
    QVERIFY(!requests[0].in);
    QCOMPARE(requests[0].length, 0);
    QCOMPARE(VirtualOrvel::updateConfigCount(), 1);
}

void TestDeviceCommands::acquireWithStuckBit0Fails()
{
    // Bit 0 never stays set on this device, so access cannot be acquired.
    VirtualOrvel::setStatusBit0StuckClear(true);
    USBTALIX device;
    VirtualOrvel::clearLog();
    // The call reopens the link (one scan, then the 2 identity requests at the head of the log).
    // It then makes 11 rounds of a status read that finds bit 0 clear followed by a set request,
    // and returns -1 with no read after the last set.
    QCOMPARE(device.AcquireConfigAccess(), -1);
    QCOMPARE(VirtualOrvel::count(Event::Scan), 1);
    QCOMPARE(requestsOf(OrvelRequest::GetStatus).size(), 11);
    const QVector<Transfer> sets = requestsOf(OrvelRequest::SetStatusBits);
    QCOMPARE(sets.size(), 11);
    // Status read and set request alternate, starting with a read.
    const QVector<Transfer> all = VirtualOrvel::controlLog();
    QCOMPARE(all.size(), 2 + 22);
    for (int i = 0; i < 22; ++i)
        QCOMPARE(all[2 + i].request, i % 2 ? int(OrvelRequest::SetStatusBits) : int(OrvelRequest::GetStatus));
}

void TestDeviceCommands::acquireSetsBit0()
{
    USBTALIX device;
    VirtualOrvel::clearLog();
    // Acquire reopens the link (0xFF, 0xFE), reads status (9), sets bit 0 (7) and reads again (9)
    // to see it set.
    QCOMPARE(device.AcquireConfigAccess(), 0);
    QCOMPARE(VirtualOrvel::status() & 1u, 1u);
    QList<int> requests;
    for (const Transfer &t : VirtualOrvel::controlLog())
        requests.append(t.request);
    QCOMPARE(requests, (QList<int>{0xFF, 0xFE, 9, 7, 9}));

    // A failing status read reopens the link and counts as an attempt.
    VirtualOrvel::setStatus(0);
    // Trace: 1 scan at the start plus 3 reopenings after the failed reads makes 4 scans. The 3
    // failed reads plus the reads before and after the set make 5 GetStatus requests.
    VirtualOrvel::addFault(fault(OrvelRequest::GetStatus, FaultKind::Fail, 3));
    VirtualOrvel::clearLog();
    QCOMPARE(device.AcquireConfigAccess(), 0);
    QCOMPARE(VirtualOrvel::count(Event::Scan), 4);
    QCOMPARE(requestsOf(OrvelRequest::GetStatus).size(), 5);

    // Release clears bit 0 again.
    QCOMPARE(device.ReleaseConfigAccess(), 0);
    QCOMPARE(VirtualOrvel::status() & 1u, 0u);
}

void TestDeviceCommands::readConfigProgressAndContent()
{
    const QByteArray record = pattern(kRecord, 12);
    storeRecord(3, record);
    USBTALIX device;
    QSignalSpy progress(&device, &USBTALIX::sendPercentExtFlashRead);
    // The set holds 16 records. Filling it with 0x5A shows that ReadConfig touches only the
    // requested slot.
    QByteArray set(16 * kRecord, '\x5A');
    VirtualOrvel::clearLog();
    QCOMPARE(device.ReadConfig(set.data(), 3), 0);
    // One record is read as 512 + 512 + 128 bytes, so progress runs 512/1152 → 44, 1024/1152 → 88,
    // then 100.
    QCOMPARE(spyValues(progress), (QList<int>{44, 88, 100}));
    // storeRecord left the record scrambled in the store, so matching the plain record shows
    // ReadConfig unscrambles what it reads.
    QCOMPARE(set.mid(3 * kRecord, kRecord), record);
    QCOMPARE(set.left(3 * kRecord), QByteArray(3 * kRecord, '\x5A'));
    QCOMPARE(set.mid(4 * kRecord), QByteArray(12 * kRecord, '\x5A'));

    QList<int> requests;
    for (const Transfer &t : VirtualOrvel::controlLog())
        requests.append(t.request);
    // The sequence is acquire (0xFF, 0xFE, 9, 7, 9), three ReadExtFlash (5), then one
    // ClearStatusBits (8) as the release; the last check confirms bit 0 ends clear.
    QCOMPARE(requests, (QList<int>{0xFF, 0xFE, 9, 7, 9, 5, 5, 5, 8}));
    const QVector<Transfer> reads = requestsOf(OrvelRequest::ReadExtFlash);
    const quint32 base = configAddress(3);
    for (int i = 0; i < 3; ++i) {
        const quint32 address = base + quint32(i) * 512;
        QCOMPARE(reads[i].value, int(address & 0xFFFF));
        QCOMPARE(reads[i].index, int(address >> 16));
        QCOMPARE(reads[i].length, i < 2 ? 512 : 128);
    }
    QCOMPARE(VirtualOrvel::status() & 1u, 0u);
}

void TestDeviceCommands::readConfigWithStuckBit0LeavesSetUnchanged()
{
    VirtualOrvel::setStatusBit0StuckClear(true);
    USBTALIX device;
    QByteArray set(16 * kRecord, '\x11');
    VirtualOrvel::clearLog();
    QCOMPARE(device.ReadConfig(set.data(), 0), -1);
    QCOMPARE(set, QByteArray(16 * kRecord, '\x11'));
    // 100 attempts, each on a freshly opened link, none reaching the record.
    QCOMPARE(VirtualOrvel::count(Event::Scan), 100);
    // Each attempt makes 11 status reads, so 100 × 11 = 1100, and the caller's set keeps its
    // contents.
    QCOMPARE(requestsOf(OrvelRequest::GetStatus).size(), 1100);
    QCOMPARE(requestsOf(OrvelRequest::ReadExtFlash).size(), 0);
}

void TestDeviceCommands::readConfigAttempts_data()
{
    QTest::addColumn<int>("failedAttempts");
    QTest::addColumn<int>("expected");
    // ReadConfig makes up to 100 attempts. With 99 failed releases the 100th attempt succeeds;
    // with 100 failed releases the call returns -1.
    QTest::newRow("succeeds on the 100th attempt") << 99 << 0;
    QTest::newRow("100 failed attempts") << 100 << -1;
}

void TestDeviceCommands::readConfigAttempts()
{
    QFETCH(int, failedAttempts);
    QFETCH(int, expected);
    const QByteArray record = pattern(kRecord, 21);
    storeRecord(15, record);
    USBTALIX device;
    // The release at the end of each attempt fails; the flag stays set in between.
    VirtualOrvel::addFault(fault(OrvelRequest::ClearStatusBits, FaultKind::Fail, failedAttempts));
    QByteArray set(16 * kRecord, '\0');
    const QByteArray before = set;
    VirtualOrvel::clearLog();
    QCOMPARE(device.ReadConfig(set.data(), 15), expected);
    // Each row has one release and one scan per attempt, 100 of each. On failure the set keeps its
    // original bytes although the attempts got as far as the release.
    QCOMPARE(requestsOf(OrvelRequest::ClearStatusBits).size(), 100);
    QCOMPARE(VirtualOrvel::count(Event::Scan), 100);
    if (expected == 0)
        QCOMPARE(set.mid(15 * kRecord), record);
    else
        QCOMPARE(set, before);
}

void TestDeviceCommands::writeConfigKeepsCallersSetAndStoresScrambled()
{
    USBTALIX device;
    QSignalSpy progress(&device, &USBTALIX::sendPercentExtFlashWrite);
    QByteArray set(16 * kRecord, '\0');
    // Each slot gets a different seed, so only the bytes of slot 7 can match what lands in the
    // store.
    for (int n = 0; n < 16; ++n)
        set.replace(n * kRecord, kRecord, pattern(kRecord, 40 + n));
    const QByteArray before = set;
    VirtualOrvel::clearLog();
    // The set is read as const and stays unchanged. Only record 7 is written, in five 256-byte
    // chunks: 256/1152 → 22, 512 → 44, 768 → 66, 1024 → 88, then 100.
    QCOMPARE(device.WriteConfig(set.constData(), 7), 0);
    QCOMPARE(set, before);
    QCOMPARE(spyValues(progress), (QList<int>{22, 44, 66, 88, 100}));

    QByteArray stored = VirtualOrvel::readExternal(configAddress(7), kRecord);
    // The stored bytes differ from the plain record yet decode to it, so the scrambling happens on
    // a copy of the caller's record.
    QVERIFY(stored != before.mid(7 * kRecord, kRecord));
    WordScrambler::decode(stored.data(), stored.size());
    QCOMPARE(stored, before.mid(7 * kRecord, kRecord));
    QList<int> requests;
    for (const Transfer &t : VirtualOrvel::controlLog())
        requests.append(t.request);
    // The write uses the same acquire and release framing as ReadConfig, with five WriteExtFlash
    // (6) requests between them.
    QCOMPARE(requests, (QList<int>{0xFF, 0xFE, 9, 7, 9, 6, 6, 6, 6, 6, 8}));

    // What was written reads back as it was.
    QByteArray back(16 * kRecord, '\0');
    // Reading back gives the plain record again, so the scramble on write and the unscramble on
    // read undo each other.
    QCOMPARE(device.ReadConfig(back.data(), 7), 0);
    QCOMPARE(back.mid(7 * kRecord, kRecord), before.mid(7 * kRecord, kRecord));
}

void TestDeviceCommands::writeConfigAttempts_data()
{
    QTest::addColumn<int>("failedAttempts");
    QTest::addColumn<int>("expected");
    // WriteConfig allows 5 attempts: 4 failed releases end in success, and 5 end in -1.
    QTest::newRow("succeeds on the 5th attempt") << 4 << 0;
    QTest::newRow("5 failed attempts") << 5 << -1;
}

void TestDeviceCommands::writeConfigAttempts()
{
    QFETCH(int, failedAttempts);
    QFETCH(int, expected);
    USBTALIX device;
    VirtualOrvel::addFault(fault(OrvelRequest::ClearStatusBits, FaultKind::Fail, failedAttempts));
    const QByteArray set = pattern(16 * kRecord, 8);
    VirtualOrvel::clearLog();
    QCOMPARE(device.WriteConfig(set.constData(), 0), expected);
    // Every attempt rewrites the whole record in 5 chunks and opens the link once, giving 25
    // writes and 5 scans in both rows.
    QCOMPARE(requestsOf(OrvelRequest::WriteExtFlash).size(), 5 * 5);
    QCOMPARE(VirtualOrvel::count(Event::Scan), 5);
}

void TestDeviceCommands::configIndexOutOfRangeSendsNothing()
{
    USBTALIX device;
    QByteArray set(16 * kRecord, '\0');
    VirtualOrvel::clearLog();
    // Valid indices are 0 to 15. Index 16, index -1 and a null set are refused before any USB
    // activity, so even the full log, scans and opens included, stays empty.
    QCOMPARE(device.ReadConfig(set.data(), 16), -1);
    QCOMPARE(device.ReadConfig(set.data(), -1), -1);
    QCOMPARE(device.WriteConfig(set.constData(), 16), -1);
    QCOMPARE(device.ReadConfig(nullptr, 0), -1);
    QVERIFY(VirtualOrvel::log().isEmpty());
}

QTEST_GUILESS_MAIN(TestDeviceCommands)
#include "tst_device_commands.moc"
