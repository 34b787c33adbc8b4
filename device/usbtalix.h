#pragma once

#include "device/usbdevice.h"

#include <atomic>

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
} // namespace Orvel

// The Orvel as the rest of the program sees it: every vendor request as an operation.
// All operations return 0 (or a byte count) for success and -1 for failure and may be
// called from any thread; each transfer takes the transport lock for itself only, so
// requests of other threads may fall between the transfers of one operation.
// Buffers belong to the caller.
class USBTALIX : public UsbDevice
{
    Q_OBJECT

public:
    // No parent; sets the identity and tries to open the device once.
    USBTALIX();

    // Internal flash: reads length bytes in transfers of up to 2048 bytes, each
    // unscrambled in place from key word 0. No retries.
    int ReadFlash(void *buffer, quint32 address, int length);
    // Scrambles the caller's 2048-byte page in place, then writes it at address.
    int WritePage(void *page, quint32 address);
    // Request 4 without data; result not reported (always 0).
    int RunApplication();

    // External flash, chunks of 512 (read) / 256 (write) bytes, one budget of 100
    // failed chunk attempts per call, progress signals after every chunk.
    int ReadExternalFlashFromAddress(void *buffer, quint32 address, int length);
    int WriteExternalFlashToAddress(const void *data, quint32 address, int length);

    // 48-byte version block at 0x0803FFD0, unscrambled.
    int ReadVersionBlock(void *buffer48);
    // The revision number of the version block ReadVersionBlock last read, -1 before
    // the first successful read. Sends nothing.
    int LastRevision() const { return lastRevision.load(); }

    // Status word; value is left as it was on failure.
    int GetStatus(quint32 &value);
    int SetStatusBits(quint32 mask);
    int ClearStatusBits(quint32 mask);

    // The two global timers (milliseconds).
    int SetDeviceOnTime(quint16 value);
    int SetStreamOnTime(quint16 value);
    int GetDeviceOnTime(quint16 &value);
    int GetStreamOnTime(quint16 &value);

    // Configuration access handshake on status bit 0 (fresh Open, at most 11 status
    // reads); release clears bit 0.
    int AcquireConfigAccess();
    int ReleaseConfigAccess();

    // set: 16 configuration records of 1152 bytes back to back; record index (0..15)
    // starts at byte index * 1152. ReadConfig (up to 100 attempts) replaces the record
    // only on success; WriteConfig (up to 5 attempts) never changes the set.
    int ReadConfig(void *set, int index);
    int WriteConfig(const void *set, int index);
    // Request 15 without data; result not reported (always 0).
    int UpdateConfig();

signals:
    void sendPercentExtFlashWrite(int percent);
    void sendPercentExtFlashRead(int percent);

private:
    int readConfigOnce(unsigned char *set, int index);
    int writeConfigOnce(const unsigned char *set, int index);

    std::atomic<int> lastRevision{-1};
};
