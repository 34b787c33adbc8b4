// The libusb-1.0 functions the program calls, answered by the virtual Orvel. The
// opaque libusb types are this file's own structures.

#include "virtual/virtualbus.h"

#include <libusb.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

using namespace VirtualOrvel;

// Contexts carry no state of their own. They only tell hotplug registrations apart, since
// libusb_exit and event handling select registrations by this pointer.
struct libusb_context
{
    int unused = 0;
};

// A device object names a bus position and the generation it saw there, and stops reaching the
// device once that generation is renewed. references starts at 1 for its first owner, the device
// list or a registration's seen. The object is deleted when a decrement brings it to 0.
struct libusb_device
{
    int position = -1;
    quint64 generation = 0;
    int references = 1;
    libusb_device_descriptor descriptor{};
};

// Handles copy position and generation from the device object they were opened from. A mode switch
// or unplug therefore makes them unreachable for good, even after the device returns.
struct libusb_device_handle
{
    int position = -1;
    quint64 generation = 0;
};

namespace {

void pause(int us)
{
    if (us > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(us));
}

// The device a handle still reaches, or null when it left the bus (bus mutex held).
Device *reachable(Bus &b, const libusb_device_handle *h)
{
    if (!h || h->position < 0 || h->position >= int(b.devices.size()))
        return nullptr;
    Device &d = b.devices[std::size_t(h->position)];
    // A generation mismatch means the device left since the handle was made. Being off the bus
    // covers unplugging and the re-enumeration window.
    if (d.generation != h->generation || !b.onBus(d))
        return nullptr;
    return &d;
}

void logEvent(Bus &b, Event event, int position, int result)
{
    Transfer t;
    t.event = event;
    t.device = position;
    t.result = result;
    b.record(t);
}

// A device object of the list for the device at bus position `position` (bus mutex held).
libusb_device *newDevice(int position, const Device &d)
{
    auto *dev = new libusb_device;
    dev->position = position;
    dev->generation = d.generation;
    // The descriptor is filled once at creation, so an object keeps the release number of the mode
    // it was created in. After a switch, only a fresh object from a new list shows the new one.
    dev->descriptor.bLength = LIBUSB_DT_DEVICE_SIZE;
    dev->descriptor.bDescriptorType = LIBUSB_DT_DEVICE;
    dev->descriptor.bcdUSB = 0x0200;
    dev->descriptor.bMaxPacketSize0 = 64;
    dev->descriptor.idVendor = d.vendorId;
    dev->descriptor.idProduct = d.productId;
    // The release number tells the firmware that enumerated: the application reports its
    // version 3.03, the bootloader 1.00.
    dev->descriptor.bcdDevice = d.mode == Mode::Bootloader ? 0x0100 : 0x0303;
    // String indexes 1 to 3 are the ones stringDescriptor answers.
    dev->descriptor.iManufacturer = 1;
    dev->descriptor.iProduct = 2;
    dev->descriptor.iSerialNumber = 3;
    dev->descriptor.bNumConfigurations = 1;
    return dev;
}

bool hotplugMatches(const HotplugRegistration &r, const libusb_device *dev)
{
    // LIBUSB_HOTPLUG_MATCH_ANY in either field matches every value. Matching reads the object's
    // descriptor, not the live device.
    return (r.vendorId == LIBUSB_HOTPLUG_MATCH_ANY || r.vendorId == dev->descriptor.idVendor)
           && (r.productId == LIBUSB_HOTPLUG_MATCH_ANY || r.productId == dev->descriptor.idProduct);
}

// A callback to run once the bus mutex is released. Everything it needs is copied out of the
// registration, and device holds a reference of its own.
struct HotplugCall
{
    libusb_hotplug_callback_fn callback = nullptr;
    libusb_context *context = nullptr;
    libusb_device *device = nullptr; // one reference held for the call
    libusb_hotplug_event event = LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED;
    void *userData = nullptr;
    int handle = 0;
};

// Compares registration r's view of the bus with the bus as it is now and queues the
// calls for what left and what arrived since (bus mutex held). Departures come first,
// so a device that re-enumerated is reported as leaving, then arriving.
void collectHotplugCalls(Bus &b, HotplugRegistration &r, std::vector<HotplugCall> &calls)
{
    // For an unwanted departure, the last reference (the one seen held) is dropped at once. An
    // unwanted arrival needs nothing, since seen still holds it. A wanted arrival gets a second
    // reference for the call.
    const auto queue = [&](libusb_device *dev, libusb_hotplug_event event) {
        if (!(r.events & event)) {
            if (event == LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT && --dev->references == 0)
                delete dev;
            return;
        }
        if (event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED)
            ++dev->references; // the call's own reference; `seen` keeps the other
        calls.push_back({reinterpret_cast<libusb_hotplug_callback_fn>(r.callback),
                         static_cast<libusb_context *>(r.context), dev, event, r.userData, r.handle});
    };
    std::vector<void *> still;
    for (void *p : r.seen) {
        auto *dev = static_cast<libusb_device *>(p);
        // A seen object is still present only when its position exists, the generation there is
        // unchanged and the device is on the bus. After a mode switch the generation differs, so
        // the old object is reported as leaving even once the device is back.
        const bool present = dev->position < int(b.devices.size())
                             && b.devices[std::size_t(dev->position)].generation == dev->generation
                             && b.onBus(b.devices[std::size_t(dev->position)]);
        if (present)
            still.push_back(dev);
        else
            queue(dev, LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT); // `seen`'s reference goes with the call
    }
    // seen now holds only present objects; the departed ones' references either travel with their
    // calls or were dropped above.
    r.seen = still;
    for (int i = 0; i < int(b.devices.size()); ++i) {
        const Device &d = b.devices[std::size_t(i)];
        if (!b.onBus(d))
            continue;
        // Known means seen already holds an object for this position and generation, so nothing is
        // reported for it.
        bool known = false;
        for (void *p : r.seen) {
            const auto *dev = static_cast<const libusb_device *>(p);
            known = known || (dev->position == i && dev->generation == d.generation);
        }
        if (known)
            continue;
        // A fresh object is made for each unknown position and discarded when it fails the filter.
        // A non-matching device is therefore tested again on every pass.
        libusb_device *dev = newDevice(i, d);
        if (!hotplugMatches(r, dev)) {
            delete dev;
            continue;
        }
        r.seen.push_back(dev);
        queue(dev, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED);
    }
}

// Runs queued hotplug calls without the bus mutex (a callback may call back into the
// library); a callback that returns non-zero is deregistered.
void runHotplugCalls(const std::vector<HotplugCall> &calls)
{
    // Each call's reference is dropped right after its callback, so an object that left the bus is
    // freed here.
    for (const HotplugCall &call : calls) {
        const int finished = call.callback(call.context, call.device, call.event, call.userData);
        libusb_unref_device(call.device);
        if (finished)
            libusb_hotplug_deregister_callback(call.context, call.handle);
    }
}

// Runs a transfer inside the device: overlap check, latency, fault rules, firmware.
// `answer` is called with the bus mutex held and the data stage to use, and returns
// bytes moved or an error. `moved`, when given, receives the bytes that reached the
// caller's buffer before a time-out.
template<typename Answer>
int transfer(libusb_device_handle *h, Transfer entry, int request, int endpoint, unsigned char *data, int length,
             Answer &&answer, int *moved = nullptr)
{
    Bus &b = bus();
    // InsideDevice spans the whole call, latency and time-out pauses included, so overlap
    // detection sees all of it.
    InsideDevice inside;
    int latency = 0;
    int timeoutDelay = 0;
    {
        std::lock_guard<std::mutex> lock(b.mutex);
        // The settings are read under the mutex, but the latency pause runs without it, so other
        // threads reach the bus while this transfer waits.
        latency = b.latencyUs;
        timeoutDelay = b.timeoutDelayMs;
    }
    pause(latency);

    std::unique_lock<std::mutex> lock(b.mutex);
    // Logged against the handle's position even when the device is no longer reachable.
    entry.device = h ? h->position : -1;
    Device *d = reachable(b, h);
    int result = 0;
    bool timedOut = false;
    if (!d) {
        result = LIBUSB_ERROR_NO_DEVICE;
    } else if (!d->answering) {
        timedOut = true;
    } else {
        // One fault rule decides per transfer. Control transfers pass endpoint 0 and bulk
        // transfers pass request -1.
        const FaultDecision fault = matchFault(b, h->position, request, endpoint);
        if (fault.active && fault.rule.kind == FaultKind::Unplug) {
            // The generation is renewed only when the device was still plugged, which kills every
            // handle and device object that points to it.
            if (d->plugged)
                d->generation = freshGeneration();
            d->plugged = false;
            result = LIBUSB_ERROR_NO_DEVICE;
        } else if (fault.active && fault.rule.kind == FaultKind::Fail) {
            result = LIBUSB_ERROR_IO;
        } else if (fault.active && fault.rule.kind == FaultKind::Timeout) {
            timedOut = true;
        } else if (fault.active && fault.rule.kind == FaultKind::TimeoutAfter) {
            // The device starts answering and stops: only the first bytes arrive.
            if (moved && entry.in && data && length > 0) {
                std::vector<unsigned char> answered(std::size_t(length), 0);
                // The firmware answers into a zeroed scratch buffer. The copy is bounded by
                // afterBytes and length, and an error from the answer counts as 0. Example: length
                // 512, afterBytes 100 and an answer of 512 give 100 bytes moved and
                // LIBUSB_ERROR_TIMEOUT. Control transfers pass no moved pointer and so move
                // nothing.
                const int n = qBound(0, qMin(answer(b, *d, answered.data()), fault.rule.afterBytes), length);
                std::memcpy(data, answered.data(), std::size_t(n));
                *moved = n;
            }
            timedOut = true;
        } else if (fault.active && fault.rule.kind == FaultKind::Short && !entry.in) {
            // A short OUT transfer never reaches the firmware: length 256 with shortBy 56 reports
            // 200 and leaves the device unchanged.
            result = qMax(0, length - fault.rule.shortBy);
        } else if (fault.active && fault.rule.kind == FaultKind::Corrupt && !entry.in && length > 0 && data) {
            // The device receives a damaged copy; the caller's data stays as it was.
            std::vector<unsigned char> received(data, data + length);
            // The flipped byte wraps around the length: offset 1000 in a 256-byte transfer flips
            // byte 232.
            received[std::size_t(fault.rule.offset % length)] ^= 0xFF;
            result = answer(b, *d, received.data());
        } else {
            result = answer(b, *d, data);
            // On IN transfers, Short and Corrupt act on the answer already given. Short trims the
            // count, never below 0. Corrupt flips the caller's byte at offset modulo the bytes
            // moved.
            if (fault.active && entry.in && result > 0 && data) {
                if (fault.rule.kind == FaultKind::Short)
                    result = qMax(0, result - fault.rule.shortBy);
                else if (fault.rule.kind == FaultKind::Corrupt)
                    data[fault.rule.offset % result] ^= 0xFF;
            }
        }
    }
    if (timedOut) {
        // The mutex is released during the time-out pause so other transfers go on. The result is
        // set afterwards, replacing anything set before.
        lock.unlock();
        pause(timeoutDelay * 1000);
        lock.lock();
        result = LIBUSB_ERROR_TIMEOUT;
    }
    // Every transfer is logged once with its final result, errors included.
    entry.result = result;
    b.record(entry);
    return result;
}

// Claiming or releasing an interface: the device has interface 0 only.
int interfaceRequest(libusb_device_handle *h, int interfaceNumber, bool claim)
{
    Bus &b = bus();
    InsideDevice inside;
    std::lock_guard<std::mutex> lock(b.mutex);
    const Device *d = reachable(b, h);
    if (!d)
        return LIBUSB_ERROR_NO_DEVICE;
    // Busy refuses a claim only; releasing always goes on to the interface check.
    if (claim && b.accessOf(*d) == OpenAccess::Busy)
        return LIBUSB_ERROR_BUSY;
    return interfaceNumber == 0 ? LIBUSB_SUCCESS : LIBUSB_ERROR_NOT_FOUND;
}

} // namespace

extern "C" {

int LIBUSB_CALL libusb_init(libusb_context **ctx)
{
    // A null ctx still succeeds; the context is made and freed at once.
    bus(); // the virtual bus comes to life and reads its scenario
    auto *context = new libusb_context;
    if (ctx)
        *ctx = context;
    else
        delete context;
    return LIBUSB_SUCCESS;
}

void LIBUSB_CALL libusb_exit(libusb_context *ctx)
{
    if (!ctx)
        return;
    // Handles are collected under the mutex and deregistered after it is released, since
    // deregistration takes the mutex itself and unrefs each seen object.
    std::vector<libusb_hotplug_callback_handle> handles;
    {
        Bus &b = bus();
        std::lock_guard<std::mutex> lock(b.mutex);
        for (const HotplugRegistration &r : b.hotplug) {
            if (r.context == ctx)
                handles.push_back(r.handle);
        }
    }
    for (libusb_hotplug_callback_handle h : handles)
        libusb_hotplug_deregister_callback(ctx, h);
    delete ctx;
}

int LIBUSB_CALL libusb_has_capability(uint32_t capability)
{
    // Capabilities other than these two are reported as absent.
    if (capability == LIBUSB_CAP_HAS_CAPABILITY)
        return 1;
    if (capability == LIBUSB_CAP_HAS_HOTPLUG) {
        Bus &b = bus();
        std::lock_guard<std::mutex> lock(b.mutex);
        return b.hotplugSupported ? 1 : 0;
    }
    return 0;
}

int LIBUSB_CALL libusb_hotplug_register_callback(libusb_context *ctx, int events, int flags, int vendor_id,
                                                 int product_id, int, libusb_hotplug_callback_fn cb_fn,
                                                 void *user_data, libusb_hotplug_callback_handle *callback_handle)
{
    // Events must be non-zero and limited to arrival and departure. Flags other than ENUMERATE,
    // and the class filter, are ignored.
    const int known = LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT;
    if (!cb_fn || events == 0 || (events & ~known) != 0)
        return LIBUSB_ERROR_INVALID_PARAM;
    Bus &b = bus();
    std::vector<HotplugCall> calls;
    {
        std::lock_guard<std::mutex> lock(b.mutex);
        if (!b.hotplugSupported)
            return LIBUSB_ERROR_NOT_SUPPORTED;
        HotplugRegistration r;
        r.handle = b.nextHotplugHandle++;
        r.context = ctx;
        r.events = events;
        r.vendorId = vendor_id;
        r.productId = product_id;
        r.callback = reinterpret_cast<void *>(cb_fn);
        r.userData = user_data;
        // What is on the bus now is reported only when asked for (ENUMERATE); either
        // way it counts as known, so later calls report changes only.
        std::vector<HotplugCall> present;
        collectHotplugCalls(b, r, present);
        // Each queued arrival holds a reference for its call. Dropping it here leaves only the one
        // seen keeps, and a fresh registration has no departures to report.
        if (flags & LIBUSB_HOTPLUG_ENUMERATE)
            calls = present;
        else
            for (const HotplugCall &call : present)
                --call.device->references;
        if (callback_handle)
            *callback_handle = r.handle;
        b.hotplug.push_back(std::move(r));
    }
    // Callbacks run after the registration is stored, so a callback returning non-zero can
    // deregister it.
    runHotplugCalls(calls);
    return LIBUSB_SUCCESS;
}

void LIBUSB_CALL libusb_hotplug_deregister_callback(libusb_context *ctx, libusb_hotplug_callback_handle callback_handle)
{
    Bus &b = bus();
    std::vector<void *> seen;
    {
        std::lock_guard<std::mutex> lock(b.mutex);
        for (auto it = b.hotplug.begin(); it != b.hotplug.end(); ++it) {
            if (it->context == ctx && it->handle == callback_handle) {
                // seen is taken out under the mutex and its references are dropped after release,
                // since libusb_unref_device locks the mutex. An unknown handle or context changes
                // nothing.
                seen = it->seen;
                b.hotplug.erase(it);
                break;
            }
        }
    }
    for (void *dev : seen)
        libusb_unref_device(static_cast<libusb_device *>(dev));
}

int LIBUSB_CALL libusb_handle_events_timeout_completed(libusb_context *ctx, struct timeval *tv, int *)
{
    Bus &b = bus();
    std::vector<HotplugCall> calls;
    {
        std::lock_guard<std::mutex> lock(b.mutex);
        // Only registrations of this context are compared with the bus. Each pass reports the
        // changes since that registration's previous pass.
        for (HotplugRegistration &r : b.hotplug) {
            if (r.context == ctx)
                collectHotplugCalls(b, r, calls);
        }
    }
    // Nothing else to wait for here: a non-zero time-out with no event passes idle, as
    // the real library would wait for one.
    if (calls.empty() && tv && (tv->tv_sec > 0 || tv->tv_usec > 0))
        std::this_thread::sleep_for(std::chrono::seconds(tv->tv_sec) + std::chrono::microseconds(tv->tv_usec));
    runHotplugCalls(calls);
    return LIBUSB_SUCCESS;
}

int LIBUSB_CALL libusb_handle_events_timeout(libusb_context *ctx, struct timeval *tv)
{
    return libusb_handle_events_timeout_completed(ctx, tv, nullptr);
}

ssize_t LIBUSB_CALL libusb_get_device_list(libusb_context *, libusb_device ***list)
{
    if (!list)
        return LIBUSB_ERROR_INVALID_PARAM;
    Bus &b = bus();
    InsideDevice inside;
    std::lock_guard<std::mutex> lock(b.mutex);
    // Each device on the bus gets a new object with one reference, owned by the list. Devices that
    // are unplugged or still in their re-enumeration delay are left out.
    std::vector<libusb_device *> found;
    for (int i = 0; i < int(b.devices.size()); ++i) {
        const Device &d = b.devices[std::size_t(i)];
        if (!b.onBus(d))
            continue;
        found.push_back(newDevice(i, d));
    }
    auto **out = new libusb_device *[found.size() + 1];
    for (std::size_t i = 0; i < found.size(); ++i)
        out[i] = found[i];
    // The terminating null lets libusb_free_device_list walk the list without a count.
    out[found.size()] = nullptr;
    *list = out;
    logEvent(b, Event::Scan, -1, int(found.size()));
    return ssize_t(found.size());
}

libusb_device *LIBUSB_CALL libusb_ref_device(libusb_device *dev)
{
    std::lock_guard<std::mutex> lock(bus().mutex);
    if (dev)
        ++dev->references;
    return dev;
}

void LIBUSB_CALL libusb_unref_device(libusb_device *dev)
{
    // references changes only under the bus mutex, the same one held where collectHotplugCalls and
    // hotplug registration adjust counts.
    std::lock_guard<std::mutex> lock(bus().mutex);
    if (dev && --dev->references == 0)
        delete dev;
}

void LIBUSB_CALL libusb_free_device_list(libusb_device **list, int unref_devices)
{
    if (!list)
        return;
    // With unref_devices set, the list's reference goes; an object the caller also took with
    // libusb_ref_device survives.
    if (unref_devices) {
        for (libusb_device **p = list; *p; ++p)
            libusb_unref_device(*p);
    }
    delete[] list;
}

int LIBUSB_CALL libusb_get_device_descriptor(libusb_device *dev, struct libusb_device_descriptor *desc)
{
    if (!dev || !desc)
        return LIBUSB_ERROR_INVALID_PARAM;
    *desc = dev->descriptor;
    return LIBUSB_SUCCESS;
}

uint8_t LIBUSB_CALL libusb_get_bus_number(libusb_device *)
{
    return 1;
}

uint8_t LIBUSB_CALL libusb_get_device_address(libusb_device *dev)
{
    // The address follows the bus position: position 0 is address 2, and a null device gives 0.
    return dev ? uint8_t(dev->position + 2) : 0;
}

int LIBUSB_CALL libusb_open(libusb_device *dev, libusb_device_handle **dev_handle)
{
    if (!dev || !dev_handle)
        return LIBUSB_ERROR_INVALID_PARAM;
    Bus &b = bus();
    InsideDevice inside;
    std::lock_guard<std::mutex> lock(b.mutex);
    // The probe carries the object's generation. An object listed before a mode switch or unplug
    // therefore gets LIBUSB_ERROR_NO_DEVICE.
    libusb_device_handle probe{dev->position, dev->generation};
    const Device *d = reachable(b, &probe);
    if (!d) {
        logEvent(b, Event::Open, dev->position, LIBUSB_ERROR_NO_DEVICE);
        return LIBUSB_ERROR_NO_DEVICE;
    }
    // Only PermissionDenied stops the open. A Busy device opens and fails later, at claim or
    // set_configuration.
    if (b.accessOf(*d) == OpenAccess::PermissionDenied) {
        logEvent(b, Event::Open, dev->position, LIBUSB_ERROR_ACCESS);
        return LIBUSB_ERROR_ACCESS;
    }
    *dev_handle = new libusb_device_handle(probe);
    logEvent(b, Event::Open, dev->position, LIBUSB_SUCCESS);
    return LIBUSB_SUCCESS;
}

void LIBUSB_CALL libusb_close(libusb_device_handle *dev_handle)
{
    if (!dev_handle)
        return;
    Bus &b = bus();
    {
        InsideDevice inside;
        std::lock_guard<std::mutex> lock(b.mutex);
        // Closing is logged without checking that the device is still reachable; the handle is
        // freed after the mutex is released.
        logEvent(b, Event::Close, dev_handle->position, LIBUSB_SUCCESS);
    }
    delete dev_handle;
}

int LIBUSB_CALL libusb_set_configuration(libusb_device_handle *dev_handle, int configuration)
{
    Bus &b = bus();
    InsideDevice inside;
    std::lock_guard<std::mutex> lock(b.mutex);
    const Device *d = reachable(b, dev_handle);
    if (!d)
        return LIBUSB_ERROR_NO_DEVICE;
    if (b.accessOf(*d) == OpenAccess::Busy)
        return LIBUSB_ERROR_BUSY;
    // Configuration 1 is the only one; -1 is accepted as well.
    return configuration == 1 || configuration == -1 ? LIBUSB_SUCCESS : LIBUSB_ERROR_NOT_FOUND;
}

int LIBUSB_CALL libusb_claim_interface(libusb_device_handle *dev_handle, int interface_number)
{
    return interfaceRequest(dev_handle, interface_number, true);
}

int LIBUSB_CALL libusb_release_interface(libusb_device_handle *dev_handle, int interface_number)
{
    return interfaceRequest(dev_handle, interface_number, false);
}

int LIBUSB_CALL libusb_control_transfer(libusb_device_handle *dev_handle, uint8_t request_type, uint8_t bRequest,
                                        uint16_t wValue, uint16_t wIndex, unsigned char *data, uint16_t wLength,
                                        unsigned int)
{
    if (!dev_handle)
        return LIBUSB_ERROR_INVALID_PARAM;
    Transfer entry;
    // Standard requests have type bits 5 and 6 clear. Only a standard GET_DESCRIPTOR is logged as
    // a descriptor read, with the descriptor index as its request.
    const bool standard = (request_type & 0x60) == 0;
    entry.event = standard && bRequest == LIBUSB_REQUEST_GET_DESCRIPTOR ? Event::Descriptor : Event::Control;
    entry.in = (request_type & LIBUSB_ENDPOINT_IN) != 0;
    entry.request = entry.event == Event::Descriptor ? (wValue & 0xFF) : bRequest;
    entry.value = wValue;
    entry.index = wIndex;
    entry.length = wLength;
    // The lambda copies the request fields. transfer passes it the stage buffer, which for a
    // corrupted OUT transfer is a damaged copy rather than data.
    return transfer(dev_handle, entry, bRequest, 0, data, wLength, [=](Bus &b, Device &d, unsigned char *stage) {
        return firmwareControl(b, d, request_type, bRequest, wValue, wIndex, stage, wLength);
    });
}

int LIBUSB_CALL libusb_bulk_transfer(libusb_device_handle *dev_handle, unsigned char endpoint, unsigned char *data,
                                     int length, int *actual_length, unsigned int)
{
    // actual_length is zeroed first, so early errors report no bytes.
    if (actual_length)
        *actual_length = 0;
    if (!dev_handle)
        return LIBUSB_ERROR_INVALID_PARAM;
    Transfer entry;
    entry.event = Event::Bulk;
    entry.in = (endpoint & LIBUSB_ENDPOINT_IN) != 0;
    entry.length = length;
    entry.endpoint = endpoint;
    int moved = 0;
    const int result = transfer(
        dev_handle, entry, -1, endpoint, data, length,
        [=](Bus &b, Device &d, unsigned char *stage) { return firmwareBulk(b, d, endpoint, stage, length); }, &moved);
    // On an error, actual_length is what a TimeoutAfter fault moved, otherwise 0. On success it is
    // the firmware's count and the return is LIBUSB_SUCCESS.
    if (result < 0) {
        if (actual_length)
            *actual_length = moved; // a time-out may still have moved bytes
        return result;
    }
    if (actual_length)
        *actual_length = result;
    return LIBUSB_SUCCESS;
}

int LIBUSB_CALL libusb_get_string_descriptor_ascii(libusb_device_handle *dev_handle, uint8_t desc_index,
                                                   unsigned char *data, int length)
{
    if (!data || length <= 0)
        return LIBUSB_ERROR_INVALID_PARAM;
    // 255 bytes hold the largest descriptor stringDescriptor builds, 254 bytes for 126 characters.
    unsigned char descriptor[255] = {};
    // The read goes through libusb_control_transfer, so it is logged and subject to fault rules
    // like any descriptor request.
    const int received = libusb_control_transfer(dev_handle, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_DESCRIPTOR,
                                                 uint16_t((LIBUSB_DT_STRING << 8) | desc_index), 0x0409, descriptor,
                                                 sizeof descriptor, 1000);
    if (received < 0)
        return received;
    int n = 0;
    // Each two-byte character becomes one byte, '?' when its high byte is set, and one byte is
    // kept for the terminator. A 12-byte "Orvel" descriptor with length 4 yields "Orv" and returns
    // 3.
    for (int i = 2; i + 1 < received && n < length - 1; i += 2)
        data[n++] = descriptor[i + 1] ? '?' : descriptor[i];
    data[n] = 0;
    return n;
}

const char *LIBUSB_CALL libusb_error_name(int errcode)
{
    // Codes not listed, including LIBUSB_ERROR_OTHER itself, give LIBUSB_ERROR_OTHER.
    switch (errcode) {
    case LIBUSB_SUCCESS: return "LIBUSB_SUCCESS";
    case LIBUSB_ERROR_IO: return "LIBUSB_ERROR_IO";
    case LIBUSB_ERROR_INVALID_PARAM: return "LIBUSB_ERROR_INVALID_PARAM";
    case LIBUSB_ERROR_ACCESS: return "LIBUSB_ERROR_ACCESS";
    case LIBUSB_ERROR_NO_DEVICE: return "LIBUSB_ERROR_NO_DEVICE";
    case LIBUSB_ERROR_NOT_FOUND: return "LIBUSB_ERROR_NOT_FOUND";
    case LIBUSB_ERROR_BUSY: return "LIBUSB_ERROR_BUSY";
    case LIBUSB_ERROR_TIMEOUT: return "LIBUSB_ERROR_TIMEOUT";
    case LIBUSB_ERROR_OVERFLOW: return "LIBUSB_ERROR_OVERFLOW";
    case LIBUSB_ERROR_PIPE: return "LIBUSB_ERROR_PIPE";
    case LIBUSB_ERROR_INTERRUPTED: return "LIBUSB_ERROR_INTERRUPTED";
    case LIBUSB_ERROR_NO_MEM: return "LIBUSB_ERROR_NO_MEM";
    case LIBUSB_ERROR_NOT_SUPPORTED: return "LIBUSB_ERROR_NOT_SUPPORTED";
    default: return "LIBUSB_ERROR_OTHER";
    }
}

const char *LIBUSB_CALL libusb_strerror(int errcode)
{
    // The error's name serves as its description.
    return libusb_error_name(errcode);
}

} // extern "C"
