#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

struct libusb_context;
struct libusb_device;

// Watches the bus for the device and tells whether it is there and in which firmware,
// without ever opening it or sending it a request.
//
// Where the USB library offers hotplug callbacks they report arrivals and departures;
// their events are handled from the owning thread's event loop by a timer that asks
// the library for pending events without waiting. Elsewhere the bus is listed once a
// second. A listing runs under the transport lock, so it never falls into an opening
// search or a transfer; it takes the lock only when it is free (retrying shortly when
// it is busy) and waits for it only after several busy tries.
// The watcher keeps a USB library context of its own, so handling its events never
// touches the transport's transfers.
//
// The mode comes from the device descriptor, which the library has from enumeration:
// the bootloader enumerates with device release 1.xx (bcdDevice 0x01xx), the
// application with its own version (3.03 and later).
class DevicePresence : public QObject
{
    Q_OBJECT

public:
    enum class State { Absent, Attached, Bootloader };
    Q_ENUM(State)
    enum class Method { Stopped, Hotplug, Listing };
    Q_ENUM(Method)

    // Milliseconds between two looks for hotplug events, and between two listings.
    static constexpr int kHotplugIntervalMs = 250;
    static constexpr int kListingIntervalMs = 1000;
    static constexpr int kBusyRetryMs = 100;
    static constexpr int kBusyTriesBeforeWaiting = 3;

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

    // The mode a device descriptor's release number stands for.
    static State stateFromRelease(quint16 bcdDevice);

signals:
    void stateChanged(DevicePresence::State state);

private:
    struct Seen
    {
        libusb_device *device = nullptr; // referenced while kept here
        State state = State::Attached;
    };

    void handleEvents();
    void listBus();
    void listBusLocked();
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
    QList<Seen> m_seen;           // hotplug: the matching devices on the bus
    State m_listed = State::Absent; // listing: what the last listing found
    int m_busyTries = 0;
    QTimer m_timer;
};
