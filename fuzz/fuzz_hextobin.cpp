// Fuzzes the Intel HEX reader against a plain line-by-line model of it: the same result
// code and the same bytes in the window for any input, and nothing written outside the
// window (guard bytes on both sides). Three windows of 4 KB: at address 0 (records with
// no extended address, and addresses that wrap past 0xFFFFFFFF), at the external flash
// section, and at the very top of the address space.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "service/hextobin.h"

namespace {

constexpr int Window = 0x1000;
constexpr quint32 Lows[] = {0x00000000, 0x08040000, 0xFFFFF000};
constexpr int Guard = 64;

int digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// n hex digits of line from at, or -1 when they are not all there and hexadecimal.
long field(const QByteArray &line, int at, int n)
{
    if (at + n > line.size())
        return -1;
    long v = 0;
    for (int i = 0; i < n; ++i) {
        const int d = digit(line.at(at + i));
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

int model(const QByteArray &text, unsigned char *dest, quint32 low, quint32 high)
{
    int pos = 0;
    quint32 upper = 0;
    while (pos < text.size()) {
        QByteArray line;
        while (pos < text.size() && line.size() < HexMaxLinePiece) {
            const char c = text.at(pos++);
            line += c;
            if (c == '\n')
                break;
        }
        if (line.size() <= 10)
            return -1;
        if (line.at(0) != ':')
            return -2;
        const long count = field(line, 1, 2);
        if (count < 0)
            return -3;
        const long address = field(line, 3, 4);
        if (address < 0)
            return -4;
        const long type = field(line, 7, 2);
        if (type < 0)
            return -5;
        if (type == 0) {
            for (long i = 0; i < count; ++i) {
                const long b = field(line, int(9 + 2 * i), 2);
                if (b < 0)
                    return -6;
                const quint32 full = upper + quint32(address) + quint32(i);
                if (full >= low && full <= high)
                    dest[full - low] = static_cast<unsigned char>(b);
            }
        } else if (type == 1) {
            return 0;
        } else if (type == 4) {
            const long v = field(line, 9, 4);
            if (v < 0)
                return -7;
            upper = quint32(v) << 16;
        } else if (type != 5) {
            return -7;
        }
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    static unsigned char ours[Guard + Window + Guard];
    static unsigned char theirs[Window];
    for (const quint32 low : Lows) {
        const quint32 high = low + (Window - 1);
        std::memset(ours, 0xA5, sizeof ours);
        std::memset(theirs, 0xA5, sizeof theirs);

        const int result = HexToBinText(text.constData(), text.size(), reinterpret_cast<char *>(ours + Guard), low, high);
        const int expected = model(text, theirs, low, high);
        if (result != expected || result > HexOk || result < HexUnsupported)
            std::abort();
        if (std::memcmp(ours + Guard, theirs, Window) != 0)
            std::abort();
        for (int i = 0; i < Guard; ++i)
            if (ours[i] != 0xA5 || ours[Guard + Window + i] != 0xA5)
                std::abort();
    }
    return 0;
}
