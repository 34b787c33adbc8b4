/*
 * Turns configuration records into text and JSON for orvelctl. patchRanges groups the patch array
 * into runs, which patchRangeText and recordJson render, while streamText, recordLines and
 * recordJson describe the streams. recordDiff compares two records field by field and patch entry
 * by patch entry, wording each value through fieldValueText and sourceText. recordFrom cuts one
 * record out of a set or file image, so the other functions can work on bytes read from a unit or
 * a file.
 */
#include "cli/cfgtext.h"

#include <QJsonArray>

#include <cstring>

#include "config/streamtext.h"

namespace CfgText {

namespace {

// Sorts a raw patch entry into the kind a run starts with; anything that is neither a stream nor a
// DMX input is Invalid.
PatchRange::Kind kindOf(quint32 v)
{
    if (PatchEntry::isStream(v))
        return PatchRange::Stream;
    if (PatchEntry::isDmxInput(v))
        return PatchRange::Inputs;
    return PatchRange::Invalid;
}

// The 1-based number the user sees. Streams count from 0, so entry 0 is stream 1. Inputs count
// from kFirstDmxInput, so kFirstDmxInput + 4 is input 5. An invalid entry keeps its raw value.
int sourceOf(quint32 v)
{
    if (PatchEntry::isStream(v))
        return int(v) + 1;
    if (PatchEntry::isDmxInput(v))
        return int(v - PatchEntry::kFirstDmxInput) + 1;
    return int(v);
}

QString sourceText(quint32 v)
{
    if (PatchEntry::isStream(v))
        return QStringLiteral("stream %1").arg(sourceOf(v));
    if (PatchEntry::isDmxInput(v))
        return QStringLiteral("input %1").arg(sourceOf(v));
    return QStringLiteral("invalid (%1)").arg(v);
}

// "5" for a single channel, "5-12" for several.
QString channels(int first, int last)
{
    return first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last);
}

// recordDiff indexes this by field number, so the order has to follow StreamRecord's field
// numbering.
const char *const kFieldNames[StreamRecord::kFields] = {
    "mode", "multiplier", "band low edge", "band high edge", "threshold", "integration", "min DMX", "max DMX",
    "characteristic"};

QString fieldValueText(int field, quint32 v)
{
    switch (field) {
    case StreamRecord::FreqLeft:
    case StreamRecord::FreqRight:
        return QStringLiteral("%1 Hz (bin %2)").arg(CfgSet::binToHertz(v)).arg(v);
    // The stored characteristic counts from 0, so 0 is shown as x^1. streamText and recordJson add
    // the same 1.
    case StreamRecord::Characteristic:
        return QStringLiteral("x^%1").arg(v + 1);
    default:
        return StreamText::cellText(field, v);
    }
}

} // namespace

QVector<PatchRange> patchRanges(const CfgRecord &record)
{
    QVector<PatchRange> ranges;
    int k = 0;
    while (k < CfgRecord::kPatchEntries) {
        const quint32 v = record.patch[k];
        PatchRange r;
        r.kind = kindOf(v);
        r.firstChannel = k + 1;
        r.firstSource = sourceOf(v);
        int end = k; // last entry of the run
        // Two equal input entries in a row start a SameInput run rather than a counting one. An
        // input not followed by itself stays Inputs, even when the run ends up one entry long.
        if (r.kind == PatchRange::Inputs && k + 1 < CfgRecord::kPatchEntries && record.patch[k + 1] == v
            && PatchEntry::isDmxInput(v)) {
            r.kind = PatchRange::SameInput;
        }
        while (end + 1 < CfgRecord::kPatchEntries) {
            const quint32 next = record.patch[end + 1];
            const quint32 here = record.patch[end];
            // An Inputs run goes on while each entry is the next input number, so inputs 1, 2, 3
            // on outputs 9, 10, 11 form one run. The other kinds go on while the entry repeats the
            // first value, so equal invalid values group too. For example, eight entries of stream
            // 0 followed by kFirstDmxInput through kFirstDmxInput + 7 give "DMX 1-8: stream 1" and
            // "DMX 9-16: input 1-8".
            const bool continues = r.kind == PatchRange::Inputs ? PatchEntry::isDmxInput(next) && next == here + 1
                                                                 : next == v;
            if (!continues)
                break;
            ++end;
        }
        r.lastChannel = end + 1;
        r.lastSource = sourceOf(record.patch[end]);
        ranges << r;
        // The next run starts right after this one, so each entry falls in exactly one range and
        // the ranges cover the whole patch in order.
        k = end + 1;
    }
    return ranges;
}

QString patchRangeText(const PatchRange &r)
{
    const QString dmx = QStringLiteral("DMX %1: ").arg(channels(r.firstChannel, r.lastChannel));
    switch (r.kind) {
    case PatchRange::Stream:
        return dmx + QStringLiteral("stream %1").arg(r.firstSource);
    case PatchRange::Inputs:
        return dmx + QStringLiteral("input %1").arg(channels(r.firstSource, r.lastSource));
    case PatchRange::SameInput:
        return dmx + QStringLiteral("input %1").arg(r.firstSource);
    case PatchRange::Invalid:
        break;
    }
    // Invalid falls through to here and shows the raw entry value.
    return dmx + QStringLiteral("invalid (%1)").arg(r.firstSource);
}

QString streamText(int stream, const StreamRecord &s)
{
    return QStringLiteral("Stream %1: %2, multiplier %3, band %4-%5 Hz, threshold %6, integration %7, DMX %8-%9, "
                          "characteristic x^%10")
        .arg(stream)
        .arg(StreamText::cellText(StreamRecord::Mode, s.avg))
        .arg(StreamText::cellText(StreamRecord::Multiplier, s.mul))
        .arg(CfgSet::binToHertz(s.f_left))
        .arg(CfgSet::binToHertz(s.f_right))
        .arg(unsigned(s.thr))
        .arg(unsigned(s.integration))
        .arg(unsigned(s.min))
        .arg(unsigned(s.max))
        .arg(unsigned(s.characteristic) + 1);
}

QStringList recordLines(const CfgRecord &record, const QString &indent)
{
    QStringList lines;
    for (int i = 0; i < CfgRecord::kStreams; ++i)
        lines << indent + streamText(i + 1, record.streams[i]);
    lines << indent + QStringLiteral("Patch:");
    for (const PatchRange &r : patchRanges(record))
        lines << indent + QStringLiteral("  ") + patchRangeText(r);
    return lines;
}

QJsonObject recordJson(const CfgRecord &record)
{
    QJsonArray streams;
    for (int i = 0; i < CfgRecord::kStreams; ++i) {
        const StreamRecord &s = record.streams[i];
        // The multiplier is divided by ten, so a stored 20 is written as 2.0.
        streams.append(QJsonObject{
            {QStringLiteral("stream"), i + 1},
            {QStringLiteral("mode"), int(s.avg)},
            {QStringLiteral("modeName"), StreamText::cellText(StreamRecord::Mode, s.avg)},
            {QStringLiteral("multiplier"), s.mul / 10.0},
            {QStringLiteral("bandLowBin"), int(s.f_left)},
            {QStringLiteral("bandHighBin"), int(s.f_right)},
            {QStringLiteral("bandLowHz"), int(CfgSet::binToHertz(s.f_left))},
            {QStringLiteral("bandHighHz"), int(CfgSet::binToHertz(s.f_right))},
            {QStringLiteral("threshold"), int(s.thr)},
            {QStringLiteral("integration"), int(s.integration)},
            {QStringLiteral("minDmx"), int(s.min)},
            {QStringLiteral("maxDmx"), int(s.max)},
            {QStringLiteral("characteristic"), int(s.characteristic) + 1},
        });
    }
    QJsonArray patch;
    for (const PatchRange &r : patchRanges(record)) {
        QJsonObject o{{QStringLiteral("firstChannel"), r.firstChannel}, {QStringLiteral("lastChannel"), r.lastChannel}};
        switch (r.kind) {
        case PatchRange::Stream:
            o.insert(QStringLiteral("stream"), r.firstSource);
            break;
        case PatchRange::Inputs:
        // A SameInput run writes both ends too; they are then equal.
        case PatchRange::SameInput:
            o.insert(QStringLiteral("firstInput"), r.firstSource);
            o.insert(QStringLiteral("lastInput"), r.lastSource);
            break;
        case PatchRange::Invalid:
            o.insert(QStringLiteral("invalid"), r.firstSource);
            break;
        }
        patch.append(o);
    }
    return QJsonObject{{QStringLiteral("streams"), streams}, {QStringLiteral("patch"), patch}};
}

QStringList recordDiff(const CfgRecord &a, const CfgRecord &b, const QString &prefix)
{
    QStringList lines;
    for (int i = 0; i < CfgRecord::kStreams; ++i) {
        const StreamRecord &sa = a.streams[i];
        const StreamRecord &sb = b.streams[i];
        for (int f = 0; f < StreamRecord::kFields; ++f) {
            if (sa.field(f) != sb.field(f))
                lines << QStringLiteral("%1stream %2, %3: %4 -> %5")
                             .arg(prefix)
                             .arg(i + 1)
                             .arg(QLatin1String(kFieldNames[f]), fieldValueText(f, sa.field(f)),
                                  fieldValueText(f, sb.field(f)));
        }
        // The reserved byte is not among the numbered fields, so it is compared on its own.
        if (sa.reserved != sb.reserved)
            lines << QStringLiteral("%1stream %2, reserved byte: %3 -> %4")
                         .arg(prefix)
                         .arg(i + 1)
                         .arg(unsigned(sa.reserved))
                         .arg(unsigned(sb.reserved));
    }
    // Patch differences are listed per output channel, not as ranges.
    for (int k = 0; k < CfgRecord::kPatchEntries; ++k) {
        if (a.patch[k] != b.patch[k])
            lines << QStringLiteral("%1DMX %2: %3 -> %4").arg(prefix).arg(k + 1).arg(sourceText(a.patch[k]),
                                                                                   sourceText(b.patch[k]));
    }
    // Without a prefix each line starts a sentence, so "stream 2, ..." becomes "Stream 2, ...".
    // Every line begins with "stream" or "DMX", so line[0] exists.
    if (prefix.isEmpty()) {
        for (QString &line : lines)
            line[0] = line.at(0).toUpper();
    }
    return lines;
}

CfgRecord recordFrom(const QByteArray &image, int n)
{
    CfgRecord record;
    std::memset(&record, 0, sizeof record);
    // qsizetype keeps n * kSize from overflowing int. A negative n, or one whose record does not
    // fit wholly inside the image, leaves the zeroed record untouched instead of reading past the
    // bytes.
    const qsizetype at = qsizetype(n) * CfgRecord::kSize;
    if (at >= 0 && at + CfgRecord::kSize <= image.size())
        std::memcpy(&record, image.constData() + at, CfgRecord::kSize);
    return record;
}

} // namespace CfgText
