#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct CfgRecord;

// Values in configuration records that none of the table's editors can produce: what a
// corrupted transfer or a damaged file leaves behind. The records are kept as they are;
// these only name the values, so the user can be told before they are shown, saved or
// written back.
namespace CfgCheck {

struct Problem
{
    enum Kind {
        Mode,           // not 0 (MAX_MODE) or 1 (AVG_MODE)
        Multiplier,     // above 999 tenths (99.9)
        LeftEdge,       // below bin 1
        RightEdge,      // above bin 511
        EdgesCrossed,   // the left edge above the right one
        Threshold,      // above 128
        Integration,    // above 1024
        Characteristic, // above 7
        PatchSource     // neither a stream (0-7) nor a DMX input (8-519)
    };
    Kind kind = Mode;
    int configuration = 0; // 0..15
    int stream = 0;        // 0..7 (stream problems)
    int firstChannel = 0;  // 0..511, PatchSource: the first and last DMX output channel
    int lastChannel = 0;   //   of a run of neighbours with the same value
    quint32 value = 0;     // the value found
    quint32 other = 0;     // EdgesCrossed: the right edge
};

// The problems of one record, streams first (in stream order, each in column order),
// then the patch entries in channel order.
QList<Problem> recordProblems(const CfgRecord &record, int configuration);
// The problems of records first .. first + count - 1 of a set image (18432 bytes).
QList<Problem> setProblems(const QByteArray &setImage, int first = 0, int count = 16);

// One line, configurations, streams and channels counted from 1, in the language of the
// installed catalogue (English without one): "Configuration 3, stream 2: mode 9 is not a
// known mode".
QString describe(const Problem &problem);

} // namespace CfgCheck
