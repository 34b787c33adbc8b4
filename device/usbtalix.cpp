/*
 * Turns the Orvel's vendor requests into operations on top of UsbDevice's control transfers.
 * Internal flash is read in chunks that are unscrambled in place, and pages are scrambled before
 * they are written. External flash moves in chunks under one retry budget per call, with a
 * progress signal after each chunk. Status words and timers travel as little-endian values. A
 * configuration record moves in three steps: acquire access through the status bit, transfer the
 * record over external flash, then release access. Each step is retried as a whole.
 */
#include "device/usbtalix.h"

#include "device/wordscrambler.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>

namespace {

using Orvel::addressHi;
using Orvel::addressLo;
using Orvel::configAddress;

// Gives the share already moved as a whole percentage, e.g. length 1000 with 488 remaining gives
// 512 * 100 / 1000 = 51. The 64-bit product cannot overflow for any int length. Callers invoke it
// only after a chunk has moved, so length is never 0 here.
int percentDone(int length, int remaining)
{
    return int(quint64(length - remaining) * 100u / quint64(length));
}

// Guards the byte offset index * kConfigRecordBytes into the caller's set.
bool validConfigIndex(int index)
{
    return index >= 0 && index < Orvel::kConfigCount;
}

} // namespace

USBTALIX::USBTALIX() : USBTALIX(QByteArray())
{
}

// The ids, codes and filter must be set before Open, which uses them. Open's result is ignored: a
// failed open leaves the link closed, and the first control transfer runs the opening search
// again.
USBTALIX::USBTALIX(const QByteArray &serialFilter)
{
    SetIds(Orvel::kVendorId, Orvel::kProductId);
    SetModelCode(Orvel::kModelCode);
    SetBrandCode(Orvel::kBrandCode);
    SetSerialFilter(serialFilter);
    Open();
    qDebug("USBTALIX constructor");
}

int USBTALIX::ReadFlash(void *buffer, quint32 address, int length)
{
    // A length of 0 returns 0 without any transfer, so a null buffer is accepted only then.
    if (length < 0 || (length > 0 && !buffer))
        return -1;
    auto *p = static_cast<unsigned char *>(buffer);
    int remaining = length;
    while (remaining > 0) {
        const int chunk = qMin(remaining, Orvel::kReadFlashChunk);
        // A short chunk fails the whole read, and the buffer keeps the chunks already decoded.
        if (ControlIn(OrvelRequest::ReadFlash, addressLo(address), addressHi(address), p, chunk) != chunk)
            return -1;
        DecodeWords(p, chunk);
        address += quint32(chunk);
        p += chunk;
        remaining -= chunk;
    }
    return 0;
}

int USBTALIX::WritePage(void *page, quint32 address)
{
    if (!page)
        return -1;
    // The caller's page holds the scrambled bytes afterwards, whether or not the send succeeds.
    EncodeWords(page, Orvel::kPageBytes);
    const int sent = ControlOut(OrvelRequest::WritePage, addressLo(address), addressHi(address), page,
                                Orvel::kPageBytes);
    return sent == Orvel::kPageBytes ? 0 : -1;
}

int USBTALIX::RunApplication()
{
    qDebug("USBTALIX::RunApplication(void)");
    // The transfer's result is dropped; the call reports 0 in every case.
    ControlOut(OrvelRequest::RunApplication, 0, 0, nullptr, 0);
    return 0;
}

int USBTALIX::ReadExternalFlashFromAddress(void *buffer, quint32 address, int length)
{
    qDebug("ReadExternalFlashFromAddress 0x%08x, len=%d", address, length);
    if (length < 0 || (length > 0 && !buffer))
        return -1;
    auto *p = static_cast<unsigned char *>(buffer);
    int remaining = length;
    // The budget counts failed chunks over the whole call, not per chunk. The pointers advance
    // only on success, so a failed or short chunk is sent again at the same address. After 100
    // failures the 101st returns -1, and StoppedAnswering ends the retries sooner.
    int budget = Orvel::kExtRetryBudget;
    while (remaining > 0) {
        const int chunk = qMin(remaining, Orvel::kReadExtChunk);
        if (ControlIn(OrvelRequest::ReadExtFlash, addressLo(address), addressHi(address), p, chunk) == chunk) {
            address += quint32(chunk);
            p += chunk;
            remaining -= chunk;
            emit sendPercentExtFlashRead(percentDone(length, remaining));
        } else {
            if (budget == 0 || StoppedAnswering())
                return -1;
            --budget;
        }
    }
    return 0;
}

int USBTALIX::WriteExternalFlashToAddress(const void *data, quint32 address, int length)
{
    if (length < 0 || (length > 0 && !data))
        return -1;
    const auto *p = static_cast<const unsigned char *>(data);
    int remaining = length;
    // Same budget rule as the read: one count for the whole call, and a failed chunk is resent
    // whole.
    int budget = Orvel::kExtRetryBudget;
    while (remaining > 0) {
        const int chunk = qMin(remaining, Orvel::kWriteExtChunk);
        if (ControlOut(OrvelRequest::WriteExtFlash, addressLo(address), addressHi(address), p, chunk) == chunk) {
            address += quint32(chunk);
            p += chunk;
            remaining -= chunk;
            emit sendPercentExtFlashWrite(percentDone(length, remaining));
        } else {
            if (budget == 0 || StoppedAnswering())
                return -1;
            --budget;
        }
    }
    return 0;
}

int USBTALIX::ReadVersionBlock(void *buffer48)
{
    return ReadFlash(buffer48, Orvel::kVersionBlockAddress, Orvel::kVersionBlockBytes);
}

int USBTALIX::GetStatus(quint32 &value)
{
    // Zeroed so nothing uninitialised is read. value is written only after all 4 bytes arrive.
    unsigned char answer[4] = {};
    if (ControlIn(OrvelRequest::GetStatus, 0, 0, answer, 4) != 4)
        return -1;
    value = qFromLittleEndian<quint32>(answer);
    return 0;
}

int USBTALIX::SetStatusBits(quint32 mask)
{
    unsigned char data[4];
    qToLittleEndian<quint32>(mask, data);
    return ControlOut(OrvelRequest::SetStatusBits, 0, 0, data, 4) == 4 ? 0 : -1;
}

int USBTALIX::ClearStatusBits(quint32 mask)
{
    unsigned char data[4];
    qToLittleEndian<quint32>(mask, data);
    return ControlOut(OrvelRequest::ClearStatusBits, 0, 0, data, 4) == 4 ? 0 : -1;
}

namespace {

int setTimer(USBTALIX *device, int request, quint16 value)
{
    unsigned char data[2];
    qToLittleEndian<quint16>(value, data);
    return device->ControlOut(request, 0, 0, data, 2) == 2 ? 0 : -1;
}

int getTimer(USBTALIX *device, int request, quint16 &value)
{
    unsigned char answer[2] = {};
    if (device->ControlIn(request, 0, 0, answer, 2) != 2)
        return -1;
    value = qFromLittleEndian<quint16>(answer);
    return 0;
}

} // namespace

int USBTALIX::SetDeviceOnTime(quint16 value)
{
    return setTimer(this, OrvelRequest::SetDeviceOnTime, value);
}

int USBTALIX::SetStreamOnTime(quint16 value)
{
    return setTimer(this, OrvelRequest::SetStreamOnTime, value);
}

int USBTALIX::GetDeviceOnTime(quint16 &value)
{
    return getTimer(this, OrvelRequest::GetDeviceOnTime, value);
}

int USBTALIX::GetStreamOnTime(quint16 &value)
{
    return getTimer(this, OrvelRequest::GetStreamOnTime, value);
}

int USBTALIX::AcquireConfigAccess()
{
    // A device that answers the handshake but no block transfer has stopped answering.
    const Scaffolding scaffolding(*this);
    // Every handshake starts on a freshly opened link.
    if (Open() != 0)
        return -1;
    // Each pass reads the status once. A failed read reopens the link (its result is ignored). A
    // set bit means access is granted. A clear bit is requested with SetStatusBits, and the next
    // pass checks whether it took.
    for (int attempt = 1;; ++attempt) {
        quint32 status = 0;
        if (GetStatus(status) != 0)
            Open();
        else if (status & Orvel::kConfigAccessBit)
            return 0;
        else
            SetStatusBits(Orvel::kConfigAccessBit);
        if (attempt >= Orvel::kConfigAccessAttempts || StoppedAnswering())
            return -1;
    }
}

int USBTALIX::ReleaseConfigAccess()
{
    const Scaffolding scaffolding(*this);
    return ClearStatusBits(Orvel::kConfigAccessBit);
}

int USBTALIX::ReadConfig(void *set, int index)
{
    if (!set || !validConfigIndex(index))
        return -1;
    // Each attempt repeats the full acquire, read and release sequence.
    for (int attempt = 0; attempt < Orvel::kReadConfigAttempts; ++attempt) {
        if (readConfigOnce(static_cast<unsigned char *>(set), index) == 0)
            return 0;
        if (StoppedAnswering())
            break;
    }
    return -1;
}

int USBTALIX::WriteConfig(const void *set, int index)
{
    if (!set || !validConfigIndex(index))
        return -1;
    for (int attempt = 0; attempt < Orvel::kWriteConfigAttempts; ++attempt) {
        if (writeConfigOnce(static_cast<const unsigned char *>(set), index) == 0)
            return 0;
        if (StoppedAnswering())
            break;
    }
    return -1;
}

int USBTALIX::readConfigOnce(unsigned char *set, int index)
{
    // The record is read into a local block, so the caller's set changes only after release has
    // also succeeded.
    unsigned char block[Orvel::kConfigRecordBytes];
    if (AcquireConfigAccess() != 0)
        return -1;
    if (ReadExternalFlashFromAddress(block, configAddress(index), Orvel::kConfigRecordBytes) != 0)
        return -1;
    // ReadExternalFlashFromAddress does not decode, so the record is unscrambled here.
    DecodeWords(block, Orvel::kConfigRecordBytes);
    if (ReleaseConfigAccess() != 0)
        return -1;
    std::memcpy(set + std::size_t(index) * Orvel::kConfigRecordBytes, block, Orvel::kConfigRecordBytes);
    return 0;
}

int USBTALIX::writeConfigOnce(const unsigned char *set, int index)
{
    if (AcquireConfigAccess() != 0)
        return -1;
    unsigned char block[Orvel::kConfigRecordBytes];
    // The record is encoded in a local copy, so the caller's set is never scrambled.
    std::memcpy(block, set + std::size_t(index) * Orvel::kConfigRecordBytes, Orvel::kConfigRecordBytes);
    EncodeWords(block, Orvel::kConfigRecordBytes);
    if (WriteExternalFlashToAddress(block, configAddress(index), Orvel::kConfigRecordBytes) != 0)
        return -1;
    return ReleaseConfigAccess();
}

int USBTALIX::UpdateConfig()
{
    qDebug("USBTALIX::UpdateConfig(void)");
    // A request without a data stage sends 0 bytes on success, so only a negative result counts as
    // failure.
    return ControlOut(OrvelRequest::UpdateConfig, 0, 0, nullptr, 0) < 0 ? -1 : 0;
}
