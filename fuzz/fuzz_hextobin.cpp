// Fuzzes the Intel HEX reader against a plain line-by-line model of it: the same result
// code, line number and byte count and the same bytes in the window for any input, and
// nothing written outside the window (guard bytes on both sides). Three windows of 4 KB: at address 0 (records with
// no extended address, and addresses that wrap past 0xFFFFFFFF), at the external flash
// section, and at the very top of the address space.
#include <QByteArray>
#include <QList>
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

struct ModelResult
{
    int result = 0;
    int line = 0;
    qint64 stored = 0;
};

ModelResult model(const QByteArray &text, unsigned char *dest, quint32 low, quint32 high)
{
    ModelResult m;
    const auto fail = [&m](int result, int line) {
        m.result = result;
        m.line = line;
        return m;
    };
    const QList<QByteArray> lines = text.split('\n');
    quint32 upper = 0;
    bool data = false;
    int number = 0;
    for (int k = 0; k < lines.size(); ++k) {
        const bool last = k == lines.size() - 1;
        QByteArray line = lines.at(k);
        if (last && line.isEmpty())
            break; // the text ended with a line end
        ++number;
        if (line.size() + (last ? 0 : 1) <= 10)
            return fail(-1, number);
        if (line.at(0) != ':')
            return fail(-2, number);
        const long count = field(line, 1, 2);
        if (count < 0)
            return fail(-3, number);
        const long address = field(line, 3, 4);
        if (address < 0)
            return fail(-4, number);
        const long type = field(line, 7, 2);
        if (type < 0)
            return fail(-5, number);
        if (type != 0 && type != 1 && type != 4 && type != 5)
            return fail(-7, number);
        long extended = 0;
        if (type == 4 && (extended = field(line, 9, 4)) < 0)
            return fail(-7, number);
        QByteArray bytes;
        long sum = count + (address >> 8) + (address & 0xFF) + type;
        for (long i = 0; i < count; ++i) {
            const long b = field(line, int(9 + 2 * i), 2);
            if (b < 0)
                return fail(-6, number);
            bytes += char(b);
            sum += b;
        }
        const long checksum = field(line, int(9 + 2 * count), 2);
        if (checksum < 0 || (sum + checksum) % 256 != 0)
            return fail(-8, number);
        for (int i = int(11 + 2 * count); i < line.size(); ++i)
            if (line.at(i) != ' ' && line.at(i) != '\t' && line.at(i) != '\r')
                return fail(-12, number);
        if (type == 0) {
            data = true;
            for (long i = 0; i < count; ++i) {
                const quint32 full = upper + quint32(address) + quint32(i);
                if (full >= low && full <= high) {
                    dest[full - low] = static_cast<unsigned char>(bytes.at(int(i)));
                    ++m.stored;
                }
            }
        } else if (type == 1) {
            return data ? m : fail(-11, number);
        } else if (type == 4) {
            upper = quint32(extended) << 16;
        }
    }
    return fail(data ? -9 : -11, number);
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

        const HexRead read = readHexText(text.constData(), text.size(), reinterpret_cast<char *>(ours + Guard), low, high);
        const ModelResult expected = model(text, theirs, low, high);
        if (read.code() != expected.result || read.line != expected.line || read.storedBytes != expected.stored
            || read.code() > 0 || read.code() < HexLowestResult)
            std::abort();
        if (std::memcmp(ours + Guard, theirs, Window) != 0)
            std::abort();
        for (int i = 0; i < Guard; ++i)
            if (ours[i] != 0xA5 || ours[Guard + Window + i] != 0xA5)
                std::abort();
    }
    return 0;
}
