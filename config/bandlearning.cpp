#include "config/bandlearning.h"

#include <cmath>

namespace BandLearning {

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

    const double half = average[peak] / 2.0;
    int first = peak;
    while (first - 1 >= 1 && average[first - 1] >= half)
        --first;
    int last = peak;
    while (last + 1 < bins && average[last + 1] >= half)
        ++last;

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
