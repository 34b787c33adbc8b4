#pragma once

#include "device/orvelconstants.h"
#include "device/usbdevice.h"

// The Orvel as the rest of the program sees it: every vendor request as an operation.
// All operations return 0 (or a byte count) for success and -1 for failure and may be
// called from any thread; each transfer takes the transport lock for itself only, so
// requests of other threads may fall between the transfers of one operation.
// Buffers belong to the caller.
class USBTALIX : public UsbDevice
{
    Q_OBJECT

public:
    // No parent; sets the identity and tries to open the device once. With a serial
    // number, only that unit is ever opened (see SetSerialFilter).
    USBTALIX();
    explicit USBTALIX(const QByteArray &serialFilter);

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
    // Request 15 without data: the device takes up its stored configurations. -1 when
    // the request did not go through.
    int UpdateConfig();

signals:
    void sendPercentExtFlashWrite(int percent);
    void sendPercentExtFlashRead(int percent);

private:
    int readConfigOnce(unsigned char *set, int index);
    int writeConfigOnce(const unsigned char *set, int index);
};
