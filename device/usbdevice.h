#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "device/attachedorvel.h"
#include "device/devicedatabase.h"

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

// USB transport to one device over libusb-1.0 (synchronous API).
//
// The link opens lazily: a control transfer on a closed link runs the opening search
// first, and a failed control transfer closes the link again, so the next request
// heals it. Every open rescans the bus and checks the device's identity (vendor
// request 0xFF must answer the model code, 0xFE the brand code).
//
// Each link is a unit of its own: it owns its USB library context (made on first use,
// released with the link) and a non-recursive transport lock, held for exactly one
// transfer (or one whole opening search) of this link. The threads that share a link
// (a session's worker, the live poller, the upgrader) take turns through that lock;
// two links never wait on each other, so two Orvels transfer at the same time.
//
// Every operation returns a negative value for failure.
class UsbDevice : public QObject
{
    Q_OBJECT

public:
    UsbDevice();
    ~UsbDevice() override;

    UsbDevice(const UsbDevice &) = delete;
    UsbDevice &operator=(const UsbDevice &) = delete;

    // Vendor and product identifier to look for (takes the lock).
    void SetIds(quint16 vendor, quint16 product);
    // Expected answers of requests 0xFF and 0xFE; used during construction only.
    void SetModelCode(quint16 code);
    void SetBrandCode(quint16 code);

    // Closes any open link, rescans the bus and opens the first accepted device.
    // 0 when a device was accepted, -1 otherwise (then the link is closed).
    int Open();
    // Why the last opening search (Open, or the one a transfer on a closed link runs)
    // ended without a device: an attached Orvel refused (permission denied, busy in
    // another program), nothing with the Orvel's ids on the bus, or nothing accepted.
    // None after a search that opened a device, and before the first search.
    OpenProblem LastOpenProblem() const { return lastOpenProblem.load(); }
    // Releases interface 0 and closes the link; safe on a closed link.
    void Close();

    // Vendor control transfer device-to-host (request type 0xC0). Only the low 8 bits
    // of request and the low 16 bits of value and index are sent. Returns the number of
    // bytes received (may be short) or -1; a failure closes the link.
    int ControlIn(int request, int value, int index, void *buffer, int length);
    // Vendor control transfer host-to-device (request type 0x40); no data or length 0
    // sends a request without data stage. Returns the bytes sent or -1.
    int ControlOut(int request, int value, int index, const void *data, int length);
    // Bulk read from endpoint (0x81..0x83). Never opens the link: -1 at once when it is
    // closed. Otherwise the library's result (bytes read or a negative error code; a
    // time-out after some bytes gives their count); a failed bulk read leaves the link open.
    int BulkRead(void *buffer, int length, int endpoint);
    // The serial number string (string descriptor 3, language id 0) as bytes; empty
    // when the link is closed or the descriptor cannot be read.
    QByteArray SerialNumber();
    // What SerialNumber last read from a device (empty before the first read). Sends
    // nothing; for showing which device the commands talk to.
    QByteArray LastSerialNumber() const;

    // Only the device whose serial number is this one is accepted by the opening search
    // (a device in its bootloader, reporting the serial followed by "b", included). Empty,
    // the default: the first accepted device, and no serial number read while searching.
    void SetSerialFilter(const QByteArray &serial);
    // The serial numbers of every attached device that passes the identity check, in bus
    // order. Leaves the link closed.
    QList<QByteArray> AttachedSerials();
    // Every device with the Orvel's USB ids, in bus order, with its serial number, mode,
    // bus, address and whether it can be opened (see attachedorvel.h). Opens each one
    // briefly, ignores the serial filter and leaves the link closed. A device that cannot
    // be opened takes its serial number from the system's device database under
    // databaseRoot, when it records one.
    QList<AttachedOrvel> ListAttached(const QString &databaseRoot = DeviceDatabase::systemRoot());
    // Whether a reported serial number belongs to the wanted one.
    static bool serialMatches(const QByteArray &serial, const QByteArray &wanted);

    // Giving up on a device that stopped answering. While a command runs (between
    // BeginCommand and EndCommand, from any thread), the device object watches a
    // monotonic clock that every successful transfer of a command's own work resets (an
    // explicit Open that accepted a device counts; the identity requests of the reopening
    // after a failed transfer and the transfers of a Scaffolding scope do not: a device
    // may still answer those while it no longer does the command's work); once none has
    // succeeded for the limit, the command has given up: every transfer, opening search
    // and serial read of this object fails at once, without touching the bus, until the
    // last command ends. The retries of a command thus end within the limit and one
    // transfer. Outside commands (the live poller on its own) nothing is refused.
    void SetGiveUpLimit(int milliseconds); // 0 or less: never give up
    int GiveUpLimit() const { return giveUpLimitMs.load(); }
    // Starts a command (they may nest): the clock starts afresh.
    void BeginCommand();
    void EndCommand();
    // Starts the clock afresh within a command, e.g. after the user asked to try again.
    void RestartAnswerClock();
    // Whether the running command has given up on the device.
    bool StoppedAnswering() const;

    // A command for the length of a scope.
    class Command
    {
    public:
        explicit Command(UsbDevice &d) : device(d) { device.BeginCommand(); }
        ~Command() { device.EndCommand(); }
        Command(const Command &) = delete;
        Command &operator=(const Command &) = delete;

    private:
        UsbDevice &device;
    };

signals:
    // An opening search ended with another LastOpenProblem() than the one before. Sent
    // from the thread that ran the search, with the transport lock held: connect with
    // a queued connection. The problem travels as its plain value (an OpenProblem), so
    // the queued copy is the toolkit's own.
    void openProblemChanged(int problem);

protected:
    // While one lives, the successful transfers of the thread that made it do not reset
    // this link's answer clock (the configuration access handshake around a block
    // transfer); other threads' transfers and other links are not affected.
    class Scaffolding
    {
    public:
        explicit Scaffolding(UsbDevice &device);
        ~Scaffolding();
        Scaffolding(const Scaffolding &) = delete;
        Scaffolding &operator=(const Scaffolding &) = delete;

    private:
        UsbDevice &device;
    };

private:
    // Lock-free forms, called with the transport lock held. accept, when given, sees the
    // serial number of each device that passed the identity check and keeps it open by
    // returning true.
    int openLocked(const std::function<bool(const QByteArray &)> &accept = {});
    // Opens one device, sets configuration 1 and claims interface 0; on success the
    // handle is the link. Otherwise the link stays closed and the result says why.
    OpenProblem openCandidateLocked(libusb_device *device);
    void noteOpenProblem(OpenProblem problem);
    void closeLocked();
    int controlInLocked(int request, int value, int index, void *buffer, int length);
    bool identityAcceptedLocked();
    bool serialAcceptedLocked(const std::function<bool(const QByteArray &)> &accept);
    QByteArray serialLocked();
    // This link's library context, made on first use (null when the library refuses).
    libusb_context *contextLocked();

    // Held for one transfer or one opening search of this link; guards the handle, the
    // context, the ids and the serial filter.
    std::mutex transportLock;
    libusb_context *context = nullptr;
    quint16 productId = 0;
    quint16 vendorId = 0;
    quint16 modelCode = 0;
    quint16 brandCode = 0;
    libusb_device_handle *handle = nullptr;
    mutable std::mutex lastSerialLock;
    QByteArray lastSerial;
    QByteArray serialFilter;
    std::atomic<OpenProblem> lastOpenProblem{OpenProblem::None};

    // Notes a transfer the device answered.
    void answered();
    // The threads that hold a Scaffolding of this link, once per open scope.
    std::mutex scaffoldingLock;
    std::vector<std::thread::id> scaffoldingThreads;
    std::atomic<int> giveUpLimitMs{10000};
    std::atomic<int> activeCommands{0};
    std::atomic<qint64> lastAnswerMs{0}; // on the monotonic clock below
};
