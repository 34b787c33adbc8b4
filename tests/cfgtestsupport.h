#pragma once

// Shared pieces of the configuration window tests: a window on the virtual Orvel in a
// fresh working directory, known set images, and what the tables show.

#include <QByteArray>
#include <QFile>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <memory>

#include "app/zerno_bootloader.h"
#include "config/cfgdocument.h"
#include "device/wordscrambler.h"
#include "helpers/dialogwatcher.h"
#include "helpers/testdir.h"
#include "helpers/windowfixture.h"
#include "virtual/virtualorvel.h"

namespace CfgTest {

constexpr int kRecord = CfgRecord::kSize;
constexpr int kSet = CfgSet::kSetSize;
constexpr int kCfgValueRole = 1000;

// The set as a fresh process holds it: every record at its defaults, byte 15 zero.
inline QByteArray defaultImage()
{
    return CfgSet::defaultImage();
}

// A set in which no two records are alike and no value is a default: every field takes
// a value its editor allows (so no warning or question comes up for it), and byte 15 of
// every stream record, which no editor writes, is never 0.
inline QByteArray patternImage(int seed)
{
    QByteArray bytes(kSet, '\0');
    for (int n = 0; n < CfgSet::kRecords; ++n) {
        CfgRecord r;
        for (int k = 0; k < CfgRecord::kPatchEntries; ++k)
            r.patch[k] = quint16((k * 37 + seed * 11 + n * 5 + 1) % 520);
        for (int s = 0; s < CfgRecord::kStreams; ++s) {
            StreamRecord &st = r.streams[s];
            const int v = s * 31 + seed * 7 + n * 3;
            st.avg = quint16((s + seed + n) % 2);
            st.mul = quint16((v * 97 + 3) % 1000);
            st.f_left = quint16(1 + v % 250);
            st.f_right = quint16(st.f_left + 1 + (s * 7 + seed + n) % 200);
            st.thr = quint16((v * 17 + 5) % 129);
            st.integration = quint16((v * 131 + 9) % 1025);
            st.min = quint8(v * 29 + 1);
            st.max = quint8(v * 41 + 2);
            st.characteristic = quint8((s + seed + n + 1) % 8);
            st.reserved = quint8((v * 53 + 1) | 1);
        }
        std::memcpy(bytes.data() + n * kRecord, &r, kRecord);
    }
    return bytes;
}

// The default set with values no editor allows in configuration 3 (index 2): stream 2
// holds mode 9, threshold 200 and a left edge above the right one; DMX 17-19 take source
// 600 and DMX 40 source 65535.
inline QByteArray outOfRangeImage()
{
    CfgRecord r;
    std::memset(&r, 0, sizeof r);
    CfgSet::fillDefaults(r);
    r.streams[1].avg = 9;
    r.streams[1].thr = 200;
    r.streams[1].f_left = 300;
    r.streams[1].f_right = 200;
    r.patch[16] = r.patch[17] = r.patch[18] = 600;
    r.patch[39] = 65535;
    QByteArray set;
    CfgRecord d;
    std::memset(&d, 0, sizeof d);
    CfgSet::fillDefaults(d);
    for (int n = 0; n < CfgSet::kRecords; ++n)
        set += QByteArray(reinterpret_cast<const char *>(n == 2 ? &r : &d), kRecord);
    return set;
}

// The warning lines outOfRangeImage() gives, in order.
inline QStringList outOfRangeLines()
{
    return {QStringLiteral("Configuration 3, stream 2: mode 9 is not a known mode"),
            QStringLiteral("Configuration 3, stream 2: left band edge at bin 300 lies above the right one at bin 200"),
            QStringLiteral("Configuration 3, stream 2: threshold 200 is above 128"),
            QStringLiteral("Configuration 3, DMX 17-19: source 600 is neither a stream nor a DMX input"),
            QStringLiteral("Configuration 3, DMX 40: source 65535 is neither a stream nor a DMX input")};
}

inline QByteArray recordOf(const QByteArray &set, int n)
{
    return set.mid(n * kRecord, kRecord);
}

// Byte 15 of stream record s of record n within a set image.
inline int reservedByteOffset(int n, int s)
{
    return n * kRecord + 1024 + s * 16 + 15;
}

// The device's configuration store as it must look when it holds this set: each record
// scrambled on its own, from key word 0.
inline QByteArray scrambledPerRecord(const QByteArray &set)
{
    QByteArray out = set;
    for (int n = 0; n < CfgSet::kRecords; ++n)
        WordScrambler::encode(out.data() + n * kRecord, kRecord);
    return out;
}

// The configuration store of the virtual unit at bus position device, as it holds it.
inline QByteArray deviceStore(int device = 0)
{
    return VirtualOrvel::readExternal(CfgSet::kDeviceBase, kSet, device);
}

inline void setDeviceStore(const QByteArray &plainSet, int device = 0)
{
    VirtualOrvel::writeExternal(CfgSet::kDeviceBase, scrambledPerRecord(plainSet), device);
}

inline int controlCount(int request)
{
    int n = 0;
    for (const VirtualOrvel::Transfer &t : VirtualOrvel::controlLog())
        n += t.request == request;
    return n;
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Both tables hold the values of record n of the window's document (each cell keeps its raw value
// under the configuration value role).
inline bool tablesShowRecord(Zerno_bootloader *window, int n)
{
    const CfgRecord &record = window->configDocument()->record(n);
    QTableWidget *streams = nullptr;
    QTableWidget *patch = nullptr;
    for (QTableWidget *t : window->findChildren<QTableWidget *>()) {
        if (t->rowCount() == 8 && t->columnCount() == 9)
            streams = t;
        else if (t->rowCount() == 52 && t->columnCount() == 10)
            patch = t;
    }
    if (!streams || !patch)
        return false;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < StreamRecord::kFields; ++column) {
            const QTableWidgetItem *item = streams->item(row, column);
            if (!item || item->data(kCfgValueRole).toUInt() != record.streams[row].field(column))
                return false;
        }
    for (int k = 0; k < CfgRecord::kPatchEntries; ++k) {
        const QTableWidgetItem *item = patch->item(k / 10, k % 10);
        if (!item || item->data(kCfgValueRole).toUInt() != record.patch[k])
            return false;
    }
    return true;
}

// Shows configuration number (1 to 16) as the user does, with the spin box.
inline void selectConfiguration(Zerno_bootloader *window, int number)
{
    window->findChild<QSpinBox *>(QStringLiteral("spinBoxCurrentCfg"))->setValue(number);
}

// Sets the first patch cell of the configuration shown, as an edit in the table does.
inline void editFirstCell(Zerno_bootloader *window, quint32 value)
{
    for (QTableWidget *t : window->findChildren<QTableWidget *>())
        if (t->rowCount() == 52)
            t->item(0, 0)->setData(kCfgValueRole, value);
}

// A window on the virtual Orvel in a fresh working directory, with a document of its own
// at its defaults and an empty request log.
using Window = TestUi::WindowFixture;

} // namespace CfgTest
