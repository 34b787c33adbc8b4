#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

struct libusb_context;
struct libusb_device;

// Watches the bus for the device and tells whether it is there and in which firmware,
// without ever opening it or sending it a request.
//
// Where the USB library offers hotplug callbacks they report arrivals and departures;
// their events are handled from the owning thread's event loop by a timer that asks
// the library for pending events without waiting. Elsewhere the bus is listed once a
// second. The watcher keeps a USB library context of its own, as every device link
// does: neither its events nor its listings (the system's list of attached devices,
// no request to any device) touch a link's context or wait for a link's transfers.
//
// Which Orvel it is and which firmware runs come only from its serial number string as
// the system's device database records it (DeviceDatabase; on Linux sysfs keeps the
// string the device reported when it enumerated): 9 characters, the application; "b"
// tenth, the bootloader. Without such a record the watcher says only that an Orvel is
// attached. With several Orvels attached it describes the first in bus order, the one a
// plain opening search takes.
class DevicePresence : public QObject
{
    Q_OBJECT

public:
    // Attached: present, firmware not known (no serial number in the device database).
    enum class State { Absent, Attached, Application, Bootloader };
    Q_ENUM(State)
    enum class Method { Stopped, Hotplug, Listing };
    Q_ENUM(Method)

    // Milliseconds between two looks for hotplug events, and between two listings.
    static constexpr int kHotplugIntervalMs = 250;
    static constexpr int kListingIntervalMs = 1000;

    DevicePresence(quint16 vendorId, quint16 productId, QObject *parent = nullptr);
    ~DevicePresence() override;

    DevicePresence(const DevicePresence &) = delete;
    DevicePresence &operator=(const DevicePresence &) = delete;

    // Starts watching (hotplug where the library has it, else listing) and settles the
    // first state before it returns. Starting again restarts.
    void start();
    void stop();

    State state() const { return m_state; }
    Method method() const { return m_method; }
    // The serial number string the device database records for the Orvel described
    // (with the bootloader's "b"); empty when absent or not recorded.
    QByteArray serial() const { return m_serial; }
    // How many devices with the Orvel's ids are on the bus (none opened to tell).
    int count() const { return m_count; }

    // Where the system's device database lives (DeviceDatabase::systemRoot() unless
    // set); read at every arrival and listing from then on.
    void setDatabaseRoot(const QString &root) { m_databaseRoot = root; }

    // The state a serial number string stands for, for an attached device.
    static State stateFromSerial(const QByteArray &serial);

signals:
    // The state, the serial number or the count changed.
    void stateChanged(DevicePresence::State state);

private:
    struct Seen
    {
        libusb_device *device = nullptr; // referenced while kept here
        QByteArray serial;               // from the device database; may be empty
    };

    QByteArray databaseSerial(libusb_device *device) const;

    void handleEvents();
    void listBus();
    void settle();
    void release();

    friend struct DevicePresenceHotplug;
    void noteHotplug(libusb_device *device, bool arrived);

    quint16 m_vendorId = 0;
    quint16 m_productId = 0;
    libusb_context *m_context = nullptr;
    int m_callback = 0;
    bool m_callbackRegistered = false;
    Method m_method = Method::Stopped;
    State m_state = State::Absent;
    QByteArray m_serial;
    QString m_databaseRoot;
    QList<Seen> m_seen;   // hotplug: the matching devices on the bus, in order of arrival
    bool m_listedAny = false;  // listing: whether the last listing found an Orvel,
    int m_listedBus = 0;       // where the first one is
    int m_listedAddress = 0;
    QByteArray m_listedSerial; // and its serial number in the device database
    int m_listedCount = 0;     // how many it found
    int m_count = 0;
    QTimer m_timer;
};
