/*
 * Raw memory operations on the device through USBTALIX: reads, writes and fills of internal and
 * external flash, the test block and the status word as text. Only external flash passes through
 * the word scrambler: writes encode a copy with EncodeWords and reads decode with DecodeWords, so
 * callers only ever see plain bytes. Results come back as Outcome values or the device's own
 * result code.
 */
#include "service/memoryservice.h"

#include <QDebug>

#include <cstring>

#include "device/usbtalix.h"
#include "device/wordscrambler.h"

namespace MemoryService {

InternalRead readInternalFlash(USBTALIX &device, quint32 address, int length)
{
    InternalRead read;
    read.bytes = QByteArray(qMax(0, length), '\0');
    // Example: length 5000 with 2048-byte chunks reads 2048, 2048 and 904 bytes at offsets 0, 2048
    // and 4096. A length of zero or less reads nothing and stays Ok.
    for (int offset = 0; offset < length; offset += Orvel::kReadFlashChunk) {
        const int chunk = qMin(length - offset, Orvel::kReadFlashChunk);
        char *at = read.bytes.data() + offset;
        if (device.ReadFlash(at, address + quint32(offset), chunk) != 0) {
            // What a short transfer delivered is still scrambled: none of it is kept.
            std::memset(at, 0, std::size_t(chunk));
            read.status = ReadStatus::ReadFailed;
            read.failedAt = address + quint32(offset);
            qDebug("ReadFlash failed at 0x%08x", read.failedAt);
            break;
        }
    }
    return read;
}

ExternalRead readExternalFlash(USBTALIX &device, quint32 address, int length)
{
    ExternalRead read;
    read.bytes = QByteArray(qMax(0, length), '\0');
    // Only a read the device reported whole is unscrambled; on failure the bytes are not decoded.
    if (device.ReadExternalFlashFromAddress(read.bytes.data(), address, length) == 0)
        DecodeWords(read.bytes.data(), length);
    else
        read.status = ReadStatus::ReadFailed;
    return read;
}

VerifiedWriteResult writeExternalVerified(USBTALIX &device, quint32 address, const QByteArray &bytes,
                                          const std::function<void()> &afterWrite)
{
    VerifiedWriteResult r;
    const int length = int(bytes.size());
    // The size check also catches a byte array too large for an int, whose size would not survive
    // the conversion above.
    if (length == 0 || length % 4 != 0 || bytes.size() != length) {
        qDebug() << "length error" << bytes.size();
        r.status = VerifiedWrite::LengthError;
        return r;
    }
    // A scrambled copy, so bytes stays plain for the comparison with the read-back.
    QByteArray scrambled = bytes;
    EncodeWords(scrambled.data(), length);
    if (device.WriteExternalFlashToAddress(scrambled.constData(), address, length) != 0) {
        r.status = VerifiedWrite::WriteFailed;
        return r;
    }
    if (afterWrite)
        afterWrite();
    QByteArray readBack(length, '\0');
    if (device.ReadExternalFlashFromAddress(readBack.data(), address, length) != 0) {
        r.status = VerifiedWrite::ReadFailed;
        return r;
    }
    DecodeWords(readBack.data(), length);
    // Compared after unscrambling, so any difference is in the plain data.
    if (readBack != bytes) {
        r.status = VerifiedWrite::Differs;
        r.readBack = readBack;
    }
    return r;
}

int fillExternalFlash(USBTALIX &device, quint32 address, int length, quint8 value)
{
    QByteArray buffer(qMax(0, length), static_cast<char>(value));
    EncodeWords(buffer.data(), length);
    return device.WriteExternalFlashToAddress(buffer.constData(), address, length);
}

int writeFilledPage(USBTALIX &device, quint32 address, quint8 fill)
{
    unsigned char page[Orvel::kPageBytes];
    std::memset(page, fill, sizeof page);
    return device.WritePage(page, address);
}

QByteArray testBlock()
{
    QByteArray block(Orvel::kTestBlockBytes, '\0');
    for (int i = 0; i < Orvel::kTestBlockBytes; ++i)
        block[i] = static_cast<char>(i % 256);
    return block;
}

TestBlockSend sendTestBlock(USBTALIX &device)
{
    const QByteArray block = testBlock();
    const int sent = device.ControlOut(OrvelRequest::TestBlock, 0, 0, block.constData(), Orvel::kTestBlockBytes);
    if (sent != Orvel::kTestBlockBytes)
        return {TestBlockStatus::NotSent, QStringLiteral("%1 of %2 bytes went out").arg(qMax(0, sent)).arg(Orvel::kTestBlockBytes)};
    return {};
}

QString statusBits(quint32 value)
{
    // Example: 5 gives 29 zeros followed by "101".
    return QStringLiteral("%1").arg(value, 32, 2, QLatin1Char('0'));
}

} // namespace MemoryService
