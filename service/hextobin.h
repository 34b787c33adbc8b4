#pragma once

#include <QString>
#include <QtGlobal>

// Result codes of HexToBin.
enum HexToBinResult {
    HexOk = 0,
    HexLineTooShort = -1,   // a line of 10 characters or fewer (line end included)
    HexNoStartCode = -2,    // a line that does not begin with ':'
    HexBadByteCount = -3,
    HexBadAddress = -4,
    HexBadRecordType = -5,
    HexBadData = -6,        // a data byte that is not two hex digits, or data past the line
    HexUnsupported = -7     // unsupported record type or bad extended linear address
};

// Longest record line, line end included, that the reader takes in one piece; a longer
// line is read on as further pieces.
constexpr int HexMaxLinePiece = 63;

// Copies the data bytes of the Intel HEX file fileName whose addresses lie in
// [lowAddress, highAddress] into destination (which must hold highAddress - lowAddress + 1
// bytes), at position address - lowAddress. Bytes outside the window are skipped; nothing
// else in destination is touched. Supports record types 00, 01, 04 and 05; checksums are
// not verified. Returns one of HexToBinResult. A file that cannot be opened reads as empty.
int HexToBin(const QString &fileName, char *destination, quint32 lowAddress, quint32 highAddress);

// The same reader over HEX text already in memory.
int HexToBinText(const char *text, qint64 size, char *destination, quint32 lowAddress,
                 quint32 highAddress);
