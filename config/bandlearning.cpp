#include "config/bandlearning.h"

#include <algorithm>
#include <cmath>

namespace BandLearning {

namespace {
// How far an edge may climb back out of a valley, as a share of the peak's height.
constexpr double kClimbShare = 0.1;
} // namespace

Proposal propose(const QList<QVector<quint16>> &frames, int bin)
{
    Proposal p;
    if (frames.isEmpty() || frames.first().size() < 2) {
        p.detail = QStringLiteral("no spectrum frames to learn from");
        return p;
    }
    const int bins = int(frames.first().size());
    QVector<double> average(bins, 0.0);
    int used = 0;
    for (const QVector<quint16> &frame : frames) {
        if (frame.size() != bins)
            continue;
        for (int b = 0; b < bins; ++b)
            average[b] += frame[b];
        ++used;
    }
    for (double &a : average)
        a /= used;

    // Bin 0 is no band's bin: edges start at 1.
    int peak = qBound(1, bin, bins - 1);
    for (;;) { // uphill to the nearest peak; a plateau ends the climb
        const double here = average[peak];
        if (peak + 1 < bins && average[peak + 1] > here)
            ++peak;
        else if (peak - 1 >= 1 && average[peak - 1] > here)
            --peak;
        else
            break;
    }
    p.peakBin = peak;
    if (average[peak] <= 0.0) {
        p.status = Proposal::Status::Silence;
        p.detail = QStringLiteral("no sound at %1 in the frames").arg(peak);
        return p;
    }

    // Half the peak's height above the spectrum's floor (its median level): music puts
    // sound everywhere, and half the peak's own level lies under what most bins hold.
    QVector<double> sorted(average.begin() + 1, average.end());
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double floor = qMin(sorted[sorted.size() / 2], average[peak]);
    const double half = floor + (average[peak] - floor) / 2.0;
    // An edge also ends in the valley before the next peak: walking outward, the level
    // may not climb back more than a little above the lowest bin passed.
    const double climb = (average[peak] - floor) * kClimbShare;
    const auto edge = [&](int step) {
        int at = peak;
        double lowest = average[peak];
        for (int next = at + step; next >= 1 && next < bins; next += step) {
            if (average[next] < half || average[next] > lowest + climb)
                break;
            at = next;
            lowest = qMin(lowest, average[next]);
        }
        return at;
    };
    const int first = edge(-1);
    const int last = edge(+1);

    double sum = 0.0;
    int highest = 0;
    for (int b = first; b <= last; ++b)
        sum += average[b];
    for (const QVector<quint16> &frame : frames)
        if (frame.size() == bins)
            for (int b = first; b <= last; ++b)
                highest = qMax(highest, int(frame[b]));
    const double bandAverage = sum / (last - first + 1);

    p.status = Proposal::Status::Ok;
    p.left = first;
    // The right edge names a bin; the last bin of the spectrum is as far as it goes.
    p.right = qMin(last + 1, bins - 1);
    p.left = qMin(p.left, p.right - 1);
    p.threshold = qBound(0, int(std::lround((bandAverage + highest) / 2.0)), kThresholdMax);
    return p;
}

} // namespace BandLearning
