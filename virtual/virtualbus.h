#pragma once

// Internal state of the virtual Orvel, shared by the files of virtual/. Everything in
// Bus is guarded by Bus::mutex.

#include "config/streammodel.h"
#include "virtual/virtualorvel.h"

#include <QElapsedTimer>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace VirtualOrvel {

inline constexpr int kInternalBytes = 256 * 1024;
inline constexpr quint32 kInternalBase = 0x08000000;
inline constexpr int kExternalBytes = 1024 * 1024;
inline constexpr int kRecordBytes = 1152;
inline constexpr int kRecordCount = 16;
inline constexpr quint32 kStoreBase = 0x1B000;
inline constexpr int kSpectrumBins = 512;
inline constexpr int kDmxChannels = 512;
inline constexpr int kMaxUnits = 16; // ORVEL_VIRTUAL_UNITS and @UNIT

struct Device
{
    quint16 vendorId = 0x16C0;
    quint16 productId = 0x078C;
    quint16 model = 731;
    quint16 brand = 0;
    bool plugged = true;
    bool answering = true;
    OpenAccess access = OpenAccess::Allowed;
    qint64 accessUntilMs = -1; // access holds until then on the bus clock; -1: for good
    Mode mode = Mode::Application;
    QByteArray serial = "240500017";
    // Renewed (freshGeneration) whenever the device leaves the bus; handles of an older
    // generation are dead. Unique across the bus's life, so a device rebuilt by reset()
    // is a new arrival as well.
    quint64 generation = 0;
    qint64 offBusUntilMs = 0;
    int modeSwitches = 0;

    std::vector<unsigned char> internal;
    // External flash, kExternalBytes once in use; empty while it still holds its factory
    // content (erased, with the default configuration store), which ext() fills in.
    std::vector<unsigned char> external;
    std::vector<unsigned char> &ext();
    QByteArray testBlock;
    quint32 status = 0;
    bool statusBit0StuckClear = false;
    quint16 deviceOnTime = 1000;
    quint16 streamOnTime = 500;

    int updateConfigCount = 0;
    int activeConfiguration = 0;
    StreamModel streamModel; // the record the device runs (plain) and its stream levels

    Device();
    // A device whose memories are about to be filled from elsewhere (a state file).
    struct Unfilled {};
    explicit Device(Unfilled) {}
    void factoryState();
    void takeUpConfiguration();
    void storeSerial();
};

// One registered hotplug callback of the emulated library. `seen` holds the matching
// devices it has been told about (referenced device objects), so that each call that
// handles events can report what arrived and what left since.
struct HotplugRegistration
{
    int handle = 0;
    void *context = nullptr;
    int events = 0;
    int vendorId = -1;
    int productId = -1;
    void *callback = nullptr; // libusb_hotplug_callback_fn
    void *userData = nullptr;
    std::vector<void *> seen; // libusb_device *
};

struct Bus
{
    std::mutex mutex;
    std::vector<Device> devices;
    std::vector<FaultRule> faults;
    QVector<Transfer> log;
    bool logging = true;
    int latencyUs = 0;
    int timeoutDelayMs = 5;
    int reenumerationDelayMs = 20;
    bool hotplugSupported = true;
    std::vector<HotplugRegistration> hotplug;
    int nextHotplugHandle = 1;
    qint64 frozenClockMs = -1;
    QElapsedTimer clock;

    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};

    Bus();
    void factoryReset();
    qint64 nowMs() const { return clock.elapsed(); }
    qint64 liveMs() const { return frozenClockMs >= 0 ? frozenClockMs : clock.elapsed(); }
    bool onBus(const Device &d) const { return d.plugged && nowMs() >= d.offBusUntilMs; }
    OpenAccess accessOf(const Device &d) const
    {
        return d.accessUntilMs >= 0 && nowMs() >= d.accessUntilMs ? OpenAccess::Allowed : d.access;
    }
    void record(const Transfer &t);
};

// A generation number never handed out before.
quint64 freshGeneration();

// The one bus of the process (created on first use, reading the environment once).
Bus &bus();

// Marks a transfer inside the devices for overlap detection.
class InsideDevice
{
public:
    InsideDevice();
    ~InsideDevice();
    InsideDevice(const InsideDevice &) = delete;
    InsideDevice &operator=(const InsideDevice &) = delete;
};

// What a fault rule decided for one transfer (taken under the bus mutex).
struct FaultDecision
{
    bool active = false;
    FaultRule rule;
};
FaultDecision matchFault(Bus &b, int device, int request, int endpoint);

// Firmware: answer one control transfer or bulk read of device d (bus mutex held).
// Returns bytes moved or a negative libusb error.
int firmwareControl(Bus &b, Device &d, uint8_t requestType, uint8_t request, uint16_t value,
                    uint16_t index, unsigned char *data, uint16_t length);
int firmwareBulk(Bus &b, Device &d, unsigned char endpoint, unsigned char *data, int length);

// Live frames at a time (ms), and the DMX output of a device's running configuration.
// With an audio file set, the spectrum is the file's (looped), the DMX output follows it.
void spectrumAt(qint64 ms, unsigned char *frame1024);
void dmxInAt(qint64 ms, unsigned char *frame512);
void dmxOutAt(Device &d, qint64 ms, unsigned char *frame512);

// The spectrum from an audio file (virtualaudio.cpp), with the bus mutex held: an empty
// path goes back to the synthetic spectrum. False (and error says why) when the file
// cannot be analysed; the spectrum is then the synthetic one.
bool setAudioFileLocked(const QString &path, QString *error);
// The audio file's frame at ms, looped; false when no file is set.
bool audioSpectrumAt(qint64 ms, unsigned char *frame1024);

// The state file (virtualstate.cpp), with the bus mutex held: every device's memories,
// mode, serial, identity, status, timers and running configuration.
bool saveStateLocked(Bus &b, const QString &path);
bool loadStateLocked(Bus &b, const QString &path);
// Loads ORVEL_VIRTUAL_STATE when it names an existing state file and saves the bus there
// at exit (called once when the bus is created).
void stateFromEnvironment(Bus &b);

// After reset(): the bus is no longer written to the state file at exit.
void stopSavingState();
// Fault rules from ORVEL_VIRTUAL_FAULT (called once when the bus is created).
void faultsFromEnvironment(Bus &b);

// The serial of the unit after those on the bus: serial's trailing digits counted up
// until the number is not taken (see ORVEL_VIRTUAL_UNITS).
QByteArray nextFreeSerial(const QByteArray &serial, const std::vector<Device> &devices);
// "N" or "N@UNIT" (UNIT from 1): the text before '@', and the bus position it names
// (-1: none given, every device or the first one, as the variable says). False when
// UNIT is not a number from 1 to 16.
bool splitUnit(const QByteArray &item, QByteArray *text, int *device);

// Writes the program's default configuration record into a 1152-byte buffer.
void defaultRecord(unsigned char *record);

} // namespace VirtualOrvel
