// The libusb-1.0 functions the program calls, answered from a script (see answerusb.h).
// One device is on the bus, with the Orvel's ids. The stand-in also checks how the program
// uses the library: a transfer on a handle that is not open, a handle closed twice or a
// device list freed twice ends the run.
#include "fuzz/answerusb.h"

#include <libusb.h>

#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "device/orvelconstants.h"

// These bodies exist only so that the library's opaque types can be created here; code compares
// them only by address.
struct libusb_context
{
    int unused = 0;
};

struct libusb_device
{
    // The count starts at 1 for the static instance itself, so the abort in libusb_unref_device
    // fires only once releases outnumber the references that were taken.
    int references = 1;
};

struct libusb_device_handle
{
    int unused = 0;
};

namespace {

struct Script
{
    std::mutex mutex;
    QByteArray bytes;
    int at = 0;
    int calls = 0;
    std::set<libusb_device_handle *> open;

    bool ended() const { return at >= bytes.size(); }
    // Past the end this gives 0, so a count byte that is missing makes a transfer move 0 bytes.
    int take() { return ended() ? 0 : quint8(bytes.at(at++)); }
    // Copies n answer bytes from the script into out (zeros once it has ended).
    void fill(unsigned char *out, int n)
    {
        // If 5 script bytes remain and n is 8, then have is 5, three zeros are appended, and at
        // stops at the end.
        const int have = std::clamp(int(bytes.size()) - at, 0, n);
        if (have > 0)
            std::memcpy(out, bytes.constData() + at, std::size_t(have));
        std::memset(out + have, 0, std::size_t(n - have));
        at += have;
    }
};

Script &script()
{
    static Script s;
    return s;
}

// The one context and the one device: every libusb_init returns the same context, and every device
// list holds this device.
libusb_context theContext;
libusb_device theDevice;

int failure(int c)
{
    // The low two bits choose the error: 0xF0 gives IO, 0xF1 PIPE, 0xF2 NO_DEVICE, 0xF3 OVERFLOW,
    // and 0xF4 starts the cycle again with IO.
    static const int errors[] = {LIBUSB_ERROR_IO, LIBUSB_ERROR_PIPE, LIBUSB_ERROR_NO_DEVICE, LIBUSB_ERROR_OVERFLOW};
    return errors[c & 3];
}

void requireOpen(Script &s, libusb_device_handle *h)
{
    if (!h || s.open.count(h) == 0)
        std::abort();
}

// A healthy device's answer to an IN request.
void healthyAnswer(uint8_t requestType, uint8_t request, uint16_t value, unsigned char *data, int length)
{
    // The whole buffer is zeroed first, so a request with no canned answer reads as zeros over its
    // full length.
    std::memset(data, 0, std::size_t(length));
    unsigned char answer[64] = {};
    int size = 0;
    if ((requestType & LIBUSB_REQUEST_TYPE_VENDOR) != 0) {
        switch (request) {
        case OrvelRequest::ModelCode: qToLittleEndian<quint16>(Orvel::kModelCode, answer); size = 2; break;
        case OrvelRequest::BrandCode: qToLittleEndian<quint16>(Orvel::kBrandCode, answer); size = 2; break;
        case OrvelRequest::GetStatus: qToLittleEndian<quint32>(1, answer); size = 4; break;
        case OrvelRequest::GetDeviceOnTime: qToLittleEndian<quint16>(1000, answer); size = 2; break;
        case OrvelRequest::GetStreamOnTime: qToLittleEndian<quint16>(500, answer); size = 2; break;
        default: break;
        }
    } else if (request == LIBUSB_REQUEST_GET_DESCRIPTOR && (value >> 8) == LIBUSB_DT_STRING) {
        const char serial[] = "240500017";
        // The descriptor length is 2 + 2 × 9 = 20, because sizeof counts the terminator. The high
        // byte of each UTF-16LE unit stays zero from the zeroed array.
        answer[0] = quint8(2 + 2 * (sizeof serial - 1));
        answer[1] = LIBUSB_DT_STRING;
        for (std::size_t i = 0; i + 1 < sizeof serial; ++i)
            answer[2 + 2 * i] = quint8(serial[i]);
        size = answer[0];
    }
    // The answer is cut to the buffer: a 2-byte read of the 20-byte string gets only its length
    // and type bytes.
    std::memcpy(data, answer, std::size_t(std::min(size, length)));
}

// One transfer: the bytes moved, or a libusb error. IN answers are written to data.
int transfer(bool in, bool bulk, uint8_t requestType, uint8_t request, uint16_t value, unsigned char *data,
             int length, int *transferred)
{
    // This takes no lock of its own; both of its callers hold the script mutex when they call it.
    Script &s = script();
    ++s.calls;
    // Once the script has ended, each call still counts but consumes nothing, and it fails as a
    // device that has left the bus.
    if (s.ended())
        return LIBUSB_ERROR_NO_DEVICE;
    const int c = s.take();
    // The thresholds are tested from the top down, so each test only needs a lower bound.
    if (c >= 0xF0)
        return failure(c);
    if (c >= 0xE0) {
        if (bulk && in) {
            // With a length of 64 and a next byte of 200, 200 % 65 gives 5 bytes received before
            // the time-out.
            const int n = s.take() % (length + 1);
            s.fill(data, n);
            *transferred = n;
        }
        // Only a bulk read receives data before timing out; control transfers and bulk writes
        // leave *transferred untouched.
        return LIBUSB_ERROR_TIMEOUT;
    }
    // Every byte below 0xC0 moves the full length. An OUT transfer's data is never read, only
    // reported as sent.
    int n = length;
    if (c >= 0xC0)
        n = s.take() % (length + 1);
    if (in) {
        // A healthy answer uses no further script bytes, and it still reports the full length as
        // moved.
        if (c >= 0x80 && c < 0xC0)
            healthyAnswer(requestType, request, value, data, length);
        else
            s.fill(data, n);
    }
    *transferred = n;
    return LIBUSB_SUCCESS;
}

} // namespace

namespace AnswerUsb {

void load(const QByteArray &bytes)
{
    Script &s = script();
    // Only the position and the call count are reset; handles left in open stay counted by
    // openHandles.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.bytes = bytes;
    s.at = 0;
    s.calls = 0;
}

int calls()
{
    Script &s = script();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.calls;
}

} // namespace AnswerUsb

int LIBUSB_CALL libusb_init(libusb_context **ctx)
{
    if (ctx)
        *ctx = &theContext;
    return LIBUSB_SUCCESS;
}

void LIBUSB_CALL libusb_exit(libusb_context *) {}

// Reporting no capabilities, together with the refusal just below, means the program never gets
// hotplug events.
int LIBUSB_CALL libusb_has_capability(uint32_t)
{
    return 0;
}

int LIBUSB_CALL libusb_hotplug_register_callback(libusb_context *, int, int, int, int, int, libusb_hotplug_callback_fn,
                                                 void *, libusb_hotplug_callback_handle *)
{
    return LIBUSB_ERROR_NOT_SUPPORTED;
}

void LIBUSB_CALL libusb_hotplug_deregister_callback(libusb_context *, libusb_hotplug_callback_handle) {}

int LIBUSB_CALL libusb_handle_events_timeout_completed(libusb_context *, struct timeval *, int *)
{
    return LIBUSB_SUCCESS;
}

int LIBUSB_CALL libusb_handle_events_timeout(libusb_context *, struct timeval *)
{
    return LIBUSB_SUCCESS;
}

ssize_t LIBUSB_CALL libusb_get_device_list(libusb_context *, libusb_device ***list)
{
    // The list holds one device followed by a null terminator. Each list adds one reference, which
    // freeing it with unref_devices gives back.
    if (!list)
        return LIBUSB_ERROR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(script().mutex);
    auto **out = new libusb_device *[2];
    out[0] = &theDevice;
    out[1] = nullptr;
    ++theDevice.references;
    *list = out;
    return 1;
}

libusb_device *LIBUSB_CALL libusb_ref_device(libusb_device *dev)
{
    std::lock_guard<std::mutex> lock(script().mutex);
    ++dev->references;
    return dev;
}

void LIBUSB_CALL libusb_unref_device(libusb_device *dev)
{
    std::lock_guard<std::mutex> lock(script().mutex);
    if (--dev->references < 1)
        std::abort(); // more releases than references
}

void LIBUSB_CALL libusb_free_device_list(libusb_device **list, int unref_devices)
{
    if (!list)
        return;
    // With unref_devices zero, the reference the list took is kept.
    if (unref_devices)
        for (libusb_device **p = list; *p; ++p)
            libusb_unref_device(*p);
    delete[] list;
}

int LIBUSB_CALL libusb_get_device_descriptor(libusb_device *, struct libusb_device_descriptor *desc)
{
    // No script byte is used here, so enumeration always sees the device with its Orvel ids.
    if (!desc)
        return LIBUSB_ERROR_INVALID_PARAM;
    *desc = libusb_device_descriptor{};
    desc->bLength = LIBUSB_DT_DEVICE_SIZE;
    desc->bDescriptorType = LIBUSB_DT_DEVICE;
    desc->idVendor = Orvel::kVendorId;
    desc->idProduct = Orvel::kProductId;
    desc->iSerialNumber = Orvel::kSerialStringIndex;
    desc->bNumConfigurations = 1;
    return LIBUSB_SUCCESS;
}

uint8_t LIBUSB_CALL libusb_get_bus_number(libusb_device *)
{
    return 1;
}

uint8_t LIBUSB_CALL libusb_get_device_address(libusb_device *)
{
    return 2;
}

int LIBUSB_CALL libusb_open(libusb_device *, libusb_device_handle **dev_handle)
{
    Script &s = script();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.calls;
    // Each opening consumes one control byte and counts as a call.
    if (s.ended())
        return LIBUSB_ERROR_NO_DEVICE;
    const int c = s.take();
    if (c >= 0xF0) {
        // The low two bits choose the refusal: 0xF0 gives ACCESS, 0xF1 BUSY, 0xF2 NO_DEVICE, 0xF3
        // IO.
        static const int refusals[] = {LIBUSB_ERROR_ACCESS, LIBUSB_ERROR_BUSY, LIBUSB_ERROR_NO_DEVICE, LIBUSB_ERROR_IO};
        return refusals[c & 3];
    }
    *dev_handle = new libusb_device_handle;
    s.open.insert(*dev_handle);
    return LIBUSB_SUCCESS;
}

void LIBUSB_CALL libusb_close(libusb_device_handle *dev_handle)
{
    if (!dev_handle)
        return;
    Script &s = script();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Because the handle is erased on its first close, a second close of it aborts here.
    requireOpen(s, dev_handle);
    s.open.erase(dev_handle);
    delete dev_handle;
}

int LIBUSB_CALL libusb_set_configuration(libusb_device_handle *dev_handle, int configuration)
{
    Script &s = script();
    std::lock_guard<std::mutex> lock(s.mutex);
    requireOpen(s, dev_handle);
    // Only the Orvel configuration number is accepted; this check uses no script byte.
    return configuration == Orvel::kConfiguration ? LIBUSB_SUCCESS : LIBUSB_ERROR_NOT_FOUND;
}

int LIBUSB_CALL libusb_claim_interface(libusb_device_handle *dev_handle, int interface_number)
{
    Script &s = script();
    std::lock_guard<std::mutex> lock(s.mutex);
    requireOpen(s, dev_handle);
    return interface_number == Orvel::kInterface ? LIBUSB_SUCCESS : LIBUSB_ERROR_NOT_FOUND;
}

int LIBUSB_CALL libusb_release_interface(libusb_device_handle *dev_handle, int)
{
    Script &s = script();
    std::lock_guard<std::mutex> lock(s.mutex);
    requireOpen(s, dev_handle);
    return LIBUSB_SUCCESS;
}

int LIBUSB_CALL libusb_control_transfer(libusb_device_handle *dev_handle, uint8_t request_type, uint8_t bRequest,
                                        uint16_t wValue, uint16_t, unsigned char *data, uint16_t wLength,
                                        unsigned int)
{
    Script &s = script();
    std::lock_guard<std::mutex> lock(s.mutex);
    requireOpen(s, dev_handle);
    // The parameters are checked before transfer runs, so a refused call consumes no script byte.
    if (wLength > 0 && !data)
        return LIBUSB_ERROR_INVALID_PARAM;
    const bool in = (request_type & LIBUSB_ENDPOINT_IN) != 0;
    int moved = 0;
    const int result = transfer(in, false, request_type, bRequest, wValue, data, wLength, &moved);
    // On success this returns the number of bytes moved. A time-out or failure returns the error
    // code, even after a short read.
    return result < 0 ? result : moved;
}

int LIBUSB_CALL libusb_bulk_transfer(libusb_device_handle *dev_handle, unsigned char endpoint, unsigned char *data,
                                     int length, int *actual_length, unsigned int)
{
    Script &s = script();
    std::lock_guard<std::mutex> lock(s.mutex);
    requireOpen(s, dev_handle);
    if (length < 0 || (length > 0 && !data))
        return LIBUSB_ERROR_INVALID_PARAM;
    int moved = 0;
    // The request fields passed are zero, which is neither a vendor request nor GET_DESCRIPTOR, so
    // a healthy bulk answer is all zeros.
    const int result = transfer((endpoint & LIBUSB_ENDPOINT_IN) != 0, true, 0, 0, 0, data, length, &moved);
    // After a time-out this still reports the bytes received before it.
    if (actual_length)
        *actual_length = moved;
    return result;
}

const char *LIBUSB_CALL libusb_error_name(int errcode)
{
    switch (errcode) {
    case LIBUSB_SUCCESS: return "LIBUSB_SUCCESS";
    case LIBUSB_ERROR_IO: return "LIBUSB_ERROR_IO";
    case LIBUSB_ERROR_ACCESS: return "LIBUSB_ERROR_ACCESS";
    case LIBUSB_ERROR_NO_DEVICE: return "LIBUSB_ERROR_NO_DEVICE";
    case LIBUSB_ERROR_BUSY: return "LIBUSB_ERROR_BUSY";
    case LIBUSB_ERROR_TIMEOUT: return "LIBUSB_ERROR_TIMEOUT";
    case LIBUSB_ERROR_OVERFLOW: return "LIBUSB_ERROR_OVERFLOW";
    case LIBUSB_ERROR_PIPE: return "LIBUSB_ERROR_PIPE";
    // Codes that this file returns but does not list, such as NOT_FOUND, INVALID_PARAM and
    // NOT_SUPPORTED, get the OTHER name.
    default: return "LIBUSB_ERROR_OTHER";
    }
}

const char *LIBUSB_CALL libusb_strerror(int errcode)
{
    return libusb_error_name(errcode);
}

namespace AnswerUsb {

int openHandles()
{
    Script &s = script();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Counts the handles opened and not yet closed since the program started, across every load.
    return int(s.open.size());
}

} // namespace AnswerUsb
