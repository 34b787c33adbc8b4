/*
 * Maps a stream record's fields to column numbers for reading and writing, and builds the default
 * configuration, both as one record and as a sixteen-record image; setField stores the value cut
 * to the field's width and then reads it back through field, so the caller gets what was actually
 * stored.
 */
#include "config/cfgset.h"

#include <cstring>

int StreamRecord::fieldBits(int f)
{
    if (f >= Mode && f <= Integration)
        return 16;
    if (f >= MinDmx && f <= Characteristic)
        return 8;
    return 0;
}

quint32 StreamRecord::field(int f) const
{
    switch (f) {
    case Mode: return avg;
    case Multiplier: return mul;
    case FreqLeft: return f_left;
    case FreqRight: return f_right;
    case Threshold: return thr;
    case Integration: return integration;
    case MinDmx: return min;
    case MaxDmx: return max;
    case Characteristic: return characteristic;
    default: return 0;
    }
}

quint32 StreamRecord::setField(int f, quint32 value)
{
    // Both cut-down widths are worked out first and the switch picks one: 300 written to MinDmx
    // stores 44.
    const quint16 v16 = quint16(value);
    const quint8 v8 = quint8(value);
    switch (f) {
    case Mode: avg = v16; break;
    case Multiplier: mul = v16; break;
    case FreqLeft: f_left = v16; break;
    case FreqRight: f_right = v16; break;
    case Threshold: thr = v16; break;
    case Integration: integration = v16; break;
    case MinDmx: min = v8; break;
    case MaxDmx: max = v8; break;
    case Characteristic: characteristic = v8; break;
    default: return 0;
    }
    return field(f);
}

void CfgSet::fillDefaults(CfgRecord &record)
{
    for (int k = 0; k < CfgRecord::kPatchEntries; ++k)
        record.patch[k] = PatchEntry::ownInput(k);
    for (int i = 0; i < CfgRecord::kStreams; ++i) {
        StreamRecord &s = record.streams[i];
        s.avg = 0;
        s.mul = 20;
        // The default bands step by 31 bins: stream 0 covers bins 1..32 and stream 7 covers
        // 218..249.
        s.f_left = quint16(1 + 31 * i);
        s.f_right = quint16(32 + 31 * i);
        // The threshold falls as the band rises: 64 for stream 0, 1 for stream 7.
        s.thr = quint16((8 - i) * (8 - i));
        s.integration = 0;
        s.min = 0;
        s.max = 255;
        s.characteristic = 0;
    }
}

QByteArray CfgSet::defaultImage()
{
    CfgRecord record;
    // Zeroed first, so each reserved byte, which fillDefaults never writes, is 0 in the image.
    std::memset(&record, 0, sizeof record);
    fillDefaults(record);
    return QByteArray(reinterpret_cast<const char *>(&record), CfgRecord::kSize).repeated(kRecords);
}
