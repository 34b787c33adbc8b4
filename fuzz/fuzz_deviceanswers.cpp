// Fuzzes what the program makes of a damaged or hostile device's answers. The input's
// first byte picks one command and its second a configuration or address where it takes
// one; the rest is a script of answers (answerusb.h) that a stand-in USB library plays to
// every transfer the device layer makes for it: opening and identity, the serial number
// and the list of attached units, the version block, both timers, the status word,
// configuration reads and the check of what they hold, configuration writes with their
// read-back, flash reads, a verified flash write, the configuration access handshake and
// the live frames. What
// must hold: no crash and no endless loop (every retry ends once the script has), every
// result is a failure or a value in its range, data the caller gave is changed only by a
// read that succeeded (never by a write), and every handle the program opened is closed.
#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "config/cfgcheck.h"
#include "config/cfgtransfer.h"
#include "config/globaltimers.h"
#include "config/timertransfer.h"
#include "device/liveframes.h"
#include "device/usbtalix.h"
#include "fuzz/answerusb.h"
#include "service/memoryservice.h"

namespace {

constexpr int kSetBytes = Orvel::kConfigCount * Orvel::kConfigRecordBytes;

void require(bool holds)
{
    if (!holds)
        std::abort();
}

void checkIdentity(USBTALIX &device)
{
    const QByteArray serial = device.SerialNumber();
    require(serial.size() <= (Orvel::kSerialBufferBytes - 2) / 2);
    require(serial.isEmpty() || device.LastSerialNumber() == serial);

    const QList<AttachedOrvel> attached = device.ListAttached(QStringLiteral("/nonexistent/orvel-fuzz"));
    require(attached.size() <= 1);
    for (const AttachedOrvel &orvel : attached) {
        require(orvel.mode == modeOfSerial(orvel.serial));
        require(orvel.bus == 1 && orvel.address == 2);
        require(int(orvel.problem) >= int(OpenProblem::None) && int(orvel.problem) <= int(OpenProblem::NotAnswering));
        require(orvel.serial.size() <= (Orvel::kSerialBufferBytes - 2) / 2);
    }
}

void checkVersionAndTimers(USBTALIX &device)
{
    const CfgTransfer::VersionCheck version = CfgTransfer::checkDeviceVersion(device);
    require(version.ok() == (version.result == 0));
    require(version.ok() || !version.detail.isEmpty());

    for (const auto timer : {TimerTransfer::Timer::DeviceOn, TimerTransfer::Timer::StreamTransition}) {
        const TimerTransfer::TimerRead read = TimerTransfer::readTimer(device, timer);
        if (!read.ok())
            continue;
        require(read.seconds >= 0.0 && read.seconds <= GlobalTimers::MaxTenths / 10.0);
        require(read.seconds == GlobalTimers::shownSeconds(read.milliseconds));
        // What the Globals tab shows goes back to the device as a whole number of tenths.
        require(GlobalTimers::millisecondsFromSeconds(read.seconds) % 100 == 0);
    }

    quint32 status = 0xDEADBEEF;
    if (device.GetStatus(status) != 0)
        require(status == 0xDEADBEEF);
}

void checkConfigurationRead(USBTALIX &device, int first, int count)
{
    // One pattern for every run; the set is its copy (it detaches when written).
    static const QByteArray pattern(kSetBytes, char(0xA5));
    QByteArray set = pattern;
    int repeats = 0;
    const CfgTransfer::ReadSummary read = CfgTransfer::readConfigurations(
        device, reinterpret_cast<unsigned char *>(set.data()), [&repeats](int, int) { return ++repeats <= 1; }, first,
        count);
    require(read.read >= 0 && read.read <= count);
    require(read.ok() == (read.read == count));
    require(read.ok() || read.result != 0);
    // Only the configurations read changed; the others keep what the caller had.
    const int from = first * Orvel::kConfigRecordBytes;
    const int to = (first + read.read) * Orvel::kConfigRecordBytes;
    require(std::memcmp(set.constData(), pattern.constData(), std::size_t(from)) == 0
            && std::memcmp(set.constData() + to, pattern.constData() + to, std::size_t(kSetBytes - to)) == 0);

    // What the window checks before it shows configurations read from a device.
    const QList<CfgCheck::Problem> problems = CfgCheck::setProblems(set, first, read.read);
    for (int i = 0; i < problems.size(); ++i) {
        const CfgCheck::Problem &p = problems.at(i);
        require(p.configuration >= first && p.configuration < first + read.read);
        require(p.stream >= 0 && p.stream < 8);
        require(p.firstChannel >= 0 && p.firstChannel <= p.lastChannel && p.lastChannel < Orvel::kDmxChannels);
        require(i >= 4 || !CfgCheck::describe(p).isEmpty());
    }
}

void checkConfigurationWrite(USBTALIX &device, int n)
{
    QByteArray set(kSetBytes, char(0x11));
    const QByteArray before = set;
    const CfgTransfer::WriteSummary written =
        CfgTransfer::writeConfigurations(device, reinterpret_cast<const unsigned char *>(set.constData()), {}, n, 1);
    require(set == before);
    require(written.written >= 0 && written.written <= 1);
    require(written.failed == -1 || written.failed == n);
    require(written.allWritten() == (written.written == 1));
    require(!written.ok() || (written.allWritten() && written.updated));
}

void checkMemories(USBTALIX &device, int which, quint32 address)
{
    int lastPercent = -1;
    QObject::connect(&device, &USBTALIX::sendPercentExtFlashRead, [&lastPercent](int percent) {
        require(percent >= 0 && percent <= 100 && percent >= lastPercent);
        lastPercent = percent;
    });

    switch (which) {
    case 0: {
        constexpr int kInternal = 2100; // two chunks, the second short
        const MemoryService::InternalRead internal = MemoryService::readInternalFlash(device, address, kInternal);
        require(internal.bytes.size() == kInternal);
        require(internal.ok() || (internal.failedAt - address < quint32(kInternal) && (internal.failedAt - address) % 2048 == 0));
        break;
    }
    case 1: {
        const MemoryService::ExternalRead external = MemoryService::readExternalFlash(device, address, 1030);
        require(!external.ok() || external.bytes.size() == 1030);
        break;
    }
    case 2: {
        const QByteArray words(16, char(0x3C));
        const MemoryService::VerifiedWriteResult verified = MemoryService::writeExternalVerified(device, address, words);
        require(verified.status != MemoryService::VerifiedWrite::LengthError);
        require(verified.status != MemoryService::VerifiedWrite::Differs || verified.readBack.size() == words.size());
        break;
    }
    default: {
        const int acquired = device.AcquireConfigAccess();
        require(acquired == 0 || acquired == -1);
        const int released = device.ReleaseConfigAccess();
        require(released == 0 || released == -1);
        break;
    }
    }
}

void checkLiveFrames(USBTALIX &device)
{
    unsigned char frame[LiveFrames::kSpectrumBytes];
    LiveFrames frames;
    const struct
    {
        int endpoint;
        int bytes;
        void (LiveFrames::*publish)(const quint8 *, int);
    } pipes[] = {{Orvel::kSpectrumEndpoint, LiveFrames::kSpectrumBytes, &LiveFrames::publishSpectrum},
                 {Orvel::kDmxOutEndpoint, LiveFrames::kDmxBytes, &LiveFrames::publishDmxOut},
                 {Orvel::kDmxInEndpoint, LiveFrames::kDmxBytes, &LiveFrames::publishDmxIn}};
    for (const auto &pipe : pipes) {
        const int received = device.BulkRead(frame, pipe.bytes, pipe.endpoint);
        require(received <= pipe.bytes);
        (frames.*pipe.publish)(frame, received);
    }
}

} // namespace

// The device layer writes debug lines on every opening and version read; at thousands of
// runs a second they would only slow the run down.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int command = data[0] % 10;
    const int n = data[1] % Orvel::kConfigCount;
    AnswerUsb::load(QByteArray(reinterpret_cast<const char *>(data + 2), int(size - 2)));
    {
        USBTALIX device;
        const UsbDevice::Command scope(device);
        switch (command) {
        case 0: checkIdentity(device); break;
        case 1: checkVersionAndTimers(device); break;
        case 2: checkConfigurationRead(device, n, 1); break;
        case 3: checkConfigurationRead(device, qMin(n, Orvel::kConfigCount - 3), 3); break;
        case 4: checkConfigurationWrite(device, n); break;
        case 5: checkMemories(device, 0, Orvel::kVersionBlockAddress - 2048 + quint32(n) * 4); break;
        case 6: checkMemories(device, 1, quint32(n) * 0x1000); break;
        case 7: checkMemories(device, 2, quint32(n) * 0x1000); break;
        case 8: checkMemories(device, 3, 0); break;
        default:
            device.Open();
            checkLiveFrames(device);
            break;
        }
    }
    require(AnswerUsb::openHandles() == 0);
    return 0;
}
