// The virtual Orvel itself: the firmware model the other suites rely on.

#include "device/usbtalix.h"
#include "device/wordscrambler.h"
#include "virtual/virtualorvel.h"

#include <QtTest>

#include <libusb.h>

namespace {

// Reads bin b of a spectrum frame as a little-endian 16-bit value from bytes 2b and 2b+1, so bytes
// 0x90, 0x01 give 400. The caller must keep 2b+1 inside the frame; the tests only ask for b below
// 512 of a 1024-byte frame.
quint16 bin(const QByteArray &spectrum, int b)
{
    return quint16(quint8(spectrum[2 * b]) | (quint8(spectrum[2 * b + 1]) << 8));
}

} // namespace

// Drives VirtualOrvel directly and through USBTALIX: the factory store, the clock-driven live
// frames, taking up a configuration, bulk endpoint sizes, injected faults and the hotplug events
// it feeds through libusb.
class TestDeviceVirtual : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void factoryStoreHoldsDefaults();
    void spectrumMovesAndExceedsFullScale();
    void dmxInputIsASlowChase();
    void dmxOutputFollowsTheConfigurationTakenUp();
    void bulkFramesHaveTheirSizes();
    void faultRulesCountAndSkip();
    void corruptFaultChangesOnlyTheAnswer();
    void hotplugReportsPlugUnplugAndReenumeration();
    void hotplugCanBeSwitchedOff();
};

// Resets before every test so that modes, faults, plug state, frozen clocks and flash written by
// one test cannot reach the next.
void TestDeviceVirtual::init()
{
    VirtualOrvel::reset();
}

void TestDeviceVirtual::factoryStoreHoldsDefaults()
{
    // Reads the 1152-byte block that starts 15 blocks past the store base and decodes it in place
    // with WordScrambler, so the checks below see plain little-endian fields.
    QByteArray record = VirtualOrvel::readExternal(Orvel::kConfigStoreBase + 15 * 1152, 1152);
    WordScrambler::decode(record.data(), record.size());
    const auto u16 = [&record](int offset) { return quint8(record[offset]) | (quint8(record[offset + 1]) << 8); };
    QCOMPARE(u16(0), 8);
    QCOMPARE(u16(2 * 511), 519);
    QCOMPARE(u16(1024 + 2), 20);      // stream 1 multiplier
    QCOMPARE(u16(1024 + 4), 1);       // stream 1 left edge
    QCOMPARE(u16(1024 + 16 + 8), 49); // stream 2 threshold
    QCOMPARE(quint8(record[1024 + 13]), quint8(255));
    // Address 0 lies outside that block and reads back as 0xFF bytes after a reset.
    QCOMPARE(VirtualOrvel::readExternal(0, 4), QByteArray(4, '\xFF'));
}

// Steps the frozen clock from 0 to 3950 ms in 50 ms steps, which gives 80 frames. Each frame must
// be 1024 bytes with no bin above 400, and some bin somewhere must pass 256. The first frame
// counts as changed because previous is still empty, so a count of 80 means every one of the 79
// later frames differs from the one before it.
void TestDeviceVirtual::spectrumMovesAndExceedsFullScale()
{
    int above = 0;
    int changed = 0;
    QByteArray previous;
    for (qint64 ms = 0; ms < 4000; ms += 50) {
        // With the clock frozen, the frame depends only on ms, so the run repeats exactly.
        VirtualOrvel::freezeLiveClock(ms);
        const QByteArray frame = VirtualOrvel::spectrumFrame();
        QCOMPARE(frame.size(), 1024);
        for (int b = 0; b < 512; ++b) {
            QVERIFY(bin(frame, b) <= 400);
            above += bin(frame, b) > 256 ? 1 : 0;
        }
        changed += previous.isEmpty() || frame != previous ? 1 : 0;
        previous = frame;
    }
    QVERIFY(above > 0);
    QCOMPARE(changed, 80);
    // The same moment gives the same frame.
    VirtualOrvel::freezeLiveClock(1234);
    QCOMPARE(VirtualOrvel::spectrumFrame(), VirtualOrvel::spectrumFrame());
}

// At 0 ms the full level 255 sits on index 0. At 4000 ms it has reached index 100 and index 0 has
// fallen below 255.
void TestDeviceVirtual::dmxInputIsASlowChase()
{
    VirtualOrvel::freezeLiveClock(0);
    const QByteArray start = VirtualOrvel::dmxInFrame();
    VirtualOrvel::freezeLiveClock(40 * 100);
    const QByteArray later = VirtualOrvel::dmxInFrame();
    QCOMPARE(quint8(start[0]), quint8(255));
    QCOMPARE(quint8(later[100]), quint8(255));
    QVERIFY(quint8(later[0]) < 255);
}

void TestDeviceVirtual::dmxOutputFollowsTheConfigurationTakenUp()
{
    VirtualOrvel::freezeLiveClock(0); // on the beat
    // Factory configuration: every output channel passes its input channel through.
    QCOMPARE(VirtualOrvel::dmxOutFrame(), VirtualOrvel::dmxInFrame());

    // Patch output channel 1 to stream 1 (the bass band) and take the set up.
    USBTALIX device;
    // Room for the 16 records of 1152 bytes that ReadConfig fills from slot 0. The first patch
    // word, bytes 0 and 1, is then set to 0, the value the patch editor lists as S1.
    QByteArray set(16 * 1152, '\0');
    QCOMPARE(device.ReadConfig(set.data(), 0), 0);
    set[0] = 0;
    set[1] = 0;
    QCOMPARE(device.WriteConfig(set.constData(), 0), 0);
    // WriteConfig alone leaves the output as it was; only UpdateConfig makes the device use the
    // new set, so the order of these calls matters.
    QVERIFY(VirtualOrvel::dmxOutFrame() == VirtualOrvel::dmxInFrame()); // not yet taken up
    QCOMPARE(device.UpdateConfig(), 0);
    const QByteArray out = VirtualOrvel::dmxOutFrame();
    QCOMPARE(quint8(out[0]), quint8(255)); // the kick drives stream 1 to its maximum
    // Only channel 1 is re-patched; the other channels still pass their input through.
    QCOMPARE(out.mid(1), VirtualOrvel::dmxInFrame().mid(1));
}

// 0x81 answers 1024 bytes and 0x82 answers 512, though 2048 were offered. 0x83 fills the 100 asked
// for, and 0x84 fails. In Bootloader mode even 0x81 fails.
void TestDeviceVirtual::bulkFramesHaveTheirSizes()
{
    USBTALIX device;
    QByteArray buffer(2048, '\0');
    QCOMPARE(device.BulkRead(buffer.data(), 2048, 0x81), 1024);
    QCOMPARE(device.BulkRead(buffer.data(), 2048, 0x82), 512);
    QCOMPARE(device.BulkRead(buffer.data(), 100, 0x83), 100);
    QVERIFY(device.BulkRead(buffer.data(), 64, 0x84) < 0);
    VirtualOrvel::setMode(VirtualOrvel::Mode::Bootloader);
    QVERIFY(device.BulkRead(buffer.data(), 1024, 0x81) < 0);
}

// With times 2 and skip 1, the first call passes, the next two return -1, and the fourth passes
// because the rule is spent. A rule that names only endpoint 0x82 fails reads there and leaves
// 0x83 alone; after clearFaults, 0x82 answers 512 again.
void TestDeviceVirtual::faultRulesCountAndSkip()
{
    USBTALIX device;
    VirtualOrvel::FaultRule rule;
    rule.request = OrvelRequest::GetDeviceOnTime;
    rule.times = 2;
    rule.skip = 1;
    VirtualOrvel::addFault(rule);
    quint16 value = 0;
    QCOMPARE(device.GetDeviceOnTime(value), 0);
    QCOMPARE(device.GetDeviceOnTime(value), -1);
    QCOMPARE(device.GetDeviceOnTime(value), -1);
    QCOMPARE(device.GetDeviceOnTime(value), 0);

    VirtualOrvel::FaultRule bulk;
    bulk.endpoint = 0x82;
    VirtualOrvel::addFault(bulk);
    QByteArray frame(512, '\0');
    QVERIFY(device.BulkRead(frame.data(), 512, 0x82) < 0);
    QCOMPARE(device.BulkRead(frame.data(), 512, 0x83), 512);
    VirtualOrvel::clearFaults();
    QCOMPARE(device.BulkRead(frame.data(), 512, 0x82), 512);
}

// A Corrupt rule XORs the byte at its offset with 0xFF. On a read, byte 10 arrives as 0x42 ^ 0xFF
// = 0xBD while flash still holds 0x42. The same rule object is then pointed at WriteExtFlash at
// offset 3: flash stores 0x10 ^ 0xFF = 0xEF there, and the caller's const buffer stays all 0x10.
void TestDeviceVirtual::corruptFaultChangesOnlyTheAnswer()
{
    const QByteArray stored(512, '\x42');
    VirtualOrvel::writeExternal(0x1000, stored);
    USBTALIX device;
    VirtualOrvel::FaultRule rule;
    rule.request = OrvelRequest::ReadExtFlash;
    rule.kind = VirtualOrvel::FaultKind::Corrupt;
    rule.times = 1;
    rule.offset = 10;
    VirtualOrvel::addFault(rule);
    QByteArray buffer(512, '\0');
    QCOMPARE(device.ReadExternalFlashFromAddress(buffer.data(), 0x1000, 512), 0);
    QCOMPARE(quint8(buffer[10]), quint8(0x42 ^ 0xFF));
    QCOMPARE(VirtualOrvel::readExternal(0x1000, 512), stored);

    // On a write the device stores a damaged byte; the caller's data stays intact.
    rule.request = OrvelRequest::WriteExtFlash;
    rule.offset = 3;
    VirtualOrvel::addFault(rule);
    const QByteArray data(256, '\x10');
    QCOMPARE(device.WriteExternalFlashToAddress(data.constData(), 0x2000, 256), 0);
    QCOMPARE(data, QByteArray(256, '\x10'));
    QByteArray expected = data;
    expected[3] = char(0x10 ^ 0xFF);
    QCOMPARE(VirtualOrvel::readExternal(0x2000, 256), expected);
}

namespace {

// Hotplug events as text: "+" arrival / "-" departure, then the device release number.
int LIBUSB_CALL recordHotplug(libusb_context *, libusb_device *device, libusb_hotplug_event event, void *events)
{
    libusb_device_descriptor d{};
    libusb_get_device_descriptor(device, &d);
    // bcdDevice is printed as four hex digits padded with zeros, so 0x0303 arriving becomes
    // "+0303". Returning 0 keeps the callback registered.
    static_cast<QStringList *>(events)->append(
        QStringLiteral("%1%2").arg(event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED ? '+' : '-').arg(d.bcdDevice, 4, 16,
                                                                                                   QLatin1Char('0')));
    return 0;
}

QStringList takeEvents(libusb_context *context, QStringList &events)
{
    // A zero timeout lets libusb handle only the events already waiting, so the call never blocks.
    // What the callback recorded is handed back and the list is cleared, so each call reports only
    // what happened since the previous one.
    timeval immediately{0, 0};
    libusb_handle_events_timeout_completed(context, &immediately, nullptr);
    const QStringList out = events;
    events.clear();
    return out;
}

} // namespace

// LIBUSB_HOTPLUG_ENUMERATE reports the Orvel already attached from inside the register call,
// before any event handling. The filter on the Orvel's vendor and product IDs keeps the other
// device's unplug and replug out of the list. RunApplication makes the device leave at once and
// come back 100 later as release 0100. The QTRY condition appends with += so that nothing taken in
// an earlier poll is lost, and it polls for up to 2000 ms. A departure and an arrival between two
// looks are both delivered, in order. After deregistering, unplugging reports nothing.
void TestDeviceVirtual::hotplugReportsPlugUnplugAndReenumeration()
{
    QVERIFY(libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG));
    libusb_context *context = nullptr;
    QCOMPARE(libusb_init(&context), 0);
    QStringList events;
    libusb_hotplug_callback_handle handle = 0;
    QCOMPARE(libusb_hotplug_register_callback(context, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT,
                                              LIBUSB_HOTPLUG_ENUMERATE, Orvel::kVendorId, Orvel::kProductId,
                                              LIBUSB_HOTPLUG_MATCH_ANY, recordHotplug, &events, &handle),
             0);
    QCOMPARE(events, QStringList{"+0303"}); // ENUMERATE: from inside the registration
    events.clear();
    QCOMPARE(takeEvents(context, events), QStringList());

    // A device of another product is not reported.
    const int other = VirtualOrvel::addDevice();
    VirtualOrvel::setUsbIds(0x1234, 0x5678, other);
    VirtualOrvel::setPlugged(false, other);
    VirtualOrvel::setPlugged(true, other);

    VirtualOrvel::setPlugged(false);
    QCOMPARE(takeEvents(context, events), QStringList{"-0303"});
    VirtualOrvel::setPlugged(true);
    QCOMPARE(takeEvents(context, events), QStringList{"+0303"});

    // Request 4 restarts the device in its bootloader: it leaves the bus, and comes back
    // as a new device once the re-enumeration delay has passed.
    VirtualOrvel::setReenumerationDelay(100);
    USBTALIX device;
    QCOMPARE(device.RunApplication(), 0);
    QCOMPARE(takeEvents(context, events), QStringList{"-0303"});
    QStringList later;
    QTRY_VERIFY_WITH_TIMEOUT(!(later += takeEvents(context, events)).isEmpty(), 2000);
    QCOMPARE(later, QStringList{"+0100"});

    // Left and back between two looks: both are reported, departure first.
    VirtualOrvel::setPlugged(false);
    VirtualOrvel::setPlugged(true);
    QCOMPARE(takeEvents(context, events), QStringList({"-0100", "+0100"}));

    libusb_hotplug_deregister_callback(context, handle);
    VirtualOrvel::setPlugged(false);
    QCOMPARE(takeEvents(context, events), QStringList());
    libusb_exit(context);
}

// With hotplug switched off, libusb reports no hotplug capability, and registering fails with
// LIBUSB_ERROR_NOT_SUPPORTED without calling the callback, even with ENUMERATE. The last reset
// shows that reset turns the capability back on.
void TestDeviceVirtual::hotplugCanBeSwitchedOff()
{
    VirtualOrvel::setHotplugSupported(false);
    QVERIFY(!libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG));
    libusb_context *context = nullptr;
    QCOMPARE(libusb_init(&context), 0);
    QStringList events;
    QCOMPARE(libusb_hotplug_register_callback(context, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED, LIBUSB_HOTPLUG_ENUMERATE,
                                              LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
                                              LIBUSB_HOTPLUG_MATCH_ANY, recordHotplug, &events, nullptr),
             int(LIBUSB_ERROR_NOT_SUPPORTED));
    QVERIFY(events.isEmpty());
    libusb_exit(context);
    VirtualOrvel::reset();
    QVERIFY(libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG));
}

QTEST_GUILESS_MAIN(TestDeviceVirtual)
#include "tst_device_virtual.moc"
