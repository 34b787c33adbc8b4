#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

#include "base/outcome.h"

class USBTALIX;

// The memory service operations of the device: raw reads and writes of internal and
// external flash, the test block and the status word. The window's service commands and
// the command line both run these and turn the results into their own words.
namespace MemoryService {

// How a flash read went: Ok, or ReadFailed when the device did not deliver it in full.
enum class ReadStatus { Ok, ReadFailed };

struct InternalRead : Outcome<ReadStatus>
{
    QByteArray bytes;       // length bytes: plain data, or zeros where the read failed
    quint32 failedAt = 0;   // for ReadFailed: the address of the chunk that came back short
};
// Reads internal flash chunk by chunk (2048 bytes each, unscrambled). A chunk that comes
// back short is zeroed whole, so the bytes hold only plain data or zeros, and reading
// stops there; the debug line "ReadFlash failed at 0x%08x" names the chunk's address.
InternalRead readInternalFlash(USBTALIX &device, quint32 address, int length);

struct ExternalRead : Outcome<ReadStatus>
{
    QByteArray bytes;  // unscrambled (whole words; a tail of 1 to 3 bytes as stored)
};
ExternalRead readExternalFlash(USBTALIX &device, quint32 address, int length);

// A verified write to external flash: the bytes go out scrambled, come back, are
// unscrambled and compared.
enum class VerifiedWrite { Ok, LengthError, WriteFailed, ReadFailed, Differs };
struct VerifiedWriteResult : Outcome<VerifiedWrite>
{
    QByteArray readBack;  // for Differs: what came back, unscrambled
};
// bytes must be a whole number of words (not empty); otherwise LengthError and the debug
// line "length error" with the length, and nothing is sent. afterWrite, when given, runs
// between the write and the read-back.
VerifiedWriteResult writeExternalVerified(USBTALIX &device, quint32 address, const QByteArray &bytes,
                                          const std::function<void()> &afterWrite = {});

// Fills length bytes of external flash with one byte value: whole words scrambled, a
// tail of 1 to 3 bytes as it is. The device result.
int fillExternalFlash(USBTALIX &device, quint32 address, int length, quint8 value);

// One internal flash page of 2048 bytes holding the fill byte. The device result.
int writeFilledPage(USBTALIX &device, quint32 address, quint8 fill);

// The 512-byte test block (the bytes 0 to 255, twice) and sending it with request 2;
// Ok when all 512 bytes went out.
QByteArray testBlock();
enum class TestBlockStatus { Ok, NotSent };
using TestBlockSend = Outcome<TestBlockStatus>;
TestBlockSend sendTestBlock(USBTALIX &device);

// The status word in base 2, 32 digits with leading zeros.
QString statusBits(quint32 value);

} // namespace MemoryService
