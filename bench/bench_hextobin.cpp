// HexToBin over a large Intel HEX file (16-byte records, one window over all of it),
// measured against "objcopy -I ihex -O binary" on the same file in the same run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

#include "service/hextobin.h"

namespace {

// The image starts at this address, so the first record needs an extended linear address record
// with the upper half 0x0800.
constexpr quint32 Base = 0x08000000;
constexpr int DataBytes = 4 * 1024 * 1024;
constexpr int Runs = 7;

// Fills data with the reference bytes and returns the same bytes as Intel HEX text: each 16-byte
// record sits at Base plus its offset, and an extended address record comes before each 64 KiB
// block.
QByteArray makeHex(QByteArray &data)
{
    data.resize(DataBytes);
    quint32 x = 12345;
    for (int i = 0; i < DataBytes; ++i) {
        // A fixed seed makes the bytes the same on every run. Only the high byte is kept, because
        // the low bits of a generator with a power-of-two modulus repeat with short periods.
        x = x * 1103515245u + 12345u;
        data[i] = char(x >> 24);
    }
    QByteArray text;
    // A data record is 44 characters long: ':', 2 for the count, 4 for the address, 2 for the
    // type, 32 for the data, 2 for the checksum and a newline. 262144 records give 11534336 bytes,
    // and the extra 1024 leave room for the 64 address records of 16 characters each.
    text.reserve(DataBytes / 16 * 44 + 1024);
    const char *hex = "0123456789ABCDEF";
    // Here a >> 16 never goes above 0xFFFF, so this start value makes the first record emit an
    // address record.
    quint32 upper = 0xFFFFFFFF;
    for (int pos = 0; pos < DataBytes; pos += 16) {
        const quint32 a = Base + quint32(pos);
        if ((a >> 16) != upper) {
            upper = a >> 16;
            // The checksum is the two's complement of the sum of the bytes 02, 00, 00, 04, hi and
            // lo. For upper 0x0800 the sum is 2+4+8+0=14, so sum is 0xF2.
            const quint8 sum = quint8(-(2 + 4 + (upper >> 8) + (upper & 0xFF)));
            char line[32];
            std::snprintf(line, sizeof line, ":02000004%04X%02X\n", unsigned(upper), unsigned(sum));
            text += line;
        }
        // The sum starts with the count byte 0x10 and both address bytes. Type 00 adds nothing.
        quint8 sum = quint8(16 + ((a >> 8) & 0xFF) + (a & 0xFF));
        char line[64];
        // Writes 9 characters, so n starts at 9 and ends at 44, inside the 64-byte buffer. There
        // is no terminating NUL, so the append at the end takes n explicitly.
        int n = std::snprintf(line, sizeof line, ":10%04X00", unsigned(a & 0xFFFF));
        for (int i = 0; i < 16; ++i) {
            const quint8 b = quint8(data[pos + i]);
            sum = quint8(sum + b);
            line[n++] = hex[b >> 4];
            line[n++] = hex[b & 15];
        }
        sum = quint8(-sum);
        line[n++] = hex[sum >> 4];
        line[n++] = hex[sum & 15];
        line[n++] = '\n';
        text.append(line, n);
    }
    text += ":00000001FF\n";
    return text;
}

// Takes a copy and returns the element at size/2 after sorting. With Runs = 7 that is index 3, the
// true median. Every caller passes Runs entries, so the list is never empty.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    QByteArray data;
    const QByteArray text = makeHex(data);
    const QString hexPath = dir.filePath(QStringLiteral("big.hex"));
    {
        QFile f(hexPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
            out << "cannot write " << hexPath << "\n";
            return 1;
        }
    }
    out << "HEX file: " << text.size() << " bytes, " << DataBytes << " data bytes in 16-byte records\n";

    QList<double> ours;
    QByteArray image(DataBytes, '\0');
    for (int r = 0; r < Runs; ++r) {
        // Zeroing before each run means bytes that one run fails to write cannot pass on the
        // output of an earlier run.
        image.fill('\0');
        QElapsedTimer t;
        t.start();
        // The window end is inclusive, Base + DataBytes - 1, so it covers exactly the generated
        // data. A result of 0 is taken as success.
        const int result = HexToBin(hexPath, image.data(), Base, Base + DataBytes - 1);
        ours << t.nsecsElapsed() / 1e6;
        if (result != 0 || image != data) {
            out << "HexToBin gave a wrong result (" << result << ")\n";
            return 1;
        }
    }
    const double oursMs = median(ours);
    out << "HexToBin: median " << oursMs << " ms over " << Runs << " runs\n";

    const QString objcopy = QStandardPaths::findExecutable(QStringLiteral("objcopy"));
    // A missing objcopy skips the comparison with exit status 0, so it does not count as a
    // failure.
    if (objcopy.isEmpty()) {
        out << "objcopy not found: comparison skipped\n";
        return 0;
    }
    QList<double> theirs;
    const QString binPath = dir.filePath(QStringLiteral("big.bin"));
    for (int r = 0; r < Runs; ++r) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(objcopy, {QStringLiteral("-I"), QStringLiteral("ihex"), QStringLiteral("-O"), QStringLiteral("binary"),
                          hexPath, binPath});
        // The wait has no timeout, and the measured time includes starting the process.
        p.waitForFinished(-1);
        theirs << t.nsecsElapsed() / 1e6;
        if (p.exitCode() != 0) {
            out << "objcopy failed: " << p.readAllStandardError() << "\n";
            return 0;
        }
    }
    QFile bin(binPath);
    // A mismatch is only reported. It does not change the exit status.
    const bool same = bin.open(QIODevice::ReadOnly) && bin.readAll() == data;
    const double theirsMs = median(theirs);
    out << "objcopy:  median " << theirsMs << " ms over " << Runs << " runs (output " << (same ? "matches" : "differs")
        << ")\n";
    // A value below 1 means HexToBin was faster.
    out << "ratio HexToBin / objcopy: " << oursMs / theirsMs << "\n";
    return 0;
}
