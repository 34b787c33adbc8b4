#pragma once

#include <QByteArray>
#include <QtGlobal>

// The one home of the Orvel's wire constants: request codes, identity, address space,
// sizes, chunk sizes and retry budgets. Everything else in the program names these.

// Vendor request codes of the Orvel (request type 0xC0 for IN, 0x40 for OUT).
namespace OrvelRequest {
enum : int {
    ReadFlash = 1,          // IN, address lo/hi, up to 2048 bytes of internal flash (scrambled)
    TestBlock = 2,          // OUT, 512-byte service test block
    WritePage = 3,          // OUT, address lo/hi, one 2048-byte internal flash page (scrambled)
    RunApplication = 4,     // OUT, no data: start the application firmware
    ReadExtFlash = 5,       // IN, address lo/hi, up to 512 bytes of external flash
    WriteExtFlash = 6,      // OUT, address lo/hi, up to 256 bytes of external flash
    SetStatusBits = 7,      // OUT, 4-byte mask
    ClearStatusBits = 8,    // OUT, 4-byte mask
    GetStatus = 9,          // IN, 4 bytes
    SetDeviceOnTime = 11,   // OUT, 2 bytes (ms)
    SetStreamOnTime = 12,   // OUT, 2 bytes (ms)
    GetDeviceOnTime = 13,   // IN, 2 bytes
    GetStreamOnTime = 14,   // IN, 2 bytes
    UpdateConfig = 15,      // OUT, no data: take up the configuration store
    BrandCode = 0xFE,       // IN, 2 bytes
    ModelCode = 0xFF,       // IN, 2 bytes
};
}

// The device's identity and address space.
namespace Orvel {
inline constexpr quint16 kVendorId = 0x16C0;
inline constexpr quint16 kProductId = 0x078C;
inline constexpr quint16 kModelCode = 731;
inline constexpr quint16 kBrandCode = 0; // APP_BRAND_ID

inline constexpr quint32 kInternalFlashBase = 0x08000000;
inline constexpr quint32 kInternalFlashBytes = 256 * 1024;
inline constexpr quint32 kApplicationBase = 0x08004000;
inline constexpr quint32 kVersionBlockAddress = 0x0803FFD0;
inline constexpr quint32 kBootVersionBlockAddress = 0x08003FD0;
inline constexpr int kVersionBlockBytes = 48;
inline constexpr int kPageBytes = 2048;
inline constexpr int kTestBlockBytes = 512; // request 2: the bytes 0..255 twice

// The bootloader's version block: its version text at bytes 16-31, the serial number
// at bytes 32-47.
inline constexpr int kBootVersionReadBytes = 32;
inline constexpr int kBootVersionTextOffset = 16;
inline constexpr int kBootVersionTextBytes = 16;
inline constexpr int kBootSerialOffset = 32;

// Serial number string forms: application YYWW0NNNN, bootloader the same and "b".
inline constexpr int kApplicationSerialLength = 9;
inline constexpr char kBootloaderSerialSuffix = 'b';

// Live frames on the bulk IN endpoints.
inline constexpr int kSpectrumEndpoint = 0x81; // 512 unsigned 16-bit little-endian bins
inline constexpr int kDmxOutEndpoint = 0x82;   // 512 DMX output levels
inline constexpr int kDmxInEndpoint = 0x83;    // 512 DMX input levels
inline constexpr int kSpectrumBins = 512;
inline constexpr int kDmxChannels = 512;

// Transport.
inline constexpr int kConfiguration = 1;
inline constexpr int kInterface = 0;
inline constexpr quint8 kVendorIn = 0xC0;
inline constexpr quint8 kVendorOut = 0x40;
inline constexpr unsigned int kTransferTimeoutMs = 2000;
// A device command gives up once no transfer has succeeded for this long.
inline constexpr int kGiveUpAfterMs = 10000;
inline constexpr int kSerialStringIndex = 3;
inline constexpr int kSerialBufferBytes = 256;

inline constexpr int kReadFlashChunk = 2048;
inline constexpr int kReadExtChunk = 512;
inline constexpr int kWriteExtChunk = 256;
inline constexpr int kExtRetryBudget = 100;

inline constexpr quint32 kConfigStoreBase = 0x1B000;
inline constexpr int kConfigRecordBytes = 1152;
inline constexpr int kConfigCount = 16;
inline constexpr quint32 kConfigAccessBit = 1; // status bit 0

inline constexpr int kConfigAccessAttempts = 11;
inline constexpr int kReadConfigAttempts = 100;
inline constexpr int kWriteConfigAttempts = 5;

// Service limits: the longest read or write the service commands take at once.
inline constexpr int kMaxServiceLength = 0x100000;

// Bits 0-15 and 16-31 of a byte address, sent as wValue and wIndex.
inline constexpr int addressLo(quint32 address) { return int(address & 0xFFFF); }
inline constexpr int addressHi(quint32 address) { return int(address >> 16); }
// External flash address of configuration record n.
inline constexpr quint32 configAddress(int n) { return kConfigStoreBase + quint32(n) * kConfigRecordBytes; }
} // namespace Orvel

namespace Orvel {
// What the serial number string tells of the firmware that runs: exactly 9 characters,
// the application; exactly 10 with "b" last, the bootloader; anything else, unknown.
enum class SerialForm { Application, Bootloader, Unknown };
inline SerialForm serialForm(const QByteArray &serial)
{
    if (serial.size() == kApplicationSerialLength)
        return SerialForm::Application;
    if (serial.size() == kApplicationSerialLength + 1 && serial.endsWith(kBootloaderSerialSuffix))
        return SerialForm::Bootloader;
    return SerialForm::Unknown;
}
inline bool isApplicationSerial(const QByteArray &serial) { return serialForm(serial) == SerialForm::Application; }
inline bool isBootloaderSerial(const QByteArray &serial) { return serialForm(serial) == SerialForm::Bootloader; }
} // namespace Orvel
