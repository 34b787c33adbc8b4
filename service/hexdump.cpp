/*
 * Formats a byte buffer as log text: HexDump writes one line with the buffer's address, then walks
 * the bytes sixteen at a time, and appendRow turns each group into a row holding its offset, the
 * bytes in hex and the same bytes as characters. A short last row is padded so its character
 * column lines up with the full rows.
 */
#include "service/hexdump.h"

#include <cstdint>
#include <cstdio>

namespace {

const char hexChars[] = "0123456789abcdef";

inline char printable(unsigned char c)
{
    // Bytes below 0x20 or above 0x7F show as '.', so control bytes never reach the log as they
    // are.
    return (c >= 0x20 && c <= 0x7F) ? char(c) : '.';
}

void appendRow(QByteArray &out, const unsigned char *row, int offset, int count)
{
    char head[24];
    const int n = std::snprintf(head, sizeof head, "\n0x%04x:", unsigned(offset));
    out.append(head, n);
    for (int i = 0; i < count; ++i) {
        const char byte[3] = {' ', hexChars[row[i] >> 4], hexChars[row[i] & 0x0F]};
        out.append(byte, 3);
    }
    // Three spaces stand in for each missing byte, so the " < " of a short row sits where a full
    // row's does.
    for (int i = count; i < 16; ++i)
        out.append("   ", 3);
    out.append(" < ", 3);
    for (int i = 0; i < count; ++i)
        out.append(printable(row[i]));
    for (int i = count; i < 16; ++i)
        out.append(' ');
    out.append(" >", 2);
}

} // namespace

QByteArray HexDump(const void *buffer, int length)
{
    QByteArray out;
    const int n = length > 0 ? length : 0;
    // A size estimate to spare regrowth while appending; it does not limit the output.
    out.reserve(32 + (n / 16 + 1) * 78);
    char head[48];
    // Addresses wider than 32 bits take as many digits as they need.
    const int len = std::snprintf(head, sizeof head, "\n src address: 0x%08llx",
                                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(buffer)));
    out.append(head, len);
    const auto *bytes = static_cast<const unsigned char *>(buffer);
    int offset = 0;
    // Example: 20 bytes give one full row at 0x0000 and a 4-byte row at 0x0010; a length of zero
    // or less leaves the address line alone.
    for (; offset + 16 <= n; offset += 16)
        appendRow(out, bytes + offset, offset, 16);
    if (offset < n)
        appendRow(out, bytes + offset, offset, n - offset);
    return out;
}
