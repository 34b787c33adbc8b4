#include "views/frequencyaxis.h"

#include <algorithm>
#include <cmath>

#include "config/cfgset.h"
#include "views/paintmath.h"

FrequencyAxis::FrequencyAxis(int count, double width, bool logarithmic)
    : m_count(qMax(0, count)), m_width(width), m_log(logarithmic)
{
    if (m_count == 0)
        return;
    m_pitch = width / m_count;
    m_left.resize(m_count + 1);
    if (!m_log) {
        // A running sum, not i * pitch: the bars have always stood there.
        double x = 0.0;
        for (int i = 0; i <= m_count; ++i) {
            m_left[i] = x;
            x += m_pitch;
        }
        return;
    }
    const double octaves = std::log2(2.0 * m_count);
    m_left[0] = 0.0;
    for (int b = 1; b <= m_count; ++b)
        m_left[b] = width * (1.0 + std::log2(double(b))) / octaves;
}

double FrequencyAxis::left(int bin) const
{
    if (m_left.isEmpty())
        return 0.0;
    return m_left[qBound(0, bin, m_count)];
}

double FrequencyAxis::pitch(int bin) const
{
    if (!m_log || m_left.isEmpty())
        return m_pitch;
    const int b = qBound(0, bin, m_count - 1);
    return m_left[b + 1] - m_left[b];
}

int FrequencyAxis::binAt(double x) const
{
    if (m_count == 0)
        return 0;
    const auto it = std::upper_bound(m_left.cbegin(), m_left.cend(), x);
    return qBound(0, int(it - m_left.cbegin()) - 1, m_count - 1);
}

namespace RulerTicks {

QString label(quint32 hertz)
{
    if (hertz < 1000)
        return QString::number(hertz);
    if (hertz % 1000 == 0)
        return QStringLiteral("%1k").arg(hertz / 1000);
    return QStringLiteral("%1k").arg(QString::number(hertz / 1000.0));
}

int labelLeft(int x, int labelWidth, int axisWidth)
{
    const int leftEdge = x - labelWidth / 2;
    return qMax(0, qMin(leftEdge, axisWidth - labelWidth));
}

namespace {

// Whether labels on these bins stand apart by at least the gap.
bool labelsFit(const FrequencyAxis &axis, const QVector<int> &bins, const std::function<int(const QString &)> &textWidth)
{
    const int axisWidth = PaintMath::trunc(axis.width());
    int previousRight = 0;
    bool first = true;
    for (int b : bins) {
        const int w = textWidth(label(CfgSet::binToHertz(quint32(b))));
        const int l = labelLeft(PaintMath::trunc(axis.left(b)), w, axisWidth);
        if (!first && l - previousRight < kLabelGap)
            return false;
        previousRight = l + w;
        first = false;
    }
    return true;
}

// Minor ticks closer than this are left out.
constexpr double kMinorSpacing = 4.0;

constexpr double kHertzPerBin = 16000.0 / 1024.0; // as CfgSet::binToHertz counts

// The logarithmic axis: ticks at the round frequencies users read a spectrum by, labelled
// as densely as the labels allow (all of them, else 20, 100, 1k and 5k, else 100 and 1k,
// else 1k alone), the rest as minor ticks where an octave is wide enough.
QVector<RulerTick> logTicks(const FrequencyAxis &axis, const std::function<int(const QString &)> &textWidth)
{
    static const QList<quint32> kHertz = {20, 50, 100, 200, 500, 1000, 2000, 5000};
    static const QList<QList<quint32>> kLabelled = {kHertz, {20, 100, 1000, 5000}, {100, 1000}, {1000}};
    const double octaves = std::log2(2.0 * axis.count());
    const int axisWidth = PaintMath::trunc(axis.width());
    const auto xOf = [&](quint32 hz) {
        return PaintMath::trunc(axis.width() * (1.0 + std::log2(hz / kHertzPerBin)) / octaves);
    };
    QList<quint32> shown; // the frequencies that lie on the axis
    for (quint32 hz : kHertz)
        if (hz / kHertzPerBin >= 1.0 && hz / kHertzPerBin < axis.count())
            shown << hz;

    QList<quint32> labelled;
    for (const QList<quint32> &candidates : kLabelled) {
        labelled.clear();
        for (quint32 hz : candidates)
            if (shown.contains(hz))
                labelled << hz;
        bool fits = true;
        int previousRight = 0;
        for (int i = 0; i < labelled.size() && fits; ++i) {
            const int w = textWidth(label(labelled[i]));
            const int l = labelLeft(xOf(labelled[i]), w, axisWidth);
            fits = i == 0 || l - previousRight >= kLabelGap;
            previousRight = l + w;
        }
        if (fits)
            break;
    }
    const bool minors = axis.width() / octaves >= kMinorSpacing;
    QVector<RulerTick> out;
    for (quint32 hz : shown) {
        const bool withLabel = labelled.contains(hz);
        if (withLabel || minors)
            out << RulerTick{int(hz / kHertzPerBin), xOf(hz), withLabel ? label(hz) : QString()};
    }
    return out;
}

} // namespace

QVector<RulerTick> ticks(const FrequencyAxis &axis, const std::function<int(const QString &)> &textWidth)
{
    QVector<RulerTick> out;
    const int count = axis.count();
    if (count < 2 || axis.width() <= 0.0)
        return out;
    if (axis.logarithmic())
        return logTicks(axis, textWidth);

    QVector<int> labelled;
    QVector<int> minor;
    {
        // Steps of 125, 250, 500 Hz, 1, 2 and 4 kHz: whole bins, so every tick stands on a bar.
        QVector<int> chosen;
        int step = 8;
        for (; step < count; step *= 2) {
            chosen.clear();
            for (int b = step; b < count; b += step)
                chosen << b;
            if (labelsFit(axis, chosen, textWidth))
                break;
        }
        if (step >= count) { // not even the widest step fits: its single label stands alone
            step /= 2;
            chosen = {step};
        }
        labelled = chosen;
        const int half = step / 2;
        if (half >= 1 && half * axis.pitch(0) >= kMinorSpacing)
            for (int b = half; b < count; b += step)
                minor << b;
    }
    for (int b : labelled)
        out << RulerTick{b, PaintMath::trunc(axis.left(b)), label(CfgSet::binToHertz(quint32(b)))};
    for (int b : minor)
        out << RulerTick{b, PaintMath::trunc(axis.left(b)), QString()};
    std::sort(out.begin(), out.end(), [](const RulerTick &a, const RulerTick &b) { return a.bin < b.bin; });
    return out;
}

} // namespace RulerTicks
