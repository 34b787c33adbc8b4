/*
 * Keeps one device link behind transportLock. ControlIn and ControlOut open it on demand through
 * openLocked(), and a failed control transfer closes it, so the next call searches the bus again.
 * A give-up clock runs alongside: BeginCommand starts it, each successful transfer restarts it
 * through answered(), and once a command has gone giveUpLimitMs without an answer, transfers fail
 * at once. Scaffolding scopes mark threads whose answers do not restart the clock. Opening walks
 * libusb's device list, keeps the first device with the ids that passes the identity and serial
 * checks, and records why none did.
 */
#include "device/usbdevice.h"

#include <libusb.h>

#include <QCoreApplication>
#include <QDebug>
#include <QLoggingCategory>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "device/orvelconstants.h"

// Failed libusb calls, with the library's error name. Silent unless turned on, e.g.
// QT_LOGGING_RULES="orvel.usb.debug=true".
Q_LOGGING_CATEGORY(lcOrvelUsb, "orvel.usb", QtInfoMsg)

namespace {

using Orvel::kConfiguration;
using Orvel::kInterface;
using Orvel::kSerialBufferBytes;
using Orvel::kVendorIn;
using Orvel::kVendorOut;
constexpr unsigned int kTimeoutMs = Orvel::kTransferTimeoutMs;
constexpr int kSerialIndex = Orvel::kSerialStringIndex;

// Logs a failed libusb call (negative result) and passes the result on.
int logged(const char *call, int result)
{
    // Negative results are libusb error codes. Other results pass through without a log line.
    if (result < 0)
        qCDebug(lcOrvelUsb, "%s: %s", call, libusb_error_name(result));
    return result;
}

OpenProblem problemOf(int libusbError)
{
    // Only access and busy refusals get problems of their own. Every other libusb error becomes
    // OpenFailed.
    switch (libusbError) {
    case LIBUSB_ERROR_ACCESS: return OpenProblem::PermissionDenied;
    case LIBUSB_ERROR_BUSY: return OpenProblem::Busy;
    default: return OpenProblem::OpenFailed;
    }
}

qint64 monotonicMs()
{
    using namespace std::chrono;
    // steady_clock never goes back, so differences between two readings are not upset by changes
    // to the wall clock.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

UsbDevice::UsbDevice()
    : QObject(nullptr)
    , giveUpLimitMs(Orvel::kGiveUpAfterMs)
    , lastAnswerMs(monotonicMs())
{
}

void UsbDevice::SetGiveUpLimit(int milliseconds)
{
    giveUpLimitMs = milliseconds;
}

void UsbDevice::BeginCommand()
{
    // The clock restarts before the command is counted, so a new command gets the full limit even
    // after a long silence.
    RestartAnswerClock();
    ++activeCommands;
}

void UsbDevice::EndCommand()
{
    // fetch_sub returns the value before the decrement, so an end that takes the count from 0 to
    // -1 is set back to 0.
    if (activeCommands.fetch_sub(1) <= 0)
        activeCommands = 0; // an end without a begin
}

void UsbDevice::RestartAnswerClock()
{
    lastAnswerMs = monotonicMs();
}

bool UsbDevice::StoppedAnswering() const
{
    const int limit = giveUpLimitMs.load();
    // Giving up needs an active command and a positive limit. With a limit of 10000, a last answer
    // at 5000 ms and now at 15000 ms, 10000 >= 10000 holds, and transfers fail until the clock
    // restarts.
    return activeCommands.load() > 0 && limit > 0 && monotonicMs() - lastAnswerMs.load() >= limit;
}

void UsbDevice::answered()
{
    {
        // Answers on a thread that holds a Scaffolding scope are not counted, so they never hold
        // off giving up.
        std::lock_guard<std::mutex> scopes(scaffoldingLock);
        const std::thread::id self = std::this_thread::get_id();
        for (const std::thread::id &holder : scaffoldingThreads) {
            if (holder == self)
                return;
        }
    }
    lastAnswerMs = monotonicMs();
}

UsbDevice::Scaffolding::Scaffolding(UsbDevice &d) : device(d)
{
    std::lock_guard<std::mutex> scopes(device.scaffoldingLock);
    // Each scope pushes one entry, so nested scopes on one thread stack up.
    device.scaffoldingThreads.push_back(std::this_thread::get_id());
}

UsbDevice::Scaffolding::~Scaffolding()
{
    std::lock_guard<std::mutex> scopes(device.scaffoldingLock);
    std::vector<std::thread::id> &holders = device.scaffoldingThreads;
    // Only one entry for this thread is removed, so the thread stays exempt while another of its
    // scopes lives.
    const auto mine = std::find(holders.begin(), holders.end(), std::this_thread::get_id());
    if (mine != holders.end())
        holders.erase(mine);
}

UsbDevice::~UsbDevice()
{
    qDebug("UsbDevice destructor");
    Close();
    // Close() takes transportLock on its own, so the lock is taken again here only to exit the
    // context once the handle is gone.
    std::lock_guard<std::mutex> lock(transportLock);
    if (context)
        libusb_exit(context);
    context = nullptr;
}

libusb_context *UsbDevice::contextLocked()
{
    // The context is made on first use and kept until destruction. A failed init leaves it null,
    // so the next call tries again.
    if (!context && logged("libusb_init", libusb_init(&context)) < 0)
        context = nullptr;
    return context;
}

void UsbDevice::SetIds(quint16 vendor, quint16 product)
{
    std::lock_guard<std::mutex> lock(transportLock);
    vendorId = vendor;
    productId = product;
}

void UsbDevice::SetModelCode(quint16 code)
{
    modelCode = code;
}

void UsbDevice::SetBrandCode(quint16 code)
{
    brandCode = code;
}

int UsbDevice::Open()
{
    std::lock_guard<std::mutex> lock(transportLock);
    // Refused while the current command has given up. Otherwise a fresh search replaces any open
    // handle.
    if (StoppedAnswering())
        return -1;
    const int result = openLocked();
    if (result == 0)
        answered();
    return result;
}

void UsbDevice::Close()
{
    std::lock_guard<std::mutex> lock(transportLock);
    closeLocked();
}

int UsbDevice::ControlIn(int request, int value, int index, void *buffer, int length)
{
    std::lock_guard<std::mutex> lock(transportLock);
    if (StoppedAnswering())
        return -1;
    // Opens on demand. A failed open returns -1 without sending anything.
    if (!handle && openLocked() != 0)
        return -1;
    if (!buffer || length <= 0) {
        closeLocked();
        return -1;
    }
    const int result = controlInLocked(request, value, index, buffer, length);
    if (result >= 0)
        answered();
    return result;
}

int UsbDevice::ControlOut(int request, int value, int index, const void *data, int length)
{
    std::lock_guard<std::mutex> lock(transportLock);
    if (StoppedAnswering())
        return -1;
    if (!handle && openLocked() != 0)
        return -1;
    // libusb only reads an OUT transfer's buffer.
    auto *bytes = static_cast<unsigned char *>(const_cast<void *>(data));
    uint16_t size = 0;
    // A missing buffer or zero length sends no data stage. Longer lengths are capped at the 16-bit
    // wLength, so 70000 is sent as 65535 bytes.
    if (!bytes || length <= 0)
        bytes = nullptr;
    else
        size = static_cast<uint16_t>(qMin(length, 0xFFFF));
    const int result = logged("libusb_control_transfer (out)",
                              libusb_control_transfer(handle, kVendorOut, static_cast<uint8_t>(request),
                                                      static_cast<uint16_t>(value), static_cast<uint16_t>(index),
                                                      bytes, size, kTimeoutMs));
    // A failed OUT transfer closes the link, so the next call reopens it.
    if (result < 0) {
        closeLocked();
        return -1;
    }
    answered();
    return result;
}

int UsbDevice::BulkRead(void *buffer, int length, int endpoint)
{
    std::lock_guard<std::mutex> lock(transportLock);
    // BulkRead never opens the link. It reads only through a handle that an earlier open or
    // control call left open.
    if (!buffer || length <= 0 || !handle || StoppedAnswering())
        return -1;
    int transferred = 0;
    const int result = logged("libusb_bulk_transfer",
                              libusb_bulk_transfer(handle, static_cast<unsigned char>(endpoint),
                                                   static_cast<unsigned char *>(buffer), length,
                                                   &transferred, kTimeoutMs));
    // libusb-1.0 reports the byte count separately. A time-out that moved bytes is a
    // short read, as in the classic bulk read: the bytes that arrived are returned.
    if (result == LIBUSB_ERROR_TIMEOUT && transferred > 0)
        return transferred;
    // Other errors, including a time-out that moved nothing, return the libusb code and do not
    // count as an answer.
    if (result < 0)
        return result;
    answered();
    return transferred;
}

QByteArray UsbDevice::SerialNumber()
{
    std::lock_guard<std::mutex> lock(transportLock);
    if (StoppedAnswering())
        return QByteArray();
    const QByteArray serial = serialLocked();
    // An empty serial counts as no answer.
    if (!serial.isEmpty())
        answered();
    return serial;
}

void UsbDevice::SetSerialFilter(const QByteArray &serial)
{
    std::lock_guard<std::mutex> lock(transportLock);
    serialFilter = serial;
}

QList<QByteArray> UsbDevice::AttachedSerials()
{
    std::lock_guard<std::mutex> lock(transportLock);
    QList<QByteArray> serials;
    if (StoppedAnswering())
        return serials;
    // The filter is cleared for the walk so every device with the ids is reported, then restored.
    // The accept callback returning false makes openLocked close each device and go on to the
    // next.
    const QByteArray filter = serialFilter;
    serialFilter.clear();
    openLocked([&serials](const QByteArray &serial) {
        serials << serial;
        return false; // go on with the next device
    });
    serialFilter = filter;
    closeLocked();
    return serials;
}

bool UsbDevice::serialMatches(const QByteArray &serial, const QByteArray &wanted)
{
    // A wanted "ABC" matches "ABC" and "ABCb", but not "ABCx" or "ABb".
    if (serial == wanted)
        return true;
    // A device in its bootloader reports its serial followed by "b".
    return serial.size() == wanted.size() + 1 && serial.startsWith(wanted)
           && serial.endsWith(Orvel::kBootloaderSerialSuffix);
}

QByteArray UsbDevice::serialLocked()
{
    QByteArray serial;
    if (!handle)
        return serial;
    unsigned char buffer[kSerialBufferBytes] = {};
    // GET_DESCRIPTOR (string, index 3) with language id 0.
    const int received = logged("libusb_control_transfer (serial number)", libusb_control_transfer(
        handle, LIBUSB_ENDPOINT_IN | LIBUSB_REQUEST_TYPE_STANDARD | LIBUSB_RECIPIENT_DEVICE,
        LIBUSB_REQUEST_GET_DESCRIPTOR, static_cast<uint16_t>((LIBUSB_DT_STRING << 8) | kSerialIndex), 0,
        buffer, kSerialBufferBytes, kTimeoutMs));
    // A string descriptor is a 2-byte header followed by UTF-16LE characters, so reading starts at
    // byte 2 and steps by two, keeping each low byte. A failed transfer gives a negative end, so
    // the loop never runs and the serial stays empty.
    const int end = qMin(received, kSerialBufferBytes);
    for (int i = 2; i + 1 < end; i += 2) {
        const quint16 character = qFromLittleEndian<quint16>(buffer + i);
        if (character == 0)
            break;
        serial.append(static_cast<char>(buffer[i]));
    }
    if (!serial.isEmpty()) {
        // The last non-empty serial is kept under its own lock, so LastSerialNumber reads it
        // without transportLock.
        std::lock_guard<std::mutex> note(lastSerialLock);
        lastSerial = serial;
    }
    return serial;
}

QByteArray UsbDevice::LastSerialNumber() const
{
    std::lock_guard<std::mutex> note(lastSerialLock);
    return lastSerial;
}

int UsbDevice::openLocked(const std::function<bool(const QByteArray &)> &accept)
{
    if (handle) {
        libusb_close(handle);
        handle = nullptr;
    }
    libusb_context *const library = contextLocked();
    if (!library) {
        noteOpenProblem(OpenProblem::OpenFailed);
        return -1;
    }

    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(library, &list);
    if (count < 0) {
        logged("libusb_get_device_list", int(count));
        noteOpenProblem(OpenProblem::OpenFailed);
        return -1;
    }

    // Why no device was taken: the first refusal of an Orvel counts most, then a device
    // that opened but was not accepted, then nothing found at all.
    OpenProblem problem = OpenProblem::NotFound;
    int result = -1;
    // The walk stops at the first accepted device and leaves its handle open as the link.
    for (ssize_t i = 0; i < count && result != 0; ++i) {
        libusb_device_descriptor descriptor{};
        if (logged("libusb_get_device_descriptor", libusb_get_device_descriptor(list[i], &descriptor)) < 0)
            continue;
        if (descriptor.idVendor != vendorId || descriptor.idProduct != productId)
            continue;
        const OpenProblem opened = openCandidateLocked(list[i]);
        if (opened != OpenProblem::None) {
            if (!isUnopenable(problem))
                problem = opened;
            continue;
        }
        if (identityAcceptedLocked() && serialAcceptedLocked(accept)) {
            result = 0;
        } else {
            if (handle) // a failed identity transfer has closed the link already
                closeLocked();
            // NotAccepted only replaces NotFound, never a refusal to open.
            if (problem == OpenProblem::NotFound)
                problem = OpenProblem::NotAccepted;
        }
    }
    libusb_free_device_list(list, 1);
    noteOpenProblem(result == 0 ? OpenProblem::None : problem);
    return result;
}

void UsbDevice::noteOpenProblem(OpenProblem problem)
{
    // exchange lets the signal fire only when the problem changes, so repeated failing searches do
    // not signal again.
    if (lastOpenProblem.exchange(problem) == problem)
        return;
    if (problem != OpenProblem::None)
        qCDebug(lcOrvelUsb, "no device opened: %s", qPrintable(openProblemText(problem)));
    emit openProblemChanged(int(problem));
}

OpenProblem UsbDevice::openCandidateLocked(libusb_device *device)
{
    libusb_device_handle *candidate = nullptr;
    // On success, handle is the open link with configuration kConfiguration set and interface
    // kInterface claimed. On failure the candidate is closed, and only its libusb error, mapped by
    // problemOf, is returned.
    int error = logged("libusb_open", libusb_open(device, &candidate));
    if (error < 0 || !candidate)
        return problemOf(error);
    error = logged("libusb_set_configuration", libusb_set_configuration(candidate, kConfiguration));
    if (error >= 0)
        error = logged("libusb_claim_interface", libusb_claim_interface(candidate, kInterface));
    if (error < 0) {
        libusb_release_interface(candidate, kInterface);
        libusb_close(candidate);
        return problemOf(error);
    }
    handle = candidate;
    return OpenProblem::None;
}

QList<AttachedOrvel> UsbDevice::ListAttached(const QString &databaseRoot)
{
    std::lock_guard<std::mutex> lock(transportLock);
    // Any open link is closed first, since each candidate is opened into handle in turn.
    closeLocked();
    QList<AttachedOrvel> found;
    libusb_context *const library = contextLocked();
    if (!library)
        return found;
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(library, &list);
    if (count < 0) {
        logged("libusb_get_device_list", int(count));
        return found;
    }
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor descriptor{};
        if (libusb_get_device_descriptor(list[i], &descriptor) < 0)
            continue;
        if (descriptor.idVendor != vendorId || descriptor.idProduct != productId)
            continue;
        AttachedOrvel orvel;
        orvel.bus = libusb_get_bus_number(list[i]);
        orvel.address = libusb_get_device_address(list[i]);
        // Every device with the ids is listed, openable or not, together with why it could not be
        // opened.
        orvel.problem = openCandidateLocked(list[i]);
        if (orvel.canOpen()) {
            const bool accepted = identityAcceptedLocked();
            // A failed identity request closed the handle: the unit answered nothing,
            // which is not the same as answering as something else.
            const bool answered = handle != nullptr;
            if (accepted)
                orvel.serial = serialLocked();
            closeLocked();
            if (!accepted && answered)
                continue; // not an Orvel
            if (!accepted)
                orvel.problem = OpenProblem::NotAnswering;
        }
        // The database supplies the serial when the device was not opened or gave none, so a Busy
        // device still gets one by its bus and address.
        if (orvel.serial.isEmpty())
            orvel.serial = DeviceDatabase::serialOf(vendorId, productId, orvel.bus, orvel.address, databaseRoot);
        orvel.mode = modeOfSerial(orvel.serial);
        found << orvel;
    }
    libusb_free_device_list(list, 1);
    return found;
}

void UsbDevice::closeLocked()
{
    if (!handle)
        return;
    libusb_release_interface(handle, kInterface);
    libusb_close(handle);
    handle = nullptr;
}

bool UsbDevice::serialAcceptedLocked(const std::function<bool(const QByteArray &)> &accept)
{
    // The serial number is read during the search only when someone asks about it, so
    // a plain open sends exactly the identity requests.
    if (serialFilter.isEmpty() && !accept)
        return true;
    const QByteArray serial = serialLocked();
    // A failed filter match rejects the device before accept is asked.
    if (!serialFilter.isEmpty() && !serialMatches(serial, serialFilter))
        return false;
    return !accept || accept(serial);
}

int UsbDevice::controlInLocked(int request, int value, int index, void *buffer, int length)
{
    const int result = logged("libusb_control_transfer (in)",
                              libusb_control_transfer(handle, kVendorIn, static_cast<uint8_t>(request),
                                                      static_cast<uint16_t>(value), static_cast<uint16_t>(index),
                                                      static_cast<unsigned char *>(buffer),
                                                      static_cast<uint16_t>(qMin(length, 0xFFFF)), kTimeoutMs));
    // Every failed IN closes the link. That is how ListAttached tells an unanswered identity
    // request, a null handle, from a wrong answer.
    if (result < 0) {
        closeLocked();
        return -1;
    }
    return result;
}

bool UsbDevice::identityAcceptedLocked()
{
    unsigned char answer[2] = {};
    // Each code must arrive as exactly 2 little-endian bytes. The brand is asked only after the
    // model matched.
    if (controlInLocked(OrvelRequest::ModelCode, 0, 0, answer, 2) != 2)
        return false;
    const quint16 model = qFromLittleEndian<quint16>(answer);
    if (model != modelCode)
        return false;
    if (controlInLocked(OrvelRequest::BrandCode, 0, 0, answer, 2) != 2)
        return false;
    const quint16 brand = qFromLittleEndian<quint16>(answer);
    qDebug("\nbrandid: %x", brand);
    qDebug("\nAPP_BRAND_ID: %x", brandCode);
    return brand == brandCode;
}
