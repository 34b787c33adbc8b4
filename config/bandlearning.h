#pragma once

#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

// Proposes a stream's band from recent spectrum frames around a peak the user pointed at.
//
// The frames are averaged bin by bin over time. From the bin pointed at, the proposal
// climbs to the nearest peak of that average; its edges lie where the average falls to
// half the peak's height above the spectrum's floor (the median of the average) on
// either side, or earlier in a valley, where the level starts to climb towards another
// peak (the band holds the bins between, as the spectrum view draws a band: left edge ..
// right edge - 1), and its threshold lies
// halfway between the band's average level and its peak level (the highest sample any
// frame had in the band), held to the threshold's range.
namespace BandLearning {

struct Proposal
{
    enum class Status {
        Ok,
        NoFrames,  // no frame to learn from
        Silence,   // the average is zero at the peak: nothing to learn
    };
    Status status = Status::NoFrames;
    QString detail; // what went wrong, for a message
    int left = 0;       // first bin of the band (at least 1)
    int right = 0;      // the bin after the band's last bin
    int threshold = 0;  // 0..128
    int peakBin = 0;

    bool ok() const { return status == Status::Ok; }
};

inline constexpr int kThresholdMax = 128;

// frames: spectra of equal length (at least two bins); bin: where the user pointed.
Proposal propose(const QList<QVector<quint16>> &frames, int bin);

} // namespace BandLearning
