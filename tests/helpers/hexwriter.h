/*
 * Builds Intel HEX text in memory. data() splits bytes into records, line() appends raw text
 * unchanged, and finish() or save() append the end-of-file record without storing it, so either
 * can be called again.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Builds Intel HEX text for tests: 16-byte data records with extended linear address
// records where the upper address changes, and correct checksums.
class HexWriter
{
public:
    void data(quint32 address, const QByteArray &bytes)
    {
        for (int pos = 0; pos < bytes.size(); pos += 16) {
            const quint32 a = address + quint32(pos);
            // A type 04 record carries the upper 16 address bits, big-endian. One is written
            // before the first data record and again whenever those bits change.
            if (!haveUpper || (a >> 16) != upper) {
                upper = a >> 16;
                haveUpper = true;
                record(0, 0x04, QByteArray::fromHex(QByteArray::number(upper, 16).rightJustified(4, '0')));
            }
            // A record does not cross a 64 KB boundary.
            const int room = int(0x10000 - (a & 0xFFFF));
            const int n = qMin(qMin(16, int(bytes.size()) - pos), room);
            record(quint16(a & 0xFFFF), 0x00, bytes.mid(pos, n));
            // When the boundary cuts a chunk short, the rest of that chunk goes to the next
            // address. For example, 16 bytes at 0xFFF8 give 8 bytes at FFF8, then a 04 record for
            // 0001, then 8 bytes at 0000.
            if (n < 16 && pos + n < bytes.size()) {
                data(a + quint32(n), bytes.mid(pos + n, 16 - n));
            }
        }
    }
    void line(const QByteArray &raw) { text += raw + '\n'; }
    QByteArray finish() { return text + ":00000001FF\n"; }
    bool save(const QString &path)
    {
        QFile f(path);
        const QByteArray all = finish();
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(all) == all.size();
    }

    // One record line with its checksum.
    static QByteArray recordLine(quint16 address, quint8 type, const QByteArray &payload)
    {
        QByteArray r;
        r += char(payload.size());
        r += char(address >> 8);
        r += char(address & 0xFF);
        r += char(type);
        r += payload;
        quint8 sum = 0;
        for (char c : r)
            sum = quint8(sum + quint8(c));
        // The checksum makes all of the record's bytes sum to zero mod 256. The end record 00 0000
        // 01 sums to 1, so its checksum is FF.
        r += char(quint8(-sum));
        return ':' + r.toHex().toUpper() + '\n';
    }

private:
    void record(quint16 address, quint8 type, const QByteArray &payload) { text += recordLine(address, type, payload); }

    QByteArray text;
    quint32 upper = 0;
    bool haveUpper = false;
};
