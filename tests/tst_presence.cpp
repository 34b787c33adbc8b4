// The presence watcher against the virtual Orvel: hotplug events and the listing
// fallback, the firmware mode, and that watching never talks to the device.
#include "device/devicepresence.h"
#include "device/usbtalix.h"
#include "virtual/virtualorvel.h"

#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <thread>

using State = DevicePresence::State;
using Method = DevicePresence::Method;
namespace V = VirtualOrvel;

namespace {

// Everything in the log that reaches a device: opening it or any transfer.
int deviceTraffic()
{
    int n = 0;
    for (const V::Transfer &t : V::log())
        n += t.event != V::Event::Scan ? 1 : 0;
    return n;
}

} // namespace

class TestPresence : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void followsTheBus_data();
    void followsTheBus();
    void releaseNumberTellsTheMode_data();
    void releaseNumberTellsTheMode();
    void listingNeverOverlapsTransfers();
};

void TestPresence::init()
{
    V::reset();
}

void TestPresence::cleanup()
{
    V::reset();
}

void TestPresence::followsTheBus_data()
{
    QTest::addColumn<bool>("hotplug");
    QTest::newRow("hotplug events") << true;
    QTest::newRow("listing once a second") << false;
}

// Plug, unplug, bootloader mode and a re-enumeration each show within 1.5 s, and the
// watcher neither opens the device nor sends it anything.
void TestPresence::followsTheBus()
{
    QFETCH(bool, hotplug);
    V::setHotplugSupported(hotplug);
    V::setPlugged(false);

    DevicePresence presence(Orvel::kVendorId, Orvel::kProductId);
    QSignalSpy changes(&presence, &DevicePresence::stateChanged);
    presence.start();
    QCOMPARE(presence.method(), hotplug ? Method::Hotplug : Method::Listing);
    QCOMPARE(presence.state(), State::Absent);

    V::setPlugged(true);
    QTRY_COMPARE_WITH_TIMEOUT(presence.state(), State::Attached, 1500);
    V::setPlugged(false);
    QTRY_COMPARE_WITH_TIMEOUT(presence.state(), State::Absent, 1500);
    V::setMode(V::Mode::Bootloader);
    V::setPlugged(true);
    QTRY_COMPARE_WITH_TIMEOUT(presence.state(), State::Bootloader, 1500);
    QCOMPARE(deviceTraffic(), 0);
    if (hotplug)
        QCOMPARE(V::count(V::Event::Scan), 0);
    else
        QVERIFY(V::count(V::Event::Scan) >= 3);

    // The program restarts the device into its application: it re-enumerates.
    {
        USBTALIX device;
        QCOMPARE(device.RunApplication(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(presence.state(), State::Attached, 1500);

    QList<State> seen;
    for (const QList<QVariant> &args : std::as_const(changes))
        seen << args.at(0).value<State>();
    // The re-enumeration may be seen as a departure first (hotplug) or not at all
    // (a listing between its two ends); everything before it is fixed.
    QCOMPARE(seen.mid(0, 3), QList<State>({State::Attached, State::Absent, State::Bootloader}));
    QCOMPARE(seen.last(), State::Attached);

    presence.stop();
    QCOMPARE(presence.method(), Method::Stopped);
}

void TestPresence::releaseNumberTellsTheMode_data()
{
    QTest::addColumn<int>("bcdDevice");
    QTest::addColumn<State>("state");
    QTest::newRow("bootloader 1.00") << 0x0100 << State::Bootloader;
    QTest::newRow("bootloader 1.99") << 0x0199 << State::Bootloader;
    QTest::newRow("application 3.03") << 0x0303 << State::Attached;
    QTest::newRow("application 2.00") << 0x0200 << State::Attached;
    QTest::newRow("release 0.00") << 0x0000 << State::Attached;
}

void TestPresence::releaseNumberTellsTheMode()
{
    QFETCH(int, bcdDevice);
    QFETCH(State, state);
    QCOMPARE(DevicePresence::stateFromRelease(quint16(bcdDevice)), state);
}

// With a thread keeping the transport busy, every listing still falls between two
// transfers (the virtual bus counts any call that enters while another is inside), and
// the watcher still follows the bus.
void TestPresence::listingNeverOverlapsTransfers()
{
    V::setHotplugSupported(false);
    V::setLatencyUs(3000);
    USBTALIX device;
    std::atomic<bool> stop{false};
    std::thread busy([&] {
        quint8 answer[2];
        while (!stop.load())
            device.ControlIn(OrvelRequest::ModelCode, 0, 0, answer, 2);
    });
    // Ends the busy thread on every way out, a failed comparison included.
    const auto joinBusy = qScopeGuard([&] {
        stop = true;
        if (busy.joinable())
            busy.join();
    });

    DevicePresence presence(Orvel::kVendorId, Orvel::kProductId);
    presence.start();
    // The first listing may have to wait for the busy transport.
    QTRY_COMPARE_WITH_TIMEOUT(presence.state(), State::Attached, 1500);
    V::setMode(V::Mode::Bootloader); // seen only at the next listing: the descriptor is fresh then
    V::setPlugged(false);
    V::setPlugged(true);
    QTRY_COMPARE_WITH_TIMEOUT(presence.state(), State::Bootloader, 1500);
    QTest::qWait(1200);
    stop = true;
    busy.join();

    QVERIFY(V::count(V::Event::Scan) >= 3);
    QCOMPARE(V::overlapCount(), 0);
}

QTEST_GUILESS_MAIN(TestPresence)
#include "tst_presence.moc"
