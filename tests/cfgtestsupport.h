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
#include "config/cfgorigins.h"
#include "config/cfgset.h"
#include "device/wordscrambler.h"
#include "helpers/dialogwatcher.h"
#include "helpers/testdir.h"
#include "virtual/virtualorvel.h"

namespace CfgTest {

constexpr int kRecord = CfgRecord::kSize;
constexpr int kSet = CfgSet::kSetSize;
constexpr int kCfgValueRole = 1000;

// The set as a fresh process holds it: every record at its defaults, byte 15 zero.
inline QByteArray defaultImage()
{
    CfgRecord record;
    std::memset(&record, 0, sizeof record);
    CfgSet::fillDefaults(record);
    const QByteArray one(reinterpret_cast<const char *>(&record), kRecord);
    return one.repeated(CfgSet::kRecords);
}

// A set in which no two records are alike and every byte, byte 15 of every stream
// record included, is something no editor would write by itself.
inline QByteArray patternImage(int seed)
{
    QByteArray bytes(kSet, '\0');
    for (int i = 0; i < kSet; ++i)
        bytes[i] = char((i * 131 + seed * 29 + i / kRecord * 7 + 1) & 0xFF);
    return bytes;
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

inline QByteArray deviceStore()
{
    return VirtualOrvel::readExternal(CfgSet::kDeviceBase, kSet);
}

inline void setDeviceStore(const QByteArray &plainSet)
{
    VirtualOrvel::writeExternal(CfgSet::kDeviceBase, scrambledPerRecord(plainSet));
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

// Both tables hold the values of record n of the set (each cell keeps its raw value
// under the configuration value role).
inline bool tablesShowRecord(Zerno_bootloader *window, int n)
{
    const CfgRecord &record = CfgSet::record(n);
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

// A window on the virtual Orvel in a fresh working directory, with the set at its
// start-up contents and an empty request log.
struct Window
{
    Window()
    {
        VirtualOrvel::reset();
        CfgSet::setImage(defaultImage());
        CfgSet::setCurrent(0);
        CfgOrigins::startFromDefaults();
        window = std::make_unique<Zerno_bootloader>();
        VirtualOrvel::clearLog();
    }
    ~Window()
    {
        window->close(); // ends the poller as closing the program does
        window.reset();
    }

    template <class T = QWidget>
    T *find(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    ScopedWorkDir dir;
    std::unique_ptr<Zerno_bootloader> window;
    TestUi::DialogWatcher dialogs;
};

} // namespace CfgTest
