/*
 * Simulates a bus of virtual units. Each Device holds an internal and an external flash image, its
 * identity, mode, plug and access state, and a stream model fed from its active configuration
 * record. A single Bus holds the devices, fault rules, a transfer log and timing settings behind
 * one mutex; it is built on first use from saved state and the environment, and is never freed.
 * The control functions take that mutex and, for per-unit calls, find the unit by index, doing
 * nothing or returning a fallback when the index is out of range.
 */
#include "virtual/virtualbus.h"

#include "device/wordscrambler.h"

#include <QtGlobal>

#include <cctype>
#include <cstring>

namespace VirtualOrvel {

namespace {

// Once the log reaches this many transfers, record drops the older half in one step.
constexpr int kLogLimit = 200000;

void putLe32(unsigned char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Zeroes a 48-byte block at a flash address and writes major and minor as little-endian words at
// offsets 8 and 12. The address must lie inside the internal image.
void writeVersionBlock(std::vector<unsigned char> &flash, quint32 address, qint32 major, qint32 minor)
{
    unsigned char *p = flash.data() + (address - kInternalBase);
    std::memset(p, 0, 48);
    putLe32(p + 8, quint32(major));
    putLe32(p + 12, quint32(minor));
}

} // namespace

// Builds an unencoded record. Bytes 0..1023 hold 512 little-endian words with value k+8 (word 0 is
// 8, word 511 is 519). Eight 16-byte slots follow from byte 1024. Each slot holds six words {0,
// 20, 1+31i, 32+31i, (8-i)², 0}, for example 63, 94 and 36 in the middle three for i = 2, then the
// bytes 0, 255, 0. Everything else stays zero.
void defaultRecord(unsigned char *record)
{
    std::memset(record, 0, kRecordBytes);
    for (int k = 0; k < 512; ++k) {
        const int v = k + 8;
        record[2 * k] = static_cast<unsigned char>(v);
        record[2 * k + 1] = static_cast<unsigned char>(v >> 8);
    }
    for (int i = 0; i < 8; ++i) {
        unsigned char *s = record + 1024 + 16 * i;
        const quint16 fields[6] = {0, 20, quint16(1 + 31 * i), quint16(32 + 31 * i), quint16((8 - i) * (8 - i)), 0};
        for (int f = 0; f < 6; ++f) {
            s[2 * f] = static_cast<unsigned char>(fields[f]);
            s[2 * f + 1] = static_cast<unsigned char>(fields[f] >> 8);
        }
        s[12] = 0;
        s[13] = 255;
        s[14] = 0;
    }
}

// Returns the next serial after this one that no device uses, keeping the non-digit stem and the
// width of the trailing number. For example, "240500017" gives "240500018", "AB09" gives "AB10",
// and "AB" with no digits gives "AB2". At most 18 trailing digits are read, so the number fits a
// qint64. The loop ends because the device list is finite.
QByteArray nextFreeSerial(const QByteArray &serial, const std::vector<Device> &devices)
{
    int digits = 0;
    while (digits < serial.size() && digits < 18 && std::isdigit(static_cast<unsigned char>(serial.at(serial.size() - 1 - digits))))
        ++digits;
    const QByteArray stem = serial.left(serial.size() - digits);
    const qint64 first = digits > 0 ? serial.right(digits).toLongLong() : 1;
    const auto taken = [&devices](const QByteArray &s) {
        for (const Device &d : devices)
            if (d.serial == s)
                return true;
        return false;
    };
    for (qint64 n = first + 1;; ++n) {
        const QByteArray number = QByteArray::number(n);
        const QByteArray candidate = stem + QByteArray(qMax(0, digits - int(number.size())), '0') + number;
        if (!taken(candidate))
            return candidate;
    }
}

// Splits "text@N" into the text and unit index N-1, so "busy@2" gives "busy" and 1. Without '@'
// the whole item is the text and the unit is -1. A unit that is not a number from 1 to kMaxUnits
// returns false, with the text already set and the unit left at -1.
bool splitUnit(const QByteArray &item, QByteArray *text, int *device)
{
    const int at = item.indexOf('@');
    *text = at < 0 ? item : item.left(at);
    *device = -1;
    if (at < 0)
        return true;
    bool ok = false;
    const int unit = item.mid(at + 1).toInt(&ok);
    if (!ok || unit < 1 || unit > kMaxUnits)
        return false;
    *device = unit - 1;
    return true;
}

// A process-wide atomic counter: the first call returns 1, and no two calls return the same value,
// whatever the thread.
quint64 freshGeneration()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

Device::Device()
    : generation(freshGeneration())
{
    factoryState();
}

void Device::factoryState()
{
    // The internal image starts all 0xFF before the version blocks, boot text and serial are
    // written into it. The boot text is copied with its terminating zero byte.
    internal.assign(kInternalBytes, 0xFF);
    writeVersionBlock(internal, 0x0803FFD0, 3, 3);
    writeVersionBlock(internal, 0x08003FD0, 1, 0);
    const char bootText[] = "BL 1.02";
    std::memcpy(internal.data() + (0x08003FE0 - kInternalBase), bootText, sizeof bootText);
    serial = "240500017";
    storeSerial();
    // External flash is left empty here. ext() builds it on first access, and takeUpConfiguration
    // below falls back to defaultRecord while it is empty.
    external.clear(); // factory content, filled in on first use
    testBlock.clear();
    status = 0;
    statusBit0StuckClear = false;
    deviceOnTime = 1000;
    streamOnTime = 500;
    updateConfigCount = 0;
    activeConfiguration = 0;
    mode = Mode::Application;
    offBusUntilMs = 0;
    modeSwitches = 0;
    plugged = true;
    answering = true;
    accessUntilMs = -1;
    // Runs last, so the stream model loads from the configuration state just reset above.
    takeUpConfiguration();
}

std::vector<unsigned char> &Device::ext()
{
    // Materialises factory content the first time: all 0xFF, with kRecordCount default records
    // encoded at kStoreBase plus n record sizes. The external flash functions reach flash through
    // here, so a read before any write sees these records.
    if (external.empty()) {
        external.assign(kExternalBytes, 0xFF);
        for (int n = 0; n < kRecordCount; ++n) {
            unsigned char *record = external.data() + kStoreBase + n * kRecordBytes;
            defaultRecord(record);
            WordScrambler::encode(record, kRecordBytes);
        }
    }
    return external;
}

void Device::storeSerial()
{
    // The bootloader keeps the serial number in the last 16 bytes of its version block.
    unsigned char *p = internal.data() + (0x08003FF0 - kInternalBase);
    std::memset(p, 0, 16);
    // Only the first 16 bytes of the serial fit. A longer serial is cut, and a shorter one is
    // padded with the zeroes written above.
    std::memcpy(p, serial.constData(), std::size_t(qMin(int(serial.size()), 16)));
}

void Device::takeUpConfiguration()
{
    unsigned char record[kRecordBytes];
    // Before external flash exists, the default record is used directly instead of building the
    // whole image just to read one record.
    if (external.empty()) {
        defaultRecord(record);
    } else {
        std::memcpy(record, external.data() + kStoreBase + activeConfiguration * kRecordBytes, kRecordBytes);
        WordScrambler::decode(record, kRecordBytes);
    }
    streamModel.setRecord(record);
    // The model is reset after the record changes, so no state from the previous configuration
    // carries over.
    streamModel.reset();
}

Bus::Bus()
{
    clock.start();
    factoryReset();
}

void Bus::factoryReset()
{
    devices.clear();
    // A reset bus has exactly one unit, in factory state.
    devices.emplace_back();
    faults.clear();
    log.clear();
    logging = true;
    latencyUs = 0;
    timeoutDelayMs = 5;
    reenumerationDelayMs = 20;
    hotplugSupported = true;
    frozenClockMs = -1;
    overlaps = 0;
    // An empty path only drops the audio source and cannot fail.
    setAudioFileLocked(QString(), nullptr);
}

void Bus::record(const Transfer &t)
{
    if (!logging)
        return;
    // Trimming half the log at once keeps appends cheap. Afterwards, log(), controlLog() and
    // count() cover only the transfers kept.
    if (log.size() >= kLogLimit)
        log.remove(0, kLogLimit / 2);
    log.append(t);
}

namespace {

// ORVEL_VIRTUAL_UNITS: the rig's size, applied on top of the state file's units.
void unitsFromEnvironment(Bus &b)
{
    const QByteArray text = qgetenv("ORVEL_VIRTUAL_UNITS");
    if (text.trimmed().isEmpty())
        return;
    bool ok = false;
    const int units = text.trimmed().toInt(&ok);
    if (!ok || units < 1 || units > kMaxUnits) {
        qWarning("ORVEL_VIRTUAL_UNITS: \"%s\" is not a number of units from 1 to %d; the bus keeps %d unit(s)",
                 text.constData(), kMaxUnits, int(b.devices.size()));
        return;
    }
    for (std::size_t i = 0; i < b.devices.size(); ++i) {
        Device &d = b.devices[i];
        // Units up to the requested number are plugged and the rest unplugged. A unit that goes
        // from plugged to unplugged gets a fresh generation.
        const bool wanted = int(i) < units;
        if (d.plugged && !wanted)
            d.generation = freshGeneration();
        d.plugged = wanted;
    }
    const QByteArray first = b.devices.front().serial;
    // Missing units are appended in factory state, which is plugged, each with the next free
    // serial after the first unit's. For example, with one unit "240500017" and a request for 3,
    // the new units get "240500018" and "240500019".
    while (int(b.devices.size()) < units) {
        const QByteArray serial = nextFreeSerial(first, b.devices);
        b.devices.emplace_back();
        b.devices.back().serial = serial;
        b.devices.back().storeSerial();
    }
}

void applyEnvironment(Bus &b)
{
    Device &d = b.devices.front();
    if (qEnvironmentVariableIntValue("ORVEL_VIRTUAL_BOOTLOADER") == 1)
        d.mode = Mode::Bootloader;
    bool ok = false;
    const int latency = qEnvironmentVariableIntValue("ORVEL_VIRTUAL_LATENCY_US", &ok);
    if (ok && latency >= 0)
        b.latencyUs = latency;
    if (qEnvironmentVariableIntValue("ORVEL_VIRTUAL_NO_HOTPLUG") == 1)
        b.hotplugSupported = false;
    const QByteArray serial = qgetenv("ORVEL_VIRTUAL_SERIAL");
    // The serial is set before unitsFromEnvironment, so added units number on from it.
    if (!serial.isEmpty())
        d.serial = serial.left(126);
    d.storeSerial();
    // The further units follow the first one's serial.
    unitsFromEnvironment(b);
    // Re-fetched because unitsFromEnvironment may append devices, and emplace_back can reallocate
    // the vector and leave d dangling.
    Device &first = b.devices.front();
    if (qEnvironmentVariableIntValue("ORVEL_VIRTUAL_ABSENT") == 1)
        first.plugged = false;
    QByteArray access;
    int unit = -1;
    if (!splitUnit(qgetenv("ORVEL_VIRTUAL_OPEN"), &access, &unit) || unit >= int(b.devices.size())) {
        qWarning("ORVEL_VIRTUAL_OPEN: \"%s\" names no unit on the bus; ignored", qgetenv("ORVEL_VIRTUAL_OPEN").constData());
        // Clearing access means no refusal is set when the unit named is bad or absent.
        access.clear();
    }
    // A missing unit number (-1) means the first unit.
    Device &refused = b.devices[std::size_t(qMax(0, unit))];
    if (access == "denied")
        refused.access = OpenAccess::PermissionDenied;
    else if (access == "busy")
        refused.access = OpenAccess::Busy;
    // The refusal lasts this long (a udev rule applied late); then the unit opens.
    const int accessMs = qEnvironmentVariableIntValue("ORVEL_VIRTUAL_OPEN_MS", &ok);
    // The time limit applies to the unit named even when no refusal was set here. Without it,
    // accessUntilMs is left as it was.
    if (ok && accessMs >= 0)
        refused.accessUntilMs = b.nowMs() + accessMs;
    if (qEnvironmentVariableIntValue("ORVEL_VIRTUAL_SILENT") == 1)
        first.answering = false;
    // A unit plugged in a while after the program started (orvelctl --wait).
    const int arrive = qEnvironmentVariableIntValue("ORVEL_VIRTUAL_ARRIVE_MS", &ok);
    // Only a positive delay takes the first unit off the bus.
    if (ok && arrive > 0)
        first.offBusUntilMs = b.nowMs() + arrive;
}

Bus *createBus()
{
    auto *b = new Bus;
    // Saved state is loaded first, then the environment is applied over it, then fault rules. The
    // audio file comes last, and if it fails only a warning is given.
    stateFromEnvironment(*b);
    applyEnvironment(*b);
    faultsFromEnvironment(*b);
    const QString audio = qEnvironmentVariable("ORVEL_VIRTUAL_AUDIO");
    QString error;
    if (!audio.isEmpty() && !setAudioFileLocked(audio, &error))
        qWarning("ORVEL_VIRTUAL_AUDIO: %s %s; the spectrum stays the synthetic one", qPrintable(audio),
                 qPrintable(error));
    return b;
}

} // namespace

Bus &bus()
{
    // Never destroyed: the program's threads and static objects may still reach the
    // bus while the process ends.
    static Bus *instance = createBus();
    return *instance;
}

InsideDevice::InsideDevice()
{
    // fetch_add returns the count before this entry, so a nonzero value means another thread was
    // already inside and is counted as an overlap.
    if (bus().inside.fetch_add(1) > 0)
        bus().overlaps.fetch_add(1);
}

InsideDevice::~InsideDevice()
{
    bus().inside.fetch_sub(1);
}

FaultDecision matchFault(Bus &b, int device, int request, int endpoint)
{
    FaultDecision decision;
    for (FaultRule &rule : b.faults) {
        // A bulk call (endpoint nonzero) matches rules for that endpoint. A control call matches
        // endpoint-0 rules whose request is -1 (any) or equal.
        const bool matches = endpoint != 0 ? rule.endpoint == endpoint
                                           : rule.endpoint == 0 && (rule.request == -1 || rule.request == request);
        // times 0 marks a spent rule, and a negative times is never decremented, so it never runs
        // out. A negative rule device matches any unit.
        if (!matches || rule.times == 0 || (rule.device >= 0 && rule.device != device))
            continue;
        // skip lets the first matches pass. For example, skip 2 and times 1 lets calls 1 and 2
        // through, fails call 3, and leaves the rule spent. Rules are changed in place and the
        // first rule that fires wins.
        if (rule.skip > 0) {
            --rule.skip;
            continue;
        }
        if (rule.times > 0)
            --rule.times;
        decision.active = true;
        decision.rule = rule;
        return decision;
    }
    return decision;
}

// ---- control API ----

namespace {

Device *deviceAt(Bus &b, int device)
{
    if (device < 0 || device >= int(b.devices.size()))
        return nullptr;
    return &b.devices[std::size_t(device)];
}

// The bus mutex is held for the whole of f. std::mutex is not recursive, so f must not call
// another function here that locks it.
template<typename Result, typename F>
Result withDevice(int device, Result fallback, F &&f)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    Device *d = deviceAt(b, device);
    return d ? f(b, *d) : fallback;
}

template<typename F>
void withDeviceDo(int device, F &&f)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    if (Device *d = deviceAt(b, device))
        f(b, *d);
}

QByteArray readRange(const std::vector<unsigned char> &memory, qint64 offset, int length)
{
    QByteArray out;
    // Empty for a nonpositive length or an offset outside the image; otherwise clamped at the end.
    // For example, 100 bytes from offset 1000 of a 1024-byte image gives 24 bytes.
    if (length <= 0 || offset < 0 || offset >= qint64(memory.size()))
        return out;
    const qint64 n = qMin<qint64>(length, qint64(memory.size()) - offset);
    out.append(reinterpret_cast<const char *>(memory.data() + offset), int(n));
    return out;
}

void writeRange(std::vector<unsigned char> &memory, qint64 offset, const QByteArray &bytes)
{
    // Writes nothing at an offset outside the image and cuts bytes that would run past its end.
    if (offset < 0 || offset >= qint64(memory.size()))
        return;
    const qint64 n = qMin<qint64>(bytes.size(), qint64(memory.size()) - offset);
    std::memcpy(memory.data() + offset, bytes.constData(), std::size_t(n));
}

} // namespace

void reset()
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.factoryReset();
    // A bus reset by a test is not the device of ORVEL_VIRTUAL_STATE any more.
    stopSavingState();
}

int deviceCount()
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    return int(b.devices.size());
}

int addDevice(quint16 model, quint16 brand)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.devices.emplace_back();
    b.devices.back().model = model;
    b.devices.back().brand = brand;
    return int(b.devices.size()) - 1;
}

void setPlugged(bool plugged, int device)
{
    withDeviceDo(device, [plugged](Bus &, Device &d) {
        // Unplugging a plugged unit gives it a fresh generation. Plugging it in again, or
        // unplugging an unplugged one, keeps the current generation.
        if (d.plugged && !plugged)
            d.generation = freshGeneration();
        d.plugged = plugged;
    });
}

bool isPlugged(int device)
{
    return withDevice(device, false, [](Bus &, Device &d) { return d.plugged; });
}

void setIdentity(quint16 model, quint16 brand, int device)
{
    withDeviceDo(device, [=](Bus &, Device &d) {
        d.model = model;
        d.brand = brand;
    });
}

void setUsbIds(quint16 vendorId, quint16 productId, int device)
{
    withDeviceDo(device, [=](Bus &, Device &d) {
        d.vendorId = vendorId;
        d.productId = productId;
    });
}

void setHotplugSupported(bool supported)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.hotplugSupported = supported;
}

void setMode(Mode mode, int device)
{
    withDeviceDo(device, [mode](Bus &, Device &d) { d.mode = mode; });
}

Mode mode(int device)
{
    return withDevice(device, Mode::Application, [](Bus &, Device &d) { return d.mode; });
}

void setSerial(const QByteArray &serial, int device)
{
    withDeviceDo(device, [&serial](Bus &, Device &d) {
        // Up to 126 bytes are kept as the serial, but storeSerial copies only the first 16 into
        // internal flash.
        d.serial = serial.left(126);
        d.storeSerial();
    });
}

QByteArray serial(int device)
{
    return withDevice(device, QByteArray(), [](Bus &, Device &d) { return d.serial; });
}

void setReenumerationDelay(int ms)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.reenumerationDelayMs = qMax(0, ms);
}

int modeSwitches(int device)
{
    return withDevice(device, 0, [](Bus &, Device &d) { return d.modeSwitches; });
}

QByteArray readInternal(quint32 address, int length, int device)
{
    return withDevice(device, QByteArray(), [=](Bus &, Device &d) {
        // An address below kInternalBase gives a negative offset and so an empty result.
        return readRange(d.internal, qint64(address) - qint64(kInternalBase), length);
    });
}

void writeInternal(quint32 address, const QByteArray &bytes, int device)
{
    withDeviceDo(device, [&](Bus &, Device &d) {
        writeRange(d.internal, qint64(address) - qint64(kInternalBase), bytes);
    });
}

QByteArray readExternal(quint32 address, int length, int device)
{
    return withDevice(device, QByteArray(), [=](Bus &, Device &d) {
        // Going through ext() means the first access to external flash creates its factory
        // content.
        return readRange(d.ext(), qint64(address), length);
    });
}

void writeExternal(quint32 address, const QByteArray &bytes, int device)
{
    withDeviceDo(device, [&](Bus &, Device &d) { writeRange(d.ext(), qint64(address), bytes); });
}

int externalFlashBytes()
{
    return kExternalBytes;
}

quint32 status(int device)
{
    return withDevice(device, 0u, [](Bus &, Device &d) { return d.status; });
}

void setStatus(quint32 value, int device)
{
    withDeviceDo(device, [value](Bus &, Device &d) { d.status = value; });
}

void setStatusBit0StuckClear(bool stuck, int device)
{
    withDeviceDo(device, [stuck](Bus &, Device &d) {
        d.statusBit0StuckClear = stuck;
        // Clearing bit 0 now keeps the status consistent at once. Releasing the flag does not set
        // the bit again.
        if (stuck)
            d.status &= ~1u;
    });
}

quint16 deviceOnTime(int device)
{
    return withDevice(device, quint16(0), [](Bus &, Device &d) { return d.deviceOnTime; });
}

quint16 streamOnTime(int device)
{
    return withDevice(device, quint16(0), [](Bus &, Device &d) { return d.streamOnTime; });
}

void setDeviceOnTime(quint16 ms, int device)
{
    withDeviceDo(device, [ms](Bus &, Device &d) { d.deviceOnTime = ms; });
}

void setStreamOnTime(quint16 ms, int device)
{
    withDeviceDo(device, [ms](Bus &, Device &d) { d.streamOnTime = ms; });
}

int updateConfigCount(int device)
{
    return withDevice(device, 0, [](Bus &, Device &d) { return d.updateConfigCount; });
}

void setActiveConfiguration(int n, int device)
{
    withDeviceDo(device, [n](Bus &, Device &d) {
        // Out-of-range numbers clamp: -3 selects record 0 and anything past the end selects the
        // last. The stream model is then reloaded and reset.
        d.activeConfiguration = qBound(0, n, kRecordCount - 1);
        d.takeUpConfiguration();
    });
}

void setLatencyUs(int us)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.latencyUs = qMax(0, us);
}

void setTimeoutDelayMs(int ms)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.timeoutDelayMs = qMax(0, ms);
}

void setAnswering(bool answering, int device)
{
    withDeviceDo(device, [answering](Bus &, Device &d) { d.answering = answering; });
}

void setOpenAccess(OpenAccess access, int device)
{
    withDeviceDo(device, [access](Bus &, Device &d) {
        d.access = access;
        // Drops any time limit set from the environment.
        d.accessUntilMs = -1;
    });
}

void addFault(const FaultRule &rule)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.faults.push_back(rule);
}

void clearFaults()
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.faults.clear();
}

QVector<Transfer> log()
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    return b.log;
}

QVector<Transfer> controlLog()
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    QVector<Transfer> out;
    for (const Transfer &t : b.log) {
        if (t.event == Event::Control)
            out.append(t);
    }
    return out;
}

int count(Event event)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    int n = 0;
    for (const Transfer &t : b.log)
        n += t.event == event ? 1 : 0;
    return n;
}

void clearLog()
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.log.clear();
}

void setLogging(bool enabled)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.logging = enabled;
}

int overlapCount()
{
    // The counter is atomic, so this read takes no lock.
    return bus().overlaps.load();
}

void freezeLiveClock(qint64 ms)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    // Every negative value becomes -1.
    b.frozenClockMs = ms < 0 ? -1 : ms;
}

bool setAudioFile(const QString &path)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    // The lock is taken here because setAudioFileLocked expects the bus mutex held; its error text
    // is discarded.
    return setAudioFileLocked(path, nullptr);
}

QByteArray spectrumFrame()
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    // Two bytes per bin, zero-filled before spectrumAt writes into it.
    QByteArray frame(2 * kSpectrumBins, '\0');
    spectrumAt(b.liveMs(), reinterpret_cast<unsigned char *>(frame.data()));
    return frame;
}

QByteArray dmxInFrame()
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    QByteArray frame(kDmxChannels, '\0');
    dmxInAt(b.liveMs(), reinterpret_cast<unsigned char *>(frame.data()));
    return frame;
}

QByteArray dmxOutFrame()
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    QByteArray frame(kDmxChannels, '\0');
    // The outgoing DMX frame comes from the first unit only.
    dmxOutAt(b.devices.front(), b.liveMs(), reinterpret_cast<unsigned char *>(frame.data()));
    return frame;
}

} // namespace VirtualOrvel
