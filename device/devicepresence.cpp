/*
 * Tracks whether devices with the given vendor and product ids are attached, and which firmware
 * the first one runs, through a libusb context of its own and without opening any device. start()
 * picks hotplug callbacks when libusb offers them, and otherwise a periodic bus listing. Each path
 * fills its own record (m_seen, or the m_listed fields) and then calls settle(), which reduces
 * that record to a state, a serial and a count, and emits only when one of them differs. One timer
 * drives both paths on the owning thread. release() undoes the callback, the device references and
 * the context, in that order.
 */
#include "device/devicepresence.h"

#include "device/devicedatabase.h"
#include "device/orvelconstants.h"

#include <libusb.h>

#include <QDebug>

// Bridges libusb's C callback to the watcher: the user-data pointer registered in start() is the
// DevicePresence itself, and the friendship lets the callback reach noteHotplug.
struct DevicePresenceHotplug
{
    static int LIBUSB_CALL callback(libusb_context *, libusb_device *device, libusb_hotplug_event event,
                                    void *watcher)
    {
        // Every event other than an arrival is taken as a departure, since the registration asks
        // for only those two.
        static_cast<DevicePresence *>(watcher)->noteHotplug(device, event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED);
        return 0; // stay registered
    }
};

DevicePresence::DevicePresence(quint16 vendorId, quint16 productId, QObject *parent)
    : QObject(parent)
    , m_vendorId(vendorId)
    , m_productId(productId)
    , m_databaseRoot(DeviceDatabase::systemRoot())
{
    // The same timer serves both methods, and the work is chosen from m_method at each tick, so
    // start() only has to set the method before the timer runs.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_method == Method::Hotplug)
            handleEvents();
        else if (m_method == Method::Listing)
            listBus();
    });
}

DevicePresence::~DevicePresence()
{
    release();
}

DevicePresence::State DevicePresence::stateFromSerial(const QByteArray &serial)
{
    // The shape of the serial alone decides the state. A 9-character string gives Application, a
    // 10-character string ending in "b" gives Bootloader, and an empty or other string falls
    // through to Attached.
    switch (Orvel::serialForm(serial)) {
    case Orvel::SerialForm::Application: return State::Application;
    case Orvel::SerialForm::Bootloader: return State::Bootloader;
    case Orvel::SerialForm::Unknown: break;
    }
    return State::Attached;
}

QByteArray DevicePresence::databaseSerial(libusb_device *device) const
{
    // Bus and address find the device's record in the database, so the serial comes from the
    // system and not from a request to the device.
    return DeviceDatabase::serialOf(m_vendorId, m_productId, libusb_get_bus_number(device),
                                    libusb_get_device_address(device), m_databaseRoot);
}

void DevicePresence::start()
{
    // Releasing first makes a second start() drop the previous context, callback and references
    // before it makes new ones.
    release();
    if (libusb_init(&m_context) < 0 || !m_context) {
        // Without a context, m_method stays Stopped from release(), so settle() reports Absent and
        // no timer is started.
        m_context = nullptr;
        qDebug("DevicePresence: no USB library context, the device is shown as absent");
        settle();
        return;
    }
    if (libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        // With LIBUSB_HOTPLUG_ENUMERATE, noteHotplug runs for already attached devices inside the
        // registration call, so m_seen is filled before the settle() below.
        m_method = Method::Hotplug;
        // ENUMERATE reports what is attached now from inside the registration.
        const int result = libusb_hotplug_register_callback(
            m_context, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT,
            LIBUSB_HOTPLUG_ENUMERATE, m_vendorId, m_productId, LIBUSB_HOTPLUG_MATCH_ANY,
            &DevicePresenceHotplug::callback, this, &m_callback);
        m_callbackRegistered = result == LIBUSB_SUCCESS;
        if (m_callbackRegistered) {
            settle();
            m_timer.start(kHotplugIntervalMs);
            return;
        }
        // A failed registration may still have delivered enumerated arrivals, so their references
        // are dropped and listing starts from an empty m_seen.
        for (const Seen &s : std::as_const(m_seen))
            libusb_unref_device(s.device);
        m_seen.clear();
    }
    // Listing runs once right away, so the first state is settled before start() returns, and it
    // then schedules itself.
    m_method = Method::Listing;
    listBus();
}

void DevicePresence::stop()
{
    release();
}

void DevicePresence::release()
{
    // Deregistering needs the live context, so it comes before libusb_exit. Resetting the method
    // to Stopped makes any later settle() report Absent.
    m_timer.stop();
    if (m_context && m_callbackRegistered)
        libusb_hotplug_deregister_callback(m_context, m_callback);
    m_callbackRegistered = false;
    for (const Seen &s : std::as_const(m_seen))
        libusb_unref_device(s.device);
    m_seen.clear();
    if (m_context)
        libusb_exit(m_context);
    m_context = nullptr;
    m_method = Method::Stopped;
}

void DevicePresence::noteHotplug(libusb_device *device, bool arrived)
{
    // m_seen is searched by libusb_device pointer. A repeated arrival is ignored, so each kept
    // device holds exactly one reference.
    for (int i = 0; i < m_seen.size(); ++i) {
        if (m_seen[i].device != device)
            continue;
        if (arrived)
            return; // reported once already
        // A departure gives back the reference taken on arrival and removes the entry.
        libusb_unref_device(device);
        m_seen.removeAt(i);
        return;
    }
    // A departure of a device that was never recorded changes nothing.
    if (!arrived)
        return;
    // The reference keeps the libusb_device valid while it stays in m_seen. The serial is read
    // once here, on arrival, and not again at each settle.
    m_seen.append({libusb_ref_device(device), databaseSerial(device)});
}

void DevicePresence::handleEvents()
{
    // A zero timeout makes libusb handle only the events already pending, so the owning thread
    // never blocks. Hotplug callbacks, and so noteHotplug, run inside this call.
    timeval immediately{0, 0};
    libusb_handle_events_timeout_completed(m_context, &immediately, nullptr);
    settle();
}

void DevicePresence::listBus()
{
    // Without a context there is nothing to list, and the state settles from the current fields.
    if (!m_context) {
        settle();
        return;
    }
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    if (count >= 0) { // a failed listing keeps what the last one found
        int found = 0;
        for (ssize_t i = 0; i < count; ++i) {
            libusb_device_descriptor descriptor{};
            if (libusb_get_device_descriptor(list[i], &descriptor) < 0)
                continue;
            if (descriptor.idVendor != m_vendorId || descriptor.idProduct != m_productId)
                continue;
            // Only the first match in libusb's list order is located. With two matches, the count
            // is 2 and the bus and address are those of the one listed first.
            if (found++ == 0) {
                m_listedBus = libusb_get_bus_number(list[i]);
                m_listedAddress = libusb_get_device_address(list[i]);
            }
        }
        // Passing 1 unreferences every listed device. Only bus numbers and addresses outlive the
        // list.
        libusb_free_device_list(list, 1);
        m_listedAny = found > 0;
        m_listedCount = found;
    }
    // The database is read again at every listing, even after a failed one, so a changed record
    // shows up at the next tick.
    m_listedSerial = m_listedAny ? DeviceDatabase::serialOf(m_vendorId, m_productId, m_listedBus,
                                                             m_listedAddress, m_databaseRoot)
                                 : QByteArray();
    settle();
    // Restarting the timer here spaces the listings kListingIntervalMs after the end of the
    // previous one.
    m_timer.start(kListingIntervalMs);
}

void DevicePresence::settle()
{
    bool present = false;
    QByteArray serial;
    int count = 0;
    if (m_method == Method::Hotplug) {
        // The count covers every matching device, not only the one described.
        count = int(m_seen.size());
        if (!m_seen.isEmpty()) {
            // Hotplug reports arrivals in its own order: take the first in bus order.
            const Seen *first = &m_seen.first();
            for (const Seen &s : std::as_const(m_seen)) {
                // The key puts the bus in the high byte and the address in the low byte. Bus 1
                // address 5 gives 0x105, which beats bus 2 address 1 at 0x201.
                const auto key = [](libusb_device *d) {
                    return (libusb_get_bus_number(d) << 8) | libusb_get_device_address(d);
                };
                if (key(s.device) < key(first->device))
                    first = &s;
            }
            present = true;
            serial = first->serial;
        }
    } else if (m_method == Method::Listing) {
        present = m_listedAny;
        serial = m_listedSerial;
        count = m_listedCount;
    }
    const State now = present ? stateFromSerial(serial) : State::Absent;
    // Nothing is emitted unless state, serial or count changed. A second device arriving keeps the
    // state but raises the count, so it still emits.
    if (now == m_state && serial == m_serial && count == m_count)
        return;
    m_state = now;
    m_serial = serial;
    m_count = count;
    emit stateChanged(now);
}
