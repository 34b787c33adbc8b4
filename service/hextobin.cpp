#include "service/hextobin.h"

#include <QFile>

#include <cstring>

namespace {

// Hex digit values; -1 for any other character.
struct HexDigits {
    signed char value[256];
    constexpr HexDigits() : value()
    {
        for (int i = 0; i < 256; ++i)
            value[i] = -1;
        for (int i = 0; i < 10; ++i)
            value['0' + i] = static_cast<signed char>(i);
        for (int i = 0; i < 6; ++i) {
            value['a' + i] = static_cast<signed char>(10 + i);
            value['A' + i] = static_cast<signed char>(10 + i);
        }
    }
};
constexpr HexDigits hexDigits;

// Value of two hex digits at p, or -1.
inline int hexByte(const unsigned char *p)
{
    const int hi = hexDigits.value[p[0]];
    const int lo = hexDigits.value[p[1]];
    if (hi < 0 || lo < 0)
        return -1;
    return (hi << 4) | lo;
}

// Value of four hex digits at p, or -1.
inline int hexWord(const unsigned char *p)
{
    const int hi = hexByte(p);
    const int lo = hexByte(p + 2);
    if (hi < 0 || lo < 0)
        return -1;
    return (hi << 8) | lo;
}

} // namespace

int HexToBinText(const char *text, qint64 size, char *destination, quint32 lowAddress,
                 quint32 highAddress)
{
    const auto *pos = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *const end = pos + size;
    quint32 upper = 0;

    while (pos < end) {
        // One piece: up to and including the line end, at most HexMaxLinePiece characters.
        const qint64 avail = qMin<qint64>(end - pos, HexMaxLinePiece);
        const auto *nl = static_cast<const unsigned char *>(std::memchr(pos, '\n', size_t(avail)));
        const qint64 length = nl ? (nl - pos) + 1 : avail;
        const unsigned char *line = pos;
        pos += length;

        if (length <= 10)
            return HexLineTooShort;
        if (line[0] != ':')
            return HexNoStartCode;
        const int count = hexByte(line + 1);
        if (count < 0)
            return HexBadByteCount;
        const int address = hexWord(line + 3);
        if (address < 0)
            return HexBadAddress;
        const int type = hexByte(line + 7);
        if (type < 0)
            return HexBadRecordType;

        switch (type) {
        case 0x00: {
            // Data must end within the piece; a line end is not a hex digit.
            const bool fits = 9 + 2 * qint64(count) <= length;
            const int usable = fits ? count : int((length - 9) / 2);
            const unsigned char *data = line + 9;
            const quint32 base = upper + quint32(address);
            for (int i = 0; i < usable; ++i, data += 2) {
                const int byte = hexByte(data);
                if (byte < 0)
                    return HexBadData;
                const quint32 full = base + quint32(i);
                if (full >= lowAddress && full <= highAddress)
                    destination[full - lowAddress] = char(byte);
            }
            if (!fits)
                return HexBadData;
            break;
        }
        case 0x01:
            return HexOk;
        case 0x04: {
            // The four characters after the type; at least two exist in a line of 11.
            if (length < 13)
                return HexUnsupported;
            const int value = hexWord(line + 9);
            if (value < 0)
                return HexUnsupported;
            upper = quint32(value) << 16;
            break;
        }
        case 0x05:
            break;
        default:
            return HexUnsupported;
        }
    }
    return HexOk;
}

int HexToBin(const QString &fileName, char *destination, quint32 lowAddress, quint32 highAddress)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return HexOk;
    const qint64 size = file.size();
    if (size <= 0 || file.isSequential()) {
        const QByteArray all = file.readAll();
        return HexToBinText(all.constData(), all.size(), destination, lowAddress, highAddress);
    }
    if (uchar *mapped = file.map(0, size)) {
        const int result = HexToBinText(reinterpret_cast<const char *>(mapped), size, destination,
                                        lowAddress, highAddress);
        file.unmap(mapped);
        return result;
    }
    const QByteArray all = file.readAll();
    return HexToBinText(all.constData(), all.size(), destination, lowAddress, highAddress);
}
