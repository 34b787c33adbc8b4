#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

// Control API of the virtual Orvel: the emulated device that answers the libusb-1.0
// calls of the program in the orvel-virtual executable and in every test.
//
// The bus holds one or more emulated devices, in bus order; device 0 is the one that
// exists after reset(). Every function is thread-safe and may be called while the
// program's threads are talking to the device. Functions taking `device` address the
// device at that bus position.
//
// Factory state (reset()): one device plugged in, VID 0x16C0 / PID 0x078C, model 731,
// brand 0, application mode, serial "240500017", internal flash erased except a valid
// application version block (brand 0, version 3.3) and a bootloader version block
// (version text "BL 1.02" at 0x08003FE0, the serial number at 0x08003FF0),
// external flash erased (0xFF) except the configuration store, which holds sixteen
// default configurations (stored scrambled, as the program writes them), status word
// 0, timers 1000 / 500 ms, no latency, no faults, empty log, overlap counter 0.
namespace VirtualOrvel {

enum class Mode { Application, Bootloader };

// What a log entry records.
enum class Event {
    Scan,       // the program fetched the device list (one per opening search)
    Open,       // libusb_open of a device (device = bus position)
    Close,      // libusb_close
    Control,    // a vendor control transfer
    Bulk,       // a bulk transfer
    Descriptor, // a string descriptor request
};

struct Transfer {
    Event event = Event::Control;
    int device = -1;   // bus position of the device, -1 when none
    bool in = false;   // direction device-to-host
    int request = 0;   // bRequest (Control) or descriptor index (Descriptor)
    int value = 0;     // wValue
    int index = 0;     // wIndex
    int length = 0;    // wLength / bulk length asked for
    int result = 0;    // what the library call returned (bytes or a negative error)
    int endpoint = 0;  // bulk endpoint address (Bulk only)
};

// How a fault rule disturbs a matching transfer.
enum class FaultKind {
    Fail,    // the transfer fails with an I/O error, nothing stored or returned
    Timeout, // the device does not answer: the transfer fails with a time-out
    Short,   // the transfer moves `shortBy` bytes fewer than asked (at least 0)
    Corrupt, // IN: byte `offset` (modulo the bytes returned) of the answer is inverted
    Unplug,  // the device leaves the bus as the transfer starts; the transfer fails
    TimeoutAfter, // bulk IN: the first `afterBytes` bytes of the answer arrive, then the
                  // transfer times out (the library reports them in its byte count);
                  // on other transfers as Timeout
};

struct FaultRule {
    int request = -1;   // control request code to match; -1 = any control request
    int endpoint = 0;   // when not 0: match bulk reads of this endpoint instead
    FaultKind kind = FaultKind::Fail;
    int times = -1;     // how many matching transfers are disturbed; -1 = every one
    int skip = 0;       // matching transfers let through before the rule starts
    int shortBy = 1;    // Short: bytes missing
    int offset = 0;     // Corrupt: byte of the answer to invert
    int afterBytes = 0; // TimeoutAfter: bytes that arrive before the time-out
    int device = -1;    // bus position of the device whose transfers match; -1 = every device
};

// Whole bus back to the factory state described above (and no longer saved to the
// ORVEL_VIRTUAL_STATE file at exit).
void reset();

// Bus population.
int deviceCount();
// Appends a device in factory state at the end of the bus; returns its bus position.
int addDevice(quint16 model = 731, quint16 brand = 0);
void setPlugged(bool plugged, int device = 0);
bool isPlugged(int device = 0);
void setIdentity(quint16 model, quint16 brand, int device = 0);
void setUsbIds(quint16 vendorId, quint16 productId, int device = 0);

// Whether the library reports hotplug support (libusb_has_capability); default true.
// Hotplug callbacks see arrivals and departures (plug, unplug, re-enumeration) when
// the program handles events.
void setHotplugSupported(bool supported);

// Firmware state.
void setMode(Mode mode, int device = 0);
Mode mode(int device = 0);
// The application serial (9 characters); in bootloader mode the device reports it
// followed by "b".
void setSerial(const QByteArray &serial, int device = 0);
QByteArray serial(int device = 0);
// How long the device stays off the bus after request 4 before it comes back in the
// other mode (milliseconds; default 20).
void setReenumerationDelay(int ms);
// Number of completed mode switches of a device (request 4).
int modeSwitches(int device = 0);

// Memories, plain (internal flash as the firmware sees it, external flash as stored).
// Internal addresses are absolute (from 0x08000000); out-of-range parts are ignored.
QByteArray readInternal(quint32 address, int length, int device = 0);
void writeInternal(quint32 address, const QByteArray &bytes, int device = 0);
QByteArray readExternal(quint32 address, int length, int device = 0);
void writeExternal(quint32 address, const QByteArray &bytes, int device = 0);
int externalFlashBytes();

quint32 status(int device = 0);
void setStatus(quint32 value, int device = 0);
// While set, request 7 never sets bit 0 (the configuration access flag stays clear).
void setStatusBit0StuckClear(bool stuck, int device = 0);

quint16 deviceOnTime(int device = 0);
quint16 streamOnTime(int device = 0);
void setDeviceOnTime(quint16 ms, int device = 0);
void setStreamOnTime(quint16 ms, int device = 0);

// Request 15 count, and which stored configuration (0..15) drives the DMX output.
int updateConfigCount(int device = 0);
void setActiveConfiguration(int n, int device = 0);

// Time every transfer spends inside the device (microseconds, default 0).
void setLatencyUs(int us);
// How long a transfer that times out blocks before it fails (ms, default 5; the real
// library would wait the full time-out of the call).
void setTimeoutDelayMs(int ms);
// While false, the device is on the bus but answers nothing (every transfer times out).
void setAnswering(bool answering, int device = 0);

// Whether the program may open a device, as the operating system would decide it:
// PermissionDenied makes libusb_open fail with LIBUSB_ERROR_ACCESS (no udev rule); Busy
// lets it open but makes setting the configuration and claiming interface 0 fail with
// LIBUSB_ERROR_BUSY (another program holds it). Default Allowed.
enum class OpenAccess { Allowed, PermissionDenied, Busy };
void setOpenAccess(OpenAccess access, int device = 0);

// Fault rules, applied in the order they were added to the transfers of the device each
// names (FaultRule::device), or of every device.
void addFault(const FaultRule &rule);
void clearFaults();

// Request log.
QVector<Transfer> log();
// Only the control transfers, in order.
QVector<Transfer> controlLog();
int count(Event event);
void clearLog();
// While false nothing is logged (for long runs such as the live demo). Default true.
void setLogging(bool enabled);

// Number of times a transfer entered a device while another was still inside one.
int overlapCount();

// Live frames: the spectrum and DMX frames are computed from a monotonic clock; a
// frozen clock (ms >= 0) makes them repeatable, -1 lets the clock run again.
void freezeLiveClock(qint64 ms);
QByteArray spectrumFrame();  // 1024 bytes, as endpoint 0x81 would answer now
QByteArray dmxOutFrame();    // 512 bytes, endpoint 0x82
QByteArray dmxInFrame();     // 512 bytes, endpoint 0x83
// The spectrum (and so the DMX output) from an audio file, looped, analysed as the show
// preview does; an empty path goes back to the synthetic spectrum. False when the file
// cannot be analysed (the synthetic spectrum stays). reset() goes back to it too.
bool setAudioFile(const QString &path);

// The whole bus (every device's memories, mode, serial, identity, status word, timers and
// running configuration) to and from a state file. False when the file cannot be
// written, or is not a complete state file (the bus is then left as it was).
bool saveState(const QString &path);
bool loadState(const QString &path);

// Scenario from the environment, read once when the virtual bus first comes to life
// (libusb_init or the first call of this API): ORVEL_VIRTUAL_ABSENT=1 starts unplugged,
// ORVEL_VIRTUAL_LATENCY_US=n sets the latency, ORVEL_VIRTUAL_BOOTLOADER=1 starts in
// bootloader mode, ORVEL_VIRTUAL_SERIAL=s sets the serial. reset() ignores it.
// ORVEL_VIRTUAL_OPEN=denied or busy refuses the first device to the program (setOpenAccess);
// ORVEL_VIRTUAL_OPEN_MS=n lets it be opened n ms after the bus came to life.
// ORVEL_VIRTUAL_SILENT=1 keeps the first device on the bus answering nothing (setAnswering).
// ORVEL_VIRTUAL_ARRIVE_MS=n keeps the first device off the bus for n ms after the bus
// came to life, as a unit plugged in after the program started.
// ORVEL_VIRTUAL_STATE=FILE loads the bus from FILE first when it exists (the variables
// above then apply on top of it) and saves it to FILE when the process ends.
// ORVEL_VIRTUAL_FAULT=REQUEST:KIND[:SKIP[:TIMES]][@UNIT],... adds fault rules (KIND fail,
// timeout, short, corrupt or unplug; REQUEST -1 for any control request); with @UNIT a
// rule applies to that unit only (counted from 1 in bus order), else to every unit.
// ORVEL_VIRTUAL_OPEN takes @UNIT the same way (busy@2: the second unit is held by another
// program); without it, it names the first unit.
// ORVEL_VIRTUAL_UNITS=N (1 to 16, default 1) attaches N units, a rig on one hub. Unit 1
// has the serial above (240500017, or ORVEL_VIRTUAL_SERIAL); each further unit has the
// next number not taken on the bus: 240500018, 240500019, ... (the trailing digits
// counted up, keeping their width; a serial without trailing digits gets 2, 3, ...
// appended). With ORVEL_VIRTUAL_STATE the one FILE holds the whole rig, every unit
// with its own memories, timers, mode and serial, and the rig comes back as it was: the
// first N units of the file keep their state, units the file does not hold yet join in
// factory state, and units of the file beyond N stay in it, unplugged, until a run asks
// for them again. Without ORVEL_VIRTUAL_UNITS the bus is the file's as it was saved.
// A value that is not a whole number from 1 to 16 is named in a warning and the bus
// keeps its default (one unit, or the file's units).
// ORVEL_VIRTUAL_AUDIO=FILE takes the spectrum from FILE, looped (setAudioFile).

} // namespace VirtualOrvel
