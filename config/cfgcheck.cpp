/*
 * Finds the values in configuration records that no editor allows and puts each into a sentence.
 * recordProblems checks every stream's fields against fixed limits, then gathers patch entries at
 * or above PatchEntry::kInvalidFrom into runs of neighbouring channels with the same value.
 * setProblems copies each record of a set image out in turn and passes it to recordProblems.
 * describe turns any Problem into one line, counting configurations, streams and channels from 1.
 */
#include "config/cfgcheck.h"

#include <cstring>

#include <QCoreApplication>

#include "config/cfgset.h"

namespace CfgCheck {

namespace {

// The multiplier is held in tenths, as tenths() prints it: 999 reads as 99.9, the limit describe
// names.
constexpr quint32 kMaxMultiplier = 999;
// Band edges may lie from bin 1 to the spectrum's last bin; bin 0 is never an edge.
constexpr quint32 kFirstBin = 1;
constexpr quint32 kLastBin = Orvel::kSpectrumBins - 1;
constexpr quint32 kMaxThreshold = 128;
constexpr quint32 kMaxIntegration = 1024;
constexpr quint32 kMaxCharacteristic = 7;

Problem streamProblem(Problem::Kind kind, int configuration, int stream, quint32 value, quint32 other = 0)
{
    Problem p;
    p.kind = kind;
    p.configuration = configuration;
    p.stream = stream;
    p.value = value;
    p.other = other;
    return p;
}

// Splits a value in tenths into whole and tenth: 1005 gives "100.5".
QString tenths(quint32 value)
{
    return QStringLiteral("%1.%2").arg(value / 10).arg(value % 10);
}

} // namespace

QList<Problem> recordProblems(const CfgRecord &record, int configuration)
{
    QList<Problem> list;
    for (int s = 0; s < CfgRecord::kStreams; ++s) {
        const StreamRecord &r = record.streams[s];
        const quint32 left = r.f_left;
        const quint32 right = r.f_right;
        // Only modes 0 and 1 pass; any larger value is one Mode problem.
        if (r.avg > 1)
            list << streamProblem(Problem::Mode, configuration, s, r.avg);
        if (r.mul > kMaxMultiplier)
            list << streamProblem(Problem::Multiplier, configuration, s, r.mul);
        if (left < kFirstBin)
            list << streamProblem(Problem::LeftEdge, configuration, s, left);
        if (right > kLastBin)
            list << streamProblem(Problem::RightEdge, configuration, s, right);
        // Equal edges pass; crossed edges are reported with both bins, besides any edge problem of
        // their own.
        if (left > right)
            list << streamProblem(Problem::EdgesCrossed, configuration, s, left, right);
        if (r.thr > kMaxThreshold)
            list << streamProblem(Problem::Threshold, configuration, s, r.thr);
        if (r.integration > kMaxIntegration)
            list << streamProblem(Problem::Integration, configuration, s, r.integration);
        if (r.characteristic > kMaxCharacteristic)
            list << streamProblem(Problem::Characteristic, configuration, s, r.characteristic);
    }
    // Neighbouring channels with the same invalid source make one problem: a run is
    // gathered here and listed once it ends.
    Problem run;
    run.kind = Problem::PatchSource;
    run.configuration = configuration;
    // A firstChannel below 0 means no run is open.
    run.firstChannel = -1;
    for (int k = 0; k < CfgRecord::kPatchEntries; ++k) {
        const quint32 v = record.patch[k];
        if (v < PatchEntry::kInvalidFrom)
            continue;
        // The run grows only when the entry directly before was its last and holds the same value.
        // Invalid value v at indexes 3, 4 and 5 makes one problem, described as channels 4-6; a
        // valid entry between them breaks the run.
        if (run.firstChannel >= 0 && run.lastChannel == k - 1 && run.value == v) {
            run.lastChannel = k;
            continue;
        }
        // A new invalid value or a gap ends the open run, which is listed before the next one
        // starts.
        if (run.firstChannel >= 0)
            list << run;
        run.firstChannel = run.lastChannel = k;
        run.value = v;
    }
    // The run still open when the patch ends is listed here.
    if (run.firstChannel >= 0)
        list << run;
    return list;
}

QList<Problem> setProblems(const QByteArray &setImage, int first, int count)
{
    QList<Problem> list;
    for (int n = first; n < first + count; ++n) {
        // Stops at the first record not wholly inside the image; a negative first yields no
        // problems at all.
        if (n < 0 || (n + 1) * CfgRecord::kSize > setImage.size())
            break;
        CfgRecord record;
        // Copied into a local record so its fields are read without depending on the byte array's
        // alignment.
        std::memcpy(&record, setImage.constData() + n * CfgRecord::kSize, CfgRecord::kSize);
        list << recordProblems(record, n);
    }
    return list;
}

// Through the catalogues: the window shows the sentence in its language, the command line
// (which installs no catalogue) in English.
QString describe(const Problem &p)
{
    // Indexes from 0 become the numbers from 1 the user reads.
    const int c = p.configuration + 1;
    const int s = p.stream + 1;
    switch (p.kind) {
    case Problem::Mode:
        return QCoreApplication::translate("CfgCheck", "Configuration %1, stream %2: mode %3 is not a known mode")
            .arg(c)
            .arg(s)
            .arg(p.value);
    case Problem::Multiplier:
        return QCoreApplication::translate("CfgCheck", "Configuration %1, stream %2: multiplier %3 is above 99.9")
            .arg(c)
            .arg(s)
            .arg(tenths(p.value));
    case Problem::LeftEdge:
        return QCoreApplication::translate(
            "CfgCheck", "Configuration %1, stream %2: band edge at bin %3 is below bin 1")
            .arg(c)
            .arg(s)
            .arg(p.value);
    case Problem::RightEdge:
        return QCoreApplication::translate(
            "CfgCheck", "Configuration %1, stream %2: band edge at bin %3 is above bin 511")
            .arg(c)
            .arg(s)
            .arg(p.value);
    case Problem::EdgesCrossed:
        return QCoreApplication::translate(
            "CfgCheck", "Configuration %1, stream %2: left band edge at bin %3 lies above the right one at bin %4")
            .arg(c)
            .arg(s)
            .arg(p.value)
            .arg(p.other);
    case Problem::Threshold:
        return QCoreApplication::translate("CfgCheck", "Configuration %1, stream %2: threshold %3 is above 128")
            .arg(c)
            .arg(s)
            .arg(p.value);
    case Problem::Integration:
        return QCoreApplication::translate("CfgCheck", "Configuration %1, stream %2: integration %3 is above 1024")
            .arg(c)
            .arg(s)
            .arg(p.value);
    case Problem::Characteristic:
        return QCoreApplication::translate(
            "CfgCheck", "Configuration %1, stream %2: characteristic %3 is not a known curve")
            .arg(c)
            .arg(s)
            .arg(p.value);
    case Problem::PatchSource:
        // A patch problem names channels rather than a stream, so it takes the wording after the
        // switch.
        break;
    }
    // One channel prints alone, "7"; a run prints as a range, "4-6".
    const QString channels = p.firstChannel == p.lastChannel
        ? QString::number(p.firstChannel + 1)
        : QStringLiteral("%1-%2").arg(p.firstChannel + 1).arg(p.lastChannel + 1);
    return QCoreApplication::translate(
        "CfgCheck", "Configuration %1, DMX %2: source %3 is neither a stream nor a DMX input")
        .arg(c)
        .arg(channels)
        .arg(p.value);
}

} // namespace CfgCheck
