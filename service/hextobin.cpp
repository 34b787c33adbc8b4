/*
 * Reads Intel HEX text into a caller's buffer window. readHexFile maps the file, or reads it whole
 * when mapping is not possible, and hands the text to readHexText, which splits it into lines,
 * checks each record whole against a compile-time table of hex digit values, then places data
 * bytes, tracks the extended linear address and stops at the end-of-file record or the first bad
 * line. HexToBin and HexToBinText reduce the result to its code; hexFailureText turns a failed
 * HexRead into one sentence.
 */
#include "service/hextobin.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace {

// Hex digit values; -1 for any other character.
struct HexDigits {
    signed char value[256];
    // Constexpr, so the table is built at compile time; value() first zeroes the array, as a
    // constexpr constructor must initialise every member.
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
    // Both characters must be readable; callers make sure the line reaches that far. Example: "3F"
    // gives 3 << 4 | 15 = 0x3F.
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

inline bool isBlank(unsigned char c)
{
    // '\r' counts as blank, so lines ending in CRLF pass the check for text after the checksum.
    return c == ' ' || c == '\t' || c == '\r';
}

// Takes r by value and keeps its storedBytes, so a failure still reports the bytes placed before
// it.
HexRead failed(HexRead r, HexStatus status, int line)
{
    r.status = status;
    r.line = line;
    return r;
}

} // namespace

HexRead readHexText(const char *text, qint64 size, char *destination, quint32 lowAddress, quint32 highAddress)
{
    HexRead read;
    const auto *pos = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *const end = pos + qMax<qint64>(size, 0);
    quint32 upper = 0;
    int lineNumber = 0;
    bool sawData = false;
    // A byte count is two hex digits, at most 255, so this buffer always holds a record's data.
    unsigned char bytes[255];

    while (pos < end) {
        ++lineNumber;
        const auto *nl = static_cast<const unsigned char *>(std::memchr(pos, '\n', size_t(end - pos)));
        const unsigned char *const line = pos;
        // A last line without '\n' runs to the end of the text.
        pos = nl ? nl + 1 : end;
        const qint64 length = pos - line;             // line end included
        // Example: ":00000001FF\r\n" has length 13 and content 12.
        const qint64 content = nl ? nl - line : length; // up to the '\n'

        // The shortest record, ":00000001FF", is 11 characters, so a line of 10 or fewer can hold
        // none; this also makes the reads of count, address and type below stay inside the line.
        if (length <= 10)
            return failed(read, HexStatus::LineTooShort, lineNumber);
        if (line[0] != ':')
            return failed(read, HexStatus::NoStartCode, lineNumber);
        // A line of 11 characters or more holds the nine of count, address and type.
        const int count = hexByte(line + 1);
        if (count < 0)
            return failed(read, HexStatus::BadByteCount, lineNumber);
        const int address = hexWord(line + 3);
        if (address < 0)
            return failed(read, HexStatus::BadAddress, lineNumber);
        const int type = hexByte(line + 7);
        if (type < 0)
            return failed(read, HexStatus::BadRecordType, lineNumber);
        // Types 02 and 03 (segment addresses) end the reading as Unsupported.
        if (type != 0x00 && type != 0x01 && type != 0x04 && type != 0x05)
            return failed(read, HexStatus::Unsupported, lineNumber);
        int extended = 0;
        if (type == 0x04) {
            // The extended address needs four hex digits at positions 9 to 12, hence content of at
            // least 13.
            extended = content >= 13 ? hexWord(line + 9) : -1;
            if (extended < 0)
                return failed(read, HexStatus::Unsupported, lineNumber);
        }

        // The whole record is checked before any of its bytes is placed.
        unsigned sum = unsigned(count) + unsigned(address >> 8) + unsigned(address & 0xFF) + unsigned(type);
        const unsigned char *data = line + 9;
        for (int i = 0; i < count; ++i, data += 2) {
            // Stops before reading past the line's content when it holds fewer data digits than
            // the count promises.
            if (data + 2 > line + content)
                return failed(read, HexStatus::BadData, lineNumber);
            const int byte = hexByte(data);
            if (byte < 0)
                return failed(read, HexStatus::BadData, lineNumber);
            bytes[i] = static_cast<unsigned char>(byte);
            sum += unsigned(byte);
        }
        if (data + 2 > line + content)
            return failed(read, HexStatus::BadChecksum, lineNumber);
        const int checksum = hexByte(data);
        // The byte count, address bytes, type, data and checksum must add to 0 modulo 256.
        // Example: count 01, address 0000, type 00, data 41 sum to 0x42, so the checksum must be
        // 0xBE.
        if (checksum < 0 || ((sum + unsigned(checksum)) & 0xFF) != 0)
            return failed(read, HexStatus::BadChecksum, lineNumber);
        for (const unsigned char *p = data + 2; p < line + content; ++p)
            if (!isBlank(*p))
                return failed(read, HexStatus::TrailingText, lineNumber);

        switch (type) {
        case 0x00: {
            sawData = true;
            // Example: after a type 04 record holding 0800, upper is 0x08000000, and data at
            // address 0x1234 goes to 0x08001234.
            const quint32 base = upper + quint32(address);
            for (int i = 0; i < count; ++i) {
                const quint32 full = base + quint32(i);
                // The window is inclusive at both ends; with lowAddress 0x08000000, address
                // 0x08000010 lands at destination[0x10].
                if (full >= lowAddress && full <= highAddress) {
                    destination[full - lowAddress] = char(bytes[i]);
                    ++read.storedBytes;
                }
            }
            break;
        }
        case 0x01:
            if (!sawData)
                return failed(read, HexStatus::NoData, lineNumber);
            // Text after the end-of-file record is never read.
            return read;
        case 0x04:
            // Holds for every data record until the next type 04 record.
            upper = quint32(extended) << 16;
            break;
        default: // 0x05: start linear address, not needed here
            break;
        }
    }
    // The text ran out without an end record; lineNumber is then the count of lines read.
    return failed(read, sawData ? HexStatus::NoEndRecord : HexStatus::NoData, lineNumber);
}

HexRead readHexFile(const QString &fileName, char *destination, quint32 lowAddress, quint32 highAddress)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        HexRead read;
        read.status = HexStatus::CannotOpen;
        read.detail = file.errorString();
        return read;
    }
    const qint64 size = file.size();
    // Mapping spares a copy of the file; an empty, sequential or unmappable file falls back to
    // readAll below.
    if (size > 0 && !file.isSequential()) {
        if (uchar *mapped = file.map(0, size)) {
            const HexRead read = readHexText(reinterpret_cast<const char *>(mapped), size, destination, lowAddress,
                                             highAddress);
            // Unmapped only after the reading, as readHexText works straight on the mapped bytes.
            file.unmap(mapped);
            return read;
        }
    }
    const QByteArray all = file.readAll();
    // A read error is reported like a failed open, with the system's reason in detail.
    if (file.error() != QFileDevice::NoError) {
        HexRead read;
        read.status = HexStatus::CannotOpen;
        read.detail = file.errorString();
        return read;
    }
    return readHexText(all.constData(), all.size(), destination, lowAddress, highAddress);
}

int HexToBin(const QString &fileName, char *destination, quint32 lowAddress, quint32 highAddress)
{
    // 0 on success, otherwise one of the negative HexStatus values.
    return readHexFile(fileName, destination, lowAddress, highAddress).code();
}

int HexToBinText(const char *text, qint64 size, char *destination, quint32 lowAddress, quint32 highAddress)
{
    return readHexText(text, size, destination, lowAddress, highAddress).code();
}

QString hexFailureText(const HexRead &read)
{
    switch (read.status) {
    case HexStatus::LineTooShort:
        return QCoreApplication::translate("HexToBin", "Line %1 is too short to be a record (an empty line?)")
            .arg(read.line);
    case HexStatus::NoStartCode:
        return QCoreApplication::translate("HexToBin", "Line %1 does not begin with \":\"").arg(read.line);
    case HexStatus::BadByteCount:
        return QCoreApplication::translate("HexToBin", "Line %1: the byte count is not hexadecimal").arg(read.line);
    case HexStatus::BadAddress:
        return QCoreApplication::translate("HexToBin", "Line %1: the address is not hexadecimal").arg(read.line);
    case HexStatus::BadRecordType:
        return QCoreApplication::translate("HexToBin", "Line %1: the record type is not hexadecimal").arg(read.line);
    case HexStatus::BadData:
        return QCoreApplication::translate(
            "HexToBin", "Line %1: a data byte is not hexadecimal, or the line ends before its byte count")
            .arg(read.line);
    case HexStatus::Unsupported:
        return QCoreApplication::translate("HexToBin",
            "Line %1: the record type is not supported, or the extended address is not "
            "hexadecimal")
            .arg(read.line);
    case HexStatus::BadChecksum:
        return QCoreApplication::translate(
            "HexToBin", "Line %1: the record checksum does not match (the line is damaged)")
            .arg(read.line);
    case HexStatus::NoEndRecord:
        return QCoreApplication::translate(
            "HexToBin", "The file ends after line %1 without an end-of-file record (it is cut short)")
            .arg(read.line);
    case HexStatus::CannotOpen:
        return QCoreApplication::translate("HexToBin", "The file cannot be opened: %1").arg(read.detail);
    case HexStatus::NoData:
        return read.line == 0
            ? QCoreApplication::translate("HexToBin", "The file is empty")
            : QCoreApplication::translate("HexToBin", "Lines 1 to %1 hold no data record").arg(read.line);
    case HexStatus::TrailingText:
        return QCoreApplication::translate("HexToBin", "Line %1 goes on after its checksum (its byte count is wrong)")
            .arg(read.line);
    default:
        break;
    }
    // Ok, and any status not listed above, gives an empty text.
    return QString();
}
