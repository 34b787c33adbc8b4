#pragma once

#include <QString>
#include <QtGlobal>

#include "base/outcome.h"

// How a reading of a HEX file ended. The values are HexToBin's documented result codes.
// Every failure names the line it was found in (HexRead::line).
enum class HexStatus : int {
    Ok = 0,
    LineTooShort = -1,   // a line of 10 characters or fewer (line end included)
    NoStartCode = -2,    // a line that does not begin with ':'
    BadByteCount = -3,
    BadAddress = -4,
    BadRecordType = -5,
    BadData = -6,        // a data byte that is not two hex digits, or the line ends before the byte count
    Unsupported = -7,    // unsupported record type or bad extended linear address
    BadChecksum = -8,    // a record's checksum is missing, not hex, or does not match its bytes
    NoEndRecord = -9,    // the file ends without an end-of-file record
    CannotOpen = -10,    // the file cannot be opened or read (detail: the system's reason)
    NoData = -11,        // the file holds no data record (an empty file, for one)
    TrailingText = -12   // a line goes on after its checksum (its byte count is wrong)
};
constexpr int HexLowestResult = int(HexStatus::TrailingText);

// What one reading of a HEX file found.
struct HexRead : Outcome<HexStatus>
{
    // The line (from 1) the failure is in; for NoEndRecord and NoData the number of lines
    // read (0 for an empty file); 0 for CannotOpen and on success.
    int line = 0;
    qint64 storedBytes = 0; // data bytes placed into the window (a byte given twice counts twice)
    int code() const { return int(status); } // the documented result code
};

// Copies the data bytes of the Intel HEX file fileName whose addresses lie in
// [lowAddress, highAddress] into destination (which must hold highAddress - lowAddress + 1
// bytes), at position address - lowAddress. Bytes outside the window are skipped; nothing
// else in destination is touched. Supports record types 00, 01, 04 and 05 with up to 255
// data bytes each. Every record is checked whole (digits, length, checksum) before any of
// its bytes is placed; reading stops at the first bad line, and the bytes of the records
// before it stay in destination. The file must end with an end-of-file record and hold at
// least one data record.
HexRead readHexFile(const QString &fileName, char *destination, quint32 lowAddress, quint32 highAddress);

// The same reader over HEX text already in memory.
HexRead readHexText(const char *text, qint64 size, char *destination, quint32 lowAddress, quint32 highAddress);

// Where and why a reading stopped, one sentence naming the line ("Line 3 does not begin
// with ":""), through the catalogues: translated in the window, English in orvelctl. Empty
// on success.
QString hexFailureText(const HexRead &read);

// The documented result code alone.
int HexToBin(const QString &fileName, char *destination, quint32 lowAddress, quint32 highAddress);
int HexToBinText(const char *text, qint64 size, char *destination, quint32 lowAddress,
                 quint32 highAddress);
