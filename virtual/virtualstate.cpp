// The virtual Orvel's memories in a file, so that a sequence of program runs acts on one
// device: ORVEL_VIRTUAL_STATE=FILE loads the bus from FILE when the bus comes to life
// (when FILE exists) and saves it there when the process ends.
#include "virtual/virtualbus.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <atomic>
#include <cstdlib>

namespace VirtualOrvel {

namespace {

constexpr quint32 kMagic = 0x4F565354; // "OVST"
constexpr quint32 kFormat = 1;

QString statePathFromEnvironment()
{
    return qEnvironmentVariable("ORVEL_VIRTUAL_STATE");
}

QByteArray bytesOf(const std::vector<unsigned char> &memory)
{
    return QByteArray(reinterpret_cast<const char *>(memory.data()), qsizetype(memory.size()));
}

void writeDevices(QDataStream &out, const std::vector<Device> &devices)
{
    out << kMagic << kFormat << quint32(devices.size());
    for (const Device &d : devices) {
        out << d.vendorId << d.productId << d.model << d.brand << d.plugged
            << quint8(d.mode == Mode::Bootloader ? 1 : 0) << d.serial << bytesOf(d.internal) << bytesOf(d.external)
            << d.status << d.deviceOnTime << d.streamOnTime << qint32(d.activeConfiguration);
    }
}

// What the file held when it was loaded: the bus is written back only when it changed.
QByteArray loadedBytes;

bool readDevices(QDataStream &in, std::vector<Device> *devices)
{
    quint32 magic = 0;
    quint32 format = 0;
    quint32 count = 0;
    in >> magic >> format >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat || count == 0 || count > 64)
        return false;
    std::vector<Device> loaded(count, Device(Device::Unfilled{}));
    for (Device &d : loaded) {
        quint8 mode = 0;
        QByteArray internal;
        QByteArray external;
        qint32 active = 0;
        in >> d.vendorId >> d.productId >> d.model >> d.brand >> d.plugged >> mode >> d.serial >> internal >> external
            >> d.status >> d.deviceOnTime >> d.streamOnTime >> active;
        if (in.status() != QDataStream::Ok || internal.size() != kInternalBytes
            || (!external.isEmpty() && external.size() != kExternalBytes)
            || active < 0 || active >= kRecordCount)
            return false;
        d.mode = mode ? Mode::Bootloader : Mode::Application;
        d.internal.assign(internal.cbegin(), internal.cend());
        d.external.assign(external.cbegin(), external.cend()); // empty: still the factory content
        d.activeConfiguration = active;
        d.storeSerial();
        d.takeUpConfiguration();
    }
    *devices = std::move(loaded);
    return true;
}

// Set when the bus came from (or will go to) the file named by the environment.
std::atomic<bool> saveAtExit{false};

void saveOnExit()
{
    if (!saveAtExit)
        return;
    Bus &b = bus();
    // A thread still inside the device at exit keeps the state it had before.
    std::unique_lock<std::mutex> lock(b.mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    saveStateLocked(b, statePathFromEnvironment());
}

FaultKind faultKind(const QByteArray &name, bool *ok)
{
    *ok = true;
    if (name == "fail")
        return FaultKind::Fail;
    if (name == "timeout")
        return FaultKind::Timeout;
    if (name == "short")
        return FaultKind::Short;
    if (name == "corrupt")
        return FaultKind::Corrupt;
    if (name == "unplug")
        return FaultKind::Unplug;
    *ok = false;
    return FaultKind::Fail;
}

} // namespace

void faultsFromEnvironment(Bus &b)
{
    // REQUEST:KIND[:SKIP[:TIMES]][@UNIT] rules, separated by commas; REQUEST -1 for any
    // request; @UNIT (from 1) for one unit's transfers only.
    const QByteArray text = qgetenv("ORVEL_VIRTUAL_FAULT");
    for (const QByteArray &item : text.split(',')) {
        if (item.trimmed().isEmpty())
            continue;
        QByteArray text;
        FaultRule rule;
        const bool unitOk = splitUnit(item.trimmed(), &text, &rule.device);
        const QList<QByteArray> parts = text.split(':');
        bool ok = unitOk && parts.size() >= 2 && parts.size() <= 4;
        bool kindOk = false;
        if (ok) {
            rule.request = parts.at(0).toInt(&ok, 0);
            rule.kind = faultKind(parts.at(1), &kindOk);
        }
        bool skipOk = true;
        bool timesOk = true;
        if (parts.size() >= 3)
            rule.skip = parts.at(2).toInt(&skipOk);
        if (parts.size() == 4)
            rule.times = parts.at(3).toInt(&timesOk);
        if (!ok || !kindOk || !skipOk || !timesOk) {
            qWarning("ORVEL_VIRTUAL_FAULT: \"%s\" is not REQUEST:KIND[:SKIP[:TIMES]][@UNIT] "
                     "(KIND fail, timeout, short, corrupt or unplug; UNIT 1 to 16); ignored",
                     item.constData());
            continue;
        }
        b.faults.push_back(rule);
    }
}

bool saveStateLocked(Bus &b, const QString &path)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        writeDevices(out, b.devices);
    }
    if (bytes == loadedBytes && QFile::exists(path))
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    loadedBytes = bytes;
    return true;
}

bool loadStateLocked(Bus &b, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QDataStream in(bytes);
    if (!readDevices(in, &b.devices))
        return false;
    loadedBytes = bytes;
    return true;
}

void stopSavingState()
{
    saveAtExit = false;
}

void stateFromEnvironment(Bus &b)
{
    const QString path = statePathFromEnvironment();
    if (path.isEmpty())
        return;
    if (QFile::exists(path) && !loadStateLocked(b, path)) {
        // Never overwrite a file that is not ours, or ours but damaged.
        qWarning("ORVEL_VIRTUAL_STATE: %s is not a virtual Orvel state file; the device starts in its factory "
                 "state and the file is left as it is",
                 qPrintable(path));
        return;
    }
    saveAtExit = true;
    std::atexit(saveOnExit);
}

bool saveState(const QString &path)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    return saveStateLocked(b, path);
}

bool loadState(const QString &path)
{
    Bus &b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    return loadStateLocked(b, path);
}

} // namespace VirtualOrvel
