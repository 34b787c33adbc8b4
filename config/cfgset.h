#pragma once

#include <QByteArray>

#include "device/orvelconstants.h"

#include <cstddef>
#include <QtEndian>
#include <QtGlobal>

// One stream of a configuration: a band of the spectrum and how the device turns it
// into one DMX level. 16 bytes, little-endian, laid out exactly as the device and the
// configuration files hold it.
struct StreamRecord
{
    quint16_le avg;         // mode: 0 = MAX_MODE, 1 = AVG_MODE
    quint16_le mul;         // multiplier in tenths
    quint16_le f_left;      // lower band edge, spectrum bin
    quint16_le f_right;     // upper band edge, spectrum bin
    quint16_le thr;         // threshold, spectrum sample units
    quint16_le integration; // integration amount
    quint8 min;             // lowest DMX level
    quint8 max;             // highest DMX level
    quint8 characteristic;  // curve index 0..7
    quint8 reserved;        // never written by the program; kept as supplied

    // The fields in stream table column order (0 mode ... 8 characteristic).
    enum Field { Mode, Multiplier, FreqLeft, FreqRight, Threshold, Integration, MinDmx, MaxDmx, Characteristic };
    static constexpr int kFields = 9;

    // Width in bits of field f (16 or 8), 0 for anything that is not a field.
    static int fieldBits(int field);
    // Value of field f, 0 for anything that is not a field.
    quint32 field(int field) const;
    // Stores value truncated to the field's width and returns what was stored.
    // Anything that is not a field is left alone and gives 0.
    quint32 setField(int field, quint32 value);
};

// One configuration: 512 patch entries (the source of DMX output channel k + 1) and the
// eight streams. 1152 bytes, the same image in memory, in files and (scrambled) on the device.
struct CfgRecord
{
    static constexpr int kPatchEntries = 512;
    static constexpr int kStreams = 8;
    static constexpr int kSize = Orvel::kConfigRecordBytes;

    quint16_le patch[kPatchEntries];
    StreamRecord streams[kStreams];
};

static_assert(sizeof(StreamRecord) == 16, "stream record must be 16 bytes");
static_assert(sizeof(CfgRecord) == CfgRecord::kSize, "configuration record must be 1152 bytes");
static_assert(offsetof(CfgRecord, streams) == 1024, "stream records follow the patch table");

// Patch entry values: 0..7 stream 1..8, 8..519 DMX input channel 1..512, anything else invalid.
namespace PatchEntry {
inline constexpr quint32 kFirstDmxInput = 8;
inline constexpr quint32 kInvalidFrom = 520;
inline constexpr bool isStream(quint32 v) { return v < kFirstDmxInput; }
inline constexpr bool isDmxInput(quint32 v) { return v >= kFirstDmxInput && v < kInvalidFrom; }
// The entry that routes DMX output channel k + 1 to DMX input channel k + 1.
inline constexpr quint16 ownInput(int k) { return quint16(k + kFirstDmxInput); }
} // namespace PatchEntry

// The layout of a set of sixteen configurations and the helpers that need no set: the
// sizes, where each record lives in the device's store, the defaults and the bin scale.
// It holds no records; a CfgDocument holds one unit's set.
class CfgSet
{
public:
    static constexpr int kRecords = Orvel::kConfigCount;
    static constexpr int kSetSize = kRecords * CfgRecord::kSize; // 18432
    static constexpr quint32 kDeviceBase = Orvel::kConfigStoreBase; // store address of record 0

    CfgSet() = delete;

    // External flash address of record n in the device's configuration store.
    static constexpr quint32 deviceAddress(int n) { return Orvel::configAddress(n); }

    // A record to its defaults; byte 15 of each stream record is kept.
    static void fillDefaults(CfgRecord &record);
    // A whole set image (kSetSize bytes, every byte no editor writes zero) at its defaults.
    static QByteArray defaultImage();

    // Spectrum bin to hertz: bin × 16000 / 1024, remainder dropped.
    static constexpr quint32 binToHertz(quint32 bin) { return bin * 16000u / 1024u; }
};
