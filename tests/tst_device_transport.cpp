// The USB transport against the virtual Orvel: opening search and identity, lazy
// reopening, failures closing the link, bulk reads, serial number, the transport lock.

#include "device/usbtalix.h"
#include "virtual/virtualorvel.h"

#include <QtTest>

#include <libusb.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using VirtualOrvel::Event;
using VirtualOrvel::Transfer;

namespace {

// Picks the entries of one event kind, in order, from the virtual device's full log, which holds
// scans, opens, closes and descriptor reads as well as transfers.
QVector<Transfer> events(Event event)
{
    QVector<Transfer> out;
    for (const Transfer &t : VirtualOrvel::log()) {
        if (t.event == event)
            out.append(t);
    }
    return out;
}

// Lists the request codes of the control transfers in the order sent, so a whole sequence can be
// compared at once.
QList<int> controlRequests()
{
    QList<int> out;
    for (const Transfer &t : VirtualOrvel::controlLog())
        out.append(t.request);
    return out;
}

// The transfers of one thread body, run on several threads at once.
void runThreads(int count, const std::function<void(int)> &body)
{
    // Each thread calls body with its index 0..count-1. All threads are joined before returning,
    // so the checks that follow see every transfer finished.
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back(body, i);
    for (std::thread &t : threads)
        t.join();
}

} // namespace

class TestDeviceTransport : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void openChecksModelThenBrand();
    void noDeviceEveryControlRequestRescans();
    void bulkReadOnClosedLinkFailsWithoutScan();
    void controlRequestAfterCloseReopens();
    void wrongModelIsSkippedForTheNextDevice();
    void wrongBrandIsRefused();
    void wrongIdsAreNotOpened();
    void deviceThatStopsAnsweringIsReopenedWhenBack();
    void unpluggedDeviceFailsBulkButKeepsLinkUntilControlFails();
    void bulkReadResult_data();
    void bulkReadResult();
    void controlOutWithoutDataSendsZeroLength();
    void controlInWithoutBufferClosesLink();
    void fieldsAreTruncatedToTheirWidths();
    void serialNumber_data();
    void serialNumber();
    void serialNumberOnClosedLinkIsEmpty();
    void threadsNeverOverlapTransfers();
    void overlapDetectorSeesUnlockedTransfers();
};

void TestDeviceTransport::init()
{
    VirtualOrvel::reset();
}

void TestDeviceTransport::openChecksModelThenBrand()
{
    USBTALIX device;
    VirtualOrvel::clearLog();
    // Open prints the device's brand in hex and APP_BRAND_ID. ignoreMessage fails the test if
    // either line is missing.
    QTest::ignoreMessage(QtDebugMsg, "\nbrandid: 0");
    QTest::ignoreMessage(QtDebugMsg, "\nAPP_BRAND_ID: 0");
    QCOMPARE(device.Open(), 0);

    const QVector<Transfer> all = VirtualOrvel::log();
    // The held link is dropped first, then one scan, one open, the two identity requests.
    QCOMPARE(all.size(), 5);
    QCOMPARE(all[0].event, Event::Close);
    QCOMPARE(all[1].event, Event::Scan);
    QCOMPARE(all[2].event, Event::Open);
    // Both identity requests are 2-byte IN transfers with value and index 0 that got all 2 bytes
    // back. 0xFF, answered with the model (731 on the reset device), comes before 0xFE, the brand.
    for (int i : {3, 4}) {
        QCOMPARE(all[i].event, Event::Control);
        QVERIFY(all[i].in);
        QCOMPARE(all[i].value, 0);
        QCOMPARE(all[i].index, 0);
        QCOMPARE(all[i].length, 2);
        QCOMPARE(all[i].result, 2);
    }
    QCOMPARE(all[3].request, 0xFF);
    QCOMPARE(all[4].request, 0xFE);
}

void TestDeviceTransport::noDeviceEveryControlRequestRescans()
{
    VirtualOrvel::setPlugged(false);
    USBTALIX device;
    QCOMPARE(VirtualOrvel::count(Event::Scan), 1); // the constructor's open
    VirtualOrvel::clearLog();

    unsigned char answer[4] = {};
    // With no device, each control request starts its own scan, finds nothing and returns -1
    // without a transfer: three calls make three scans. GetStatus leaves status untouched.
    QCOMPARE(device.ControlIn(0xFF, 0, 0, answer, 2), -1);
    QCOMPARE(device.ControlOut(OrvelRequest::UpdateConfig, 0, 0, nullptr, 0), -1);
    quint32 status = 0x55;
    QCOMPARE(device.GetStatus(status), -1);
    QCOMPARE(status, 0x55u);

    QCOMPARE(VirtualOrvel::count(Event::Scan), 3);
    QCOMPARE(VirtualOrvel::controlLog().size(), 0);
    // Open reports -1 when the search finds nothing.
    QCOMPARE(device.Open(), -1);
}

void TestDeviceTransport::bulkReadOnClosedLinkFailsWithoutScan()
{
    USBTALIX device;
    device.Close();
    VirtualOrvel::clearLog();
    unsigned char frame[1024];
    // Bulk reads never reopen the link. On a closed link they return -1 at once, as they do with a
    // null buffer, and nothing is logged.
    QCOMPARE(device.BulkRead(frame, sizeof frame, 0x81), -1);
    QCOMPARE(device.BulkRead(nullptr, 512, 0x82), -1);
    QVERIFY(VirtualOrvel::log().isEmpty());
}

void TestDeviceTransport::controlRequestAfterCloseReopens()
{
    USBTALIX device;
    device.Close();
    QCOMPARE(VirtualOrvel::log().last().event, Event::Close);
    VirtualOrvel::clearLog();

    quint16 onTime = 0;
    // The first control request after Close scans once, repeats the identity check (0xFF, 0xFE),
    // then sends its own request. 1000 is the reset device's on-time.
    QCOMPARE(device.GetDeviceOnTime(onTime), 0);
    QCOMPARE(onTime, quint16(1000));
    QCOMPARE(VirtualOrvel::count(Event::Scan), 1);
    QCOMPARE(controlRequests(), (QList<int>{0xFF, 0xFE, OrvelRequest::GetDeviceOnTime}));

    // The link stays open: the next request needs no scan.
    VirtualOrvel::clearLog();
    unsigned char frame[512];
    // On the reopened link, endpoint 0x83 delivers a full 512-byte frame.
    QCOMPARE(device.BulkRead(frame, sizeof frame, 0x83), 512);
    QCOMPARE(device.GetDeviceOnTime(onTime), 0);
    QCOMPARE(VirtualOrvel::count(Event::Scan), 0);
}

void TestDeviceTransport::wrongModelIsSkippedForTheNextDevice()
{
    // Device 0 reports model 730, which is refused. A second device with the reset identity is
    // added for the search to reach.
    VirtualOrvel::setIdentity(730, 0, 0);
    const int second = VirtualOrvel::addDevice();
    VirtualOrvel::setDeviceOnTime(4321, second);
    VirtualOrvel::clearLog();

    USBTALIX device;
    const QVector<Transfer> opens = events(Event::Open);
    QCOMPARE(opens.size(), 2);
    QCOMPARE(opens[0].device, 0);
    QCOMPARE(opens[1].device, second);
    // The first device answered the model request only and was closed again.
    const QVector<Transfer> closes = events(Event::Close);
    QCOMPARE(closes.size(), 1);
    QCOMPARE(closes[0].device, 0);
    const QVector<Transfer> requests = VirtualOrvel::controlLog();
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests[0].device, 0);
    QCOMPARE(requests[0].request, 0xFF);
    QCOMPARE(requests[1].device, second);
    QCOMPARE(requests[2].device, second);

    quint16 onTime = 0;
    // Later requests go to the second device, whose on-time 4321 sets it apart from device 0.
    QCOMPARE(device.GetDeviceOnTime(onTime), 0);
    QCOMPARE(onTime, quint16(4321));
}

void TestDeviceTransport::wrongBrandIsRefused()
{
    // Brand 0x2A differs from APP_BRAND_ID 0, so both identity requests are sent and the device is
    // closed again.
    VirtualOrvel::setIdentity(731, 0x2A);
    QTest::ignoreMessage(QtDebugMsg, "\nbrandid: 2a");
    QTest::ignoreMessage(QtDebugMsg, "\nAPP_BRAND_ID: 0");
    USBTALIX device;
    QCOMPARE(controlRequests(), (QList<int>{0xFF, 0xFE}));
    QCOMPARE(events(Event::Close).size(), 1);

    VirtualOrvel::clearLog();
    QTest::ignoreMessage(QtDebugMsg, "\nbrandid: 2a");
    QTest::ignoreMessage(QtDebugMsg, "\nAPP_BRAND_ID: 0");
    // The next control request repeats the whole search and check, fails again, and its own
    // GetStatus is never sent.
    quint32 status = 0;
    QCOMPARE(device.GetStatus(status), -1);
    QCOMPARE(controlRequests(), (QList<int>{0xFF, 0xFE}));
}

void TestDeviceTransport::wrongIdsAreNotOpened()
{
    // A device with other vendor and product ids is seen by the scan but never opened.
    VirtualOrvel::setUsbIds(0x16C0, 0x05DC);
    VirtualOrvel::clearLog();
    USBTALIX device;
    QCOMPARE(VirtualOrvel::count(Event::Scan), 1);
    QCOMPARE(VirtualOrvel::count(Event::Open), 0);
}

void TestDeviceTransport::deviceThatStopsAnsweringIsReopenedWhenBack()
{
    USBTALIX device;
    // With answering off, control transfers time out, and the timed-out GetStatus closes the link
    // at once.
    VirtualOrvel::setAnswering(false);
    VirtualOrvel::clearLog();

    quint32 status = 0;
    QCOMPARE(device.GetStatus(status), -1);
    QVector<Transfer> all = VirtualOrvel::log();
    QCOMPARE(all.size(), 2);
    QCOMPARE(all[0].event, Event::Control);
    QCOMPARE(all[0].result, int(LIBUSB_ERROR_TIMEOUT));
    QCOMPARE(all[1].event, Event::Close);

    // Still silent: the next request searches again and the identity check times out.
    VirtualOrvel::clearLog();
    // The search finds the device but its model request times out, so the brand request is not
    // sent.
    QCOMPARE(device.GetStatus(status), -1);
    QCOMPARE(VirtualOrvel::count(Event::Scan), 1);
    QCOMPARE(controlRequests(), QList<int>{0xFF});

    // Once it answers again, one call reopens the link in full and then returns the status 0x81.
    VirtualOrvel::setAnswering(true);
    VirtualOrvel::setStatus(0x81);
    VirtualOrvel::clearLog();
    QCOMPARE(device.GetStatus(status), 0);
    QCOMPARE(status, 0x81u);
    QCOMPARE(VirtualOrvel::count(Event::Scan), 1);
    QCOMPARE(controlRequests(), (QList<int>{0xFF, 0xFE, OrvelRequest::GetStatus}));
}

void TestDeviceTransport::unpluggedDeviceFailsBulkButKeepsLinkUntilControlFails()
{
    USBTALIX device;
    // A failed bulk read leaves the link in place. Only a failed control transfer closes it, after
    // which bulk reads return -1 without reaching the device.
    VirtualOrvel::setPlugged(false);
    VirtualOrvel::clearLog();
    unsigned char frame[512];
    QVERIFY(device.BulkRead(frame, sizeof frame, 0x82) < 0);
    QCOMPARE(VirtualOrvel::count(Event::Close), 0);

    unsigned char answer[2];
    QCOMPARE(device.ControlIn(0xFF, 0, 0, answer, 2), -1);
    QCOMPARE(VirtualOrvel::count(Event::Close), 1);
    QCOMPARE(device.BulkRead(frame, sizeof frame, 0x82), -1);

    VirtualOrvel::setPlugged(true);
    // A control request reopens the link on its own. The device answers 0xFF with model 731, and
    // bulk reads work again.
    QCOMPARE(device.ControlIn(0xFF, 0, 0, answer, 2), 2);
    QCOMPARE(answer[0] | (answer[1] << 8), 731);
    QCOMPARE(device.BulkRead(frame, sizeof frame, 0x82), 512);
}

// A time-out that moved bytes is a short read; other failures stay negative. None of
// them closes the link.
void TestDeviceTransport::bulkReadResult_data()
{
    using K = VirtualOrvel::FaultKind;
    QTest::addColumn<int>("kind"); // -1: no fault
    QTest::addColumn<int>("afterBytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("delivered");
    // Each row gives the fault, the bytes moved before it, the value BulkRead must return and how
    // many buffer bytes must change.
    QTest::newRow("whole frame") << -1 << 0 << 512 << 512;
    QTest::newRow("time-out after 100 bytes") << int(K::TimeoutAfter) << 100 << 100 << 100;
    QTest::newRow("time-out after 1 byte") << int(K::TimeoutAfter) << 1 << 1 << 1;
    // With no bytes moved, the time-out comes back as LIBUSB_ERROR_TIMEOUT.
    QTest::newRow("time-out before any byte") << int(K::TimeoutAfter) << 0 << int(LIBUSB_ERROR_TIMEOUT) << 0;
    QTest::newRow("time-out") << int(K::Timeout) << 0 << int(LIBUSB_ERROR_TIMEOUT) << 0;
    QTest::newRow("I/O error") << int(K::Fail) << 0 << int(LIBUSB_ERROR_IO) << 0;
}

void TestDeviceTransport::bulkReadResult()
{
    QFETCH(int, kind);
    QFETCH(int, afterBytes);
    QFETCH(int, result);
    QFETCH(int, delivered);
    VirtualOrvel::freezeLiveClock(2500);
    USBTALIX device;
    QCOMPARE(device.Open(), 0);
    if (kind >= 0) {
        VirtualOrvel::FaultRule rule;
        rule.endpoint = 0x83;
        rule.kind = VirtualOrvel::FaultKind(kind);
        rule.afterBytes = afterBytes;
        rule.times = 1;
        VirtualOrvel::addFault(rule);
    }
    VirtualOrvel::clearLog();
    // The 0xEE fill shows that bytes past the delivered count stay untouched, so BulkRead copies
    // no more than the device sent.
    QByteArray frame(512, char(0xEE));
    QCOMPARE(device.BulkRead(frame.data(), frame.size(), 0x83), result);
    const QByteArray sent = VirtualOrvel::dmxInFrame();
    QCOMPARE(frame.left(delivered), sent.left(delivered));
    QCOMPARE(frame.mid(delivered), QByteArray(512 - delivered, char(0xEE)));

    // The next read is whole again, and no row closed the link.
    QCOMPARE(device.BulkRead(frame.data(), frame.size(), 0x83), 512);
    QCOMPARE(VirtualOrvel::count(Event::Close), 0);
    VirtualOrvel::freezeLiveClock(-1);
}

void TestDeviceTransport::controlOutWithoutDataSendsZeroLength()
{
    USBTALIX device;
    VirtualOrvel::clearLog();
    // With length 0, ControlOut sends a zero-length OUT request whether the buffer is null or not.
    // Both requests reach the device, which counts two updates.
    QCOMPARE(device.ControlOut(OrvelRequest::UpdateConfig, 0, 0, nullptr, 0), 0);
    const unsigned char unused[4] = {1, 2, 3, 4};
    QCOMPARE(device.ControlOut(OrvelRequest::UpdateConfig, 0, 0, unused, 0), 0);
    const QVector<Transfer> requests = VirtualOrvel::controlLog();
    QCOMPARE(requests.size(), 2);
    for (const Transfer &t : requests) {
        QVERIFY(!t.in);
        QCOMPARE(t.request, int(OrvelRequest::UpdateConfig));
        QCOMPARE(t.length, 0);
        QCOMPARE(t.result, 0);
    }
    QCOMPARE(VirtualOrvel::updateConfigCount(), 2);
}

void TestDeviceTransport::controlInWithoutBufferClosesLink()
{
    USBTALIX device;
    VirtualOrvel::clearLog();
    // A null buffer or zero length returns -1 without sending the request and closes the link. The
    // second call first reopened the link through a scan and the identity check, then closed it
    // again, giving two closes.
    QCOMPARE(device.ControlIn(OrvelRequest::GetStatus, 0, 0, nullptr, 4), -1);
    unsigned char answer[4];
    QCOMPARE(device.ControlIn(OrvelRequest::GetStatus, 0, 0, answer, 0), -1);
    QCOMPARE(VirtualOrvel::controlLog().size(), 2); // the reopening's identity requests
    QCOMPARE(VirtualOrvel::count(Event::Close), 2);
}

void TestDeviceTransport::fieldsAreTruncatedToTheirWidths()
{
    USBTALIX device;
    VirtualOrvel::clearLog();
    unsigned char answer[4];
    // The request code is cut to 8 bits (0x109 → 9), and value and index to 16 bits (0x3FFFF →
    // 0xFFFF, 0x10002 → 2). Request 9 is the 4-byte status read, so the call returns 4.
    QCOMPARE(device.ControlIn(0x109, 0x3FFFF, 0x10002, answer, 4), 4);
    const Transfer t = VirtualOrvel::controlLog().constLast();
    QCOMPARE(t.request, 9);
    QCOMPARE(t.value, 0xFFFF);
    QCOMPARE(t.index, 2);
}

void TestDeviceTransport::serialNumber_data()
{
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<bool>("bootloader");
    QTest::addColumn<QByteArray>("expected");
    // In bootloader mode the serial gains a "b" suffix. 126 characters is the most a string
    // descriptor holds: 2 header bytes plus 126 UTF-16 units make 254, within its one-byte length.
    QTest::newRow("application") << QByteArray("240500017") << false << QByteArray("240500017");
    QTest::newRow("bootloader") << QByteArray("240500017") << true << QByteArray("240500017b");
    QTest::newRow("ABC") << QByteArray("ABC") << false << QByteArray("ABC");
    QTest::newRow("longest") << QByteArray(126, 'x') << false << QByteArray(126, 'x');
}

void TestDeviceTransport::serialNumber()
{
    QFETCH(QByteArray, serial);
    QFETCH(bool, bootloader);
    QFETCH(QByteArray, expected);
    VirtualOrvel::setSerial(serial);
    VirtualOrvel::setMode(bootloader ? VirtualOrvel::Mode::Bootloader : VirtualOrvel::Mode::Application);
    USBTALIX device;
    VirtualOrvel::clearLog();
    QCOMPARE(device.SerialNumber(), expected);
    const QVector<Transfer> descriptors = events(Event::Descriptor);
    QCOMPARE(descriptors.size(), 1);
    // One GET_DESCRIPTOR request: value 0x0303 has descriptor type 3 (string) in the high byte and
    // index 3 in the low byte, read into a 256-byte buffer.
    QCOMPARE(descriptors[0].request, 3);
    QCOMPARE(descriptors[0].value, 0x0303);
    QCOMPARE(descriptors[0].index, 0); // language id 0
    QCOMPARE(descriptors[0].length, 256);
}

void TestDeviceTransport::serialNumberOnClosedLinkIsEmpty()
{
    USBTALIX device;
    device.Close();
    VirtualOrvel::clearLog();
    // Unlike control requests, SerialNumber does not reopen a closed link.
    QVERIFY(device.SerialNumber().isEmpty());
    QVERIFY(VirtualOrvel::log().isEmpty());

    // A failed descriptor read gives an empty string and leaves the link open.
    QCOMPARE(device.Open(), 0);
    // The fault hits only the next descriptor read, so the second call returns the reset serial
    // unchanged.
    VirtualOrvel::addFault({LIBUSB_REQUEST_GET_DESCRIPTOR, 0, VirtualOrvel::FaultKind::Fail, 1});
    VirtualOrvel::clearLog();
    QVERIFY(device.SerialNumber().isEmpty());
    QCOMPARE(VirtualOrvel::count(Event::Close), 0);
    QCOMPARE(device.SerialNumber(), QByteArray("240500017"));
}

void TestDeviceTransport::threadsNeverOverlapTransfers()
{
    // The threads that share one link take turns through its transport lock: a
    // poller-like thread, command threads and threads that keep closing and reopening
    // the link run at once.
    VirtualOrvel::setLatencyUs(30);
    // Logging is off during the run and turned back on before the check; the added latency
    // lengthens each transfer so unlocked overlaps would be caught.
    VirtualOrvel::setLogging(false);
    USBTALIX device;
    std::atomic<int> failures{0};
    // Over 60 passes, thread 0 polls (one control and three bulk reads) and thread 1 reads
    // external flash in chunks. Thread 2 reads internal flash and closes the link every fifth
    // pass, and thread 3 reads status and reopens every seventh pass.
    runThreads(4, [&](int id) {
        unsigned char buffer[1152];
        for (int i = 0; i < 60; ++i) {
            switch (id) {
            case 0: // the live poller's cycle
                device.ControlIn(0xFF, 0, 0, buffer, 2);
                device.BulkRead(buffer, 1024, 0x81);
                device.BulkRead(buffer, 512, 0x82);
                device.BulkRead(buffer, 512, 0x83);
                break;
            case 1:
                if (device.ReadExternalFlashFromAddress(buffer, 0x1000, 1152) != 0)
                    ++failures;
                break;
            case 2:
                if (i % 5 == 0)
                    device.Close();
                else if (device.ReadFlash(buffer, 0x08000000, 1024) != 0)
                    ++failures;
                break;
            default: {
                quint32 status = 0;
                if (i % 7 == 0)
                    device.Open();
                else if (device.GetStatus(status) != 0)
                    ++failures;
                break;
            }
            }
        }
    });
    VirtualOrvel::setLogging(true);
    // overlapCount stays 0 only if no two transfers were ever in flight at once.
    QCOMPARE(VirtualOrvel::overlapCount(), 0);
    // Close and Open may pull the link away from another thread's command between its
    // transfers, but the single-transfer operations recover.
    QVERIFY(failures.load() < 60);
}

void TestDeviceTransport::overlapDetectorSeesUnlockedTransfers()
{
    // The detector itself: transfers issued past the transport lock do overlap.
    VirtualOrvel::setLatencyUs(2000);
    // This test goes straight to libusb with no USBTALIX, so no transport lock is involved.
    libusb_context *context = nullptr;
    QCOMPARE(libusb_init(&context), 0);
    libusb_device **list = nullptr;
    // The virtual bus lists exactly one device.
    QCOMPARE(libusb_get_device_list(context, &list), ssize_t(1));
    libusb_device_handle *handle = nullptr;
    QCOMPARE(libusb_open(list[0], &handle), 0);
    // The list can be freed with unref once the handle is open, because libusb_open keeps its own
    // reference to the device.
    libusb_free_device_list(list, 1);
    runThreads(3, [handle](int) {
        unsigned char answer[2];
        // 0xC0 is a vendor IN request to the device. Three threads each send three of these with
        // no lock, each held for the configured latency, giving the detector overlapping transfers
        // to see.
        for (int i = 0; i < 3; ++i)
            libusb_control_transfer(handle, 0xC0, 0xFF, 0, 0, answer, 2, 2000);
    });
    libusb_close(handle);
    libusb_exit(context);
    // This shows the detector can report overlaps, which is what makes the 0 in
    // threadsNeverOverlapTransfers meaningful.
    QVERIFY(VirtualOrvel::overlapCount() > 0);
}

QTEST_GUILESS_MAIN(TestDeviceTransport)
#include "tst_device_transport.moc"
