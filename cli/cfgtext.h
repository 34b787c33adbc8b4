#pragma once

// Configurations in words for orvelctl: the streams and the patch of a record, and the
// differences between two records.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include "config/cfgset.h"

namespace CfgText {

// A run of DMX output channels with one kind of source.
struct PatchRange
{
    enum Kind { Stream, Inputs, SameInput, Invalid };
    Kind kind = Stream;
    int firstChannel = 1;   // DMX output channels, counted from 1
    int lastChannel = 1;
    int firstSource = 1;    // stream 1-8 or input 1-512 (the raw value for Invalid)
    int lastSource = 1;
};
// The patch as ranges: a stream feeding consecutive outputs, inputs following outputs one
// to one ("DMX 9-16: input 1-8"), one input feeding several outputs, or an invalid entry.
QVector<PatchRange> patchRanges(const CfgRecord &record);
QString patchRangeText(const PatchRange &range);  // "DMX 1-8: stream 1"

// "Stream 1: MAX_MODE, multiplier 2, band 15-500 Hz, threshold 64, integration 0,
// DMX 0-255, characteristic x^1"
QString streamText(int stream, const StreamRecord &s);

// The lines describing a record, indented by indent.
QStringList recordLines(const CfgRecord &record, const QString &indent);
QJsonObject recordJson(const CfgRecord &record);

// Every field and patch entry in which b differs from a, in words, each line beginning
// with prefix ("Configuration 3, " or empty).
QStringList recordDiff(const CfgRecord &a, const CfgRecord &b, const QString &prefix);

// A record from 1152 bytes of a set or file image.
CfgRecord recordFrom(const QByteArray &image, int n);

} // namespace CfgText
