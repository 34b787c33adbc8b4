/*
 * Runs the stream rules on its own copy of a configuration. step turns 512 bins into each stream's
 * energy and DMX byte, and updates the integrated levels, which carry over from call to call until
 * reset. patch then routes those bytes and an optional input frame to 512 output channels.
 */
#include "config/streammodel.h"

#include <cmath>
#include <cstring>

StreamModel::StreamModel()
{
    // Zeroed before fillDefaults, so the reserved bytes it skips start at 0.
    std::memset(static_cast<void *>(&m_record), 0, sizeof m_record);
    CfgSet::fillDefaults(m_record);
}

StreamModel::StreamModel(const CfgRecord &record)
    : m_record(record)
{
}

void StreamModel::setRecord(const CfgRecord &record)
{
    m_record = record;
}

void StreamModel::setRecord(const unsigned char *record1152)
{
    std::memcpy(static_cast<void *>(&m_record), record1152, sizeof m_record);
}

void StreamModel::reset()
{
    for (double &level : m_level)
        level = 0;
}

StreamModel::Step StreamModel::stepFrame(const unsigned char *frame1024)
{
    quint16 bins[kBins];
    // Low byte first, matching the little-endian frame: bytes 52 and 1 give bin 308.
    for (int b = 0; b < kBins; ++b)
        bins[b] = quint16(frame1024[2 * b] | (frame1024[2 * b + 1] << 8));
    return step(bins);
}

StreamModel::Step StreamModel::step(const quint16 *bins)
{
    Step out;
    for (int i = 0; i < kStreams; ++i) {
        const StreamRecord &s = m_record.streams[i];
        const int average = s.avg;
        const double multiplier = s.mul / 10.0;
        int left = qMin<int>(s.f_left, kBins - 1);
        int right = qMin<int>(s.f_right, kBins - 1);
        if (left > right)
            qSwap(left, right);
        const double threshold = s.thr;
        const double integration = s.integration;
        const int low = s.min;
        const int high = s.max;
        const int curve = s.characteristic & 7;

        double energy = 0;
        for (int bin = left; bin <= right; ++bin) {
            const double v = bins[bin];
            energy = average ? energy + v : qMax(energy, v);
        }
        if (average)
            energy /= (right - left + 1);
        const double x = qBound(0.0, (energy - threshold) * multiplier / 256.0, 1.0);
        const double target = std::pow(x, curve + 1);
        double &level = m_level[i];
        // Integration 32 divides by 2: from level 0 toward target 1, the level goes 0.5, then
        // 0.75.
        level += (target - level) / (1.0 + integration / 32.0);
        out.energy[i] = energy;
        out.above[i] = energy > threshold;
        // The cast truncates: min 0, max 255 and level 0.5 give 127.5, stored as 127.
        out.dmx[i] = static_cast<quint8>(qBound(0.0, low + (high - low) * level, 255.0));
    }
    return out;
}

void StreamModel::patch(const quint8 *streams, const quint8 *dmxIn, quint8 *out) const
{
    for (int channel = 0; channel < kChannels; ++channel) {
        const quint32 source = m_record.patch[channel];
        // Entry 8 reads dmxIn[0], input channel 1.
        if (PatchEntry::isStream(source))
            out[channel] = streams[source];
        else if (PatchEntry::isDmxInput(source))
            out[channel] = dmxIn ? dmxIn[source - PatchEntry::kFirstDmxInput] : 0;
        else
            out[channel] = 0;
    }
}
