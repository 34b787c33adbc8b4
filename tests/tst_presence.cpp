// The presence watcher against the virtual Orvel: hotplug events and the listing
// fallback, the serial number and firmware mode from a stand-in device database, and that
// watching never talks to the device. Then the device listing, which does open each one.
#include "device/devicepresence.h"
#include "device/usbtalix.h"
#include "helpers/standindatabase.h"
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
    void databaseTellsSerialAndMode_data();
    void databaseTellsSerialAndMode();
    void listingNeverWaitsForTransfers();
    void deviceListing_data();
    void deviceListing();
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

// Plug, unplug, bootloader mode and a re-enumeration each show within 1.5 s, with the
// serial number the device database records, and the watcher neither opens the device
// nor sends it anything.
void TestPresence::followsTheBus()
{
    QFETCH(bool, hotplug);
    V::setHotplugSupported(hotplug);
    V::setPlugged(false);
    StandInDatabase database;
    database.sync();

    DevicePresence presence(Orvel::kVendorId, Orvel::kProductId);
    presence.setDatabaseRoot(database.root());
    QSignalSpy changes(&presence, &DevicePresence::stateChanged);
    presence.start();
    QCOMPARE(presence.method(), hotplug ? Method::Hotplug : Method::Listing);
    QCOMPARE(presence.state(), State::Absent);

    V::setPlugged(true);
    database.sync();
    QTRY_COMPARE_WITH_TIMEOUT(presence.state(), State::Application, 1500);
    QCOMPARE(presence.serial(), QByteArray("240500017"));
    V::setPlugged(false);
    database.sync();
    QTRY_COMPARE_WITH_TIMEOUT(presence.state(), State::Absent, 1500);
    QCOMPARE(presence.serial(), QByteArray());
    V::setMode(V::Mode::Bootloader);
    V::setPlugged(true);
    database.sync();
    QTRY_COMPARE_WITH_TIMEOUT(presence.state(), State::Bootloader, 1500);
    QCOMPARE(presence.serial(), QByteArray("240500017b"));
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
    database.sync();
    QTRY_COMPARE_WITH_TIMEOUT(presence.state(), State::Application, 1500);

    QList<State> seen;
    for (const QList<QVariant> &args : std::as_const(changes))
        seen << args.at(0).value<State>();
    // The re-enumeration may be seen as a departure first (hotplug) or not at all
    // (a listing between its two ends); everything before it is fixed.
    QCOMPARE(seen.mid(0, 3), QList<State>({State::Application, State::Absent, State::Bootloader}));
    QCOMPARE(seen.last(), State::Application);

    presence.stop();
    QCOMPARE(presence.method(), Method::Stopped);
}

void TestPresence::databaseTellsSerialAndMode_data()
{
    QTest::addColumn<bool>("hotplug");
    QTest::addColumn<QString>("folder");  // what the database holds besides the root hub
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<State>("state");
    QTest::addColumn<QByteArray>("shown");

    const int v = Orvel::kVendorId;
    for (const bool hotplug : {true, false}) {
        const char *how = hotplug ? "hotplug" : "listing";
        auto row = [how, hotplug](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", how, name) << hotplug;
        };
        row("application serial") << "1-2" << v << 2 << QByteArray("240500017") << State::Application
                                  << QByteArray("240500017");
        row("bootloader serial") << "1-2" << v << 2 << QByteArray("240500017b") << State::Bootloader
                                 << QByteArray("240500017b");
        row("no serial attribute") << "1-2" << v << 2 << QByteArray() << State::Attached << QByteArray();
        row("serial of another form") << "1-2" << v << 2 << QByteArray("24050001") << State::Attached
                                      << QByteArray("24050001");
        row("ten characters, no b") << "1-2" << v << 2 << QByteArray("2405000171") << State::Attached
                                    << QByteArray("2405000171");
        row("another device's ids") << "1-2" << 0x1234 << 2 << QByteArray("240500017b") << State::Attached
                                    << QByteArray();
        row("another address") << "1-3" << v << 3 << QByteArray("240500017b") << State::Attached << QByteArray();
        row("no database") << "" << v << 2 << QByteArray() << State::Attached << QByteArray();
    }
}

// Only the serial number string tells the mode: the device descriptor's release number
// (1.00 here, which the virtual Orvel reports in its bootloader) is not looked at, and
// without a database record the Orvel is only "attached".
void TestPresence::databaseTellsSerialAndMode()
{
    QFETCH(bool, hotplug);
    QFETCH(QString, folder);
    QFETCH(int, vendor);
    QFETCH(int, address);
    QFETCH(QByteArray, serial);
    QFETCH(State, state);
    QFETCH(QByteArray, shown);

    V::setHotplugSupported(hotplug);
    V::setMode(V::Mode::Bootloader); // whatever the database says wins
    StandInDatabase database;
    if (!folder.isEmpty())
        database.record(folder, quint16(vendor), Orvel::kProductId, 1, address, serial);
    DevicePresence presence(Orvel::kVendorId, Orvel::kProductId);
    presence.setDatabaseRoot(folder.isEmpty() ? database.root() + QStringLiteral("/missing") : database.root());
    presence.start();
    QCOMPARE(presence.state(), state);
    QCOMPARE(presence.serial(), shown);
    QCOMPARE(deviceTraffic(), 0);
}

// The watcher lists the bus through its own library context: a link that a thread keeps
// busy (each transfer 3 ms inside the device) never holds a listing up, and the watcher
// still follows the bus.
void TestPresence::listingNeverWaitsForTransfers()
{
    V::setHotplugSupported(false);
    V::setLatencyUs(3000);
    USBTALIX device;
    std::atomic<bool> stop{false};
    std::atomic<int> transfers{0};
    std::thread busy([&] {
        quint8 answer[2];
        while (!stop.load()) {
            device.ControlIn(OrvelRequest::ModelCode, 0, 0, answer, 2);
            ++transfers;
        }
    });
    // Ends the busy thread on every way out, a failed comparison included.
    const auto joinBusy = qScopeGuard([&] {
        stop = true;
        if (busy.joinable())
            busy.join();
    });
    QTRY_VERIFY(transfers.load() > 2);

    StandInDatabase database;
    database.sync();
    DevicePresence presence(Orvel::kVendorId, Orvel::kProductId);
    presence.setDatabaseRoot(database.root());
    presence.start();
    // The first listing has settled when start() returns, busy link or not.
    QCOMPARE(presence.state(), State::Application);
    V::setMode(V::Mode::Bootloader);
    V::setPlugged(false);
    V::setPlugged(true);
    database.sync();
    QTRY_COMPARE_WITH_TIMEOUT(presence.state(), State::Bootloader, 1500);
    QVERIFY(transfers.load() > 3);
}

void TestPresence::deviceListing_data()
{
    QTest::addColumn<int>("access");          // V::OpenAccess of the second Orvel
    QTest::addColumn<bool>("inDatabase");     // the database records its serial
    QTest::addColumn<int>("problem");         // its OpenProblem in the listing
    QTest::addColumn<QByteArray>("serial");   // and the serial the listing gives
    QTest::addColumn<int>("mode");            // AttachedOrvel::Mode
    QTest::addColumn<int>("openProblem");     // LastOpenProblem after opening only it
    QTest::addColumn<QString>("reason");

    const int denied = int(V::OpenAccess::PermissionDenied);
    const int busy = int(V::OpenAccess::Busy);
    const int boot = int(AttachedOrvel::Mode::Bootloader);
    const int unknown = int(AttachedOrvel::Mode::Unknown);
    QTest::newRow("opens: serial from the device")
        << int(V::OpenAccess::Allowed) << false << int(OpenProblem::None) << QByteArray("240500099b") << boot
        << int(OpenProblem::None) << QString();
    QTest::newRow("permission denied, serial from the database")
        << denied << true << int(OpenProblem::PermissionDenied) << QByteArray("240500099b") << boot
        << int(OpenProblem::PermissionDenied) << QStringLiteral("permission denied");
    QTest::newRow("permission denied, not in the database")
        << denied << false << int(OpenProblem::PermissionDenied) << QByteArray() << unknown
        << int(OpenProblem::PermissionDenied) << QStringLiteral("permission denied");
    QTest::newRow("busy in another program")
        << busy << true << int(OpenProblem::Busy) << QByteArray("240500099b") << boot << int(OpenProblem::Busy)
        << QStringLiteral("busy in another program");
}

// Every Orvel on the bus with bus, address, serial and mode, and whether it opens; the
// reason a search for it alone ends without a device; nothing is left open.
void TestPresence::deviceListing()
{
    QFETCH(int, access);
    QFETCH(bool, inDatabase);
    QFETCH(int, problem);
    QFETCH(QByteArray, serial);
    QFETCH(int, mode);
    QFETCH(int, openProblem);
    QFETCH(QString, reason);

    const int second = V::addDevice();
    V::setSerial("240500099", second);
    V::setMode(V::Mode::Bootloader, second);
    V::setOpenAccess(V::OpenAccess(access), second);
    const int other = V::addDevice(999); // another product on the same ids: not an Orvel
    StandInDatabase database;
    database.sync();
    if (!inDatabase)
        database.record(QStringLiteral("1-3"), Orvel::kVendorId, Orvel::kProductId, 1, 3, {});

    USBTALIX device;
    QCOMPARE(device.LastOpenProblem(), OpenProblem::None); // the first one opened
    const QList<AttachedOrvel> list = device.ListAttached(database.root());
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].serial, QByteArray("240500017"));
    QCOMPARE(int(list[0].mode), int(AttachedOrvel::Mode::Application));
    QVERIFY(list[0].canOpen());
    QCOMPARE(list[0].bus, 1);
    QCOMPARE(list[0].address, 2);
    QCOMPARE(int(list[1].problem), problem);
    QCOMPARE(list[1].serial, serial);
    QCOMPARE(int(list[1].mode), mode);
    QCOMPARE(list[1].address, 3);
    QCOMPARE(list[1].applicationSerial(), serial.isEmpty() ? QByteArray() : QByteArray("240500099"));
    QCOMPARE(openProblemText(list[1].problem), reason);
    int opened = 0;
    int closed = 0;
    for (const V::Transfer &t : V::log()) {
        opened += t.event == V::Event::Open && t.result == 0 ? 1 : 0;
        closed += t.event == V::Event::Close ? 1 : 0;
    }
    QCOMPARE(opened, closed);

    // Opening only the second one: the search tells why it ended without a device.
    QSignalSpy changed(&device, &UsbDevice::openProblemChanged);
    V::setPlugged(false, 0);
    V::setPlugged(false, other);
    QCOMPARE(device.Open(), openProblem == int(OpenProblem::None) ? 0 : -1);
    QCOMPARE(int(device.LastOpenProblem()), openProblem);
    QCOMPARE(changed.size(), openProblem == int(OpenProblem::None) ? 0 : 1);
    V::setPlugged(false, second);
    QCOMPARE(device.Open(), -1);
    QCOMPARE(device.LastOpenProblem(), OpenProblem::NotFound);
    V::setPlugged(true, other);
    QCOMPARE(device.Open(), -1);
    QCOMPARE(device.LastOpenProblem(), OpenProblem::NotAccepted);
}

QTEST_GUILESS_MAIN(TestPresence)
#include "tst_presence.moc"
