// Live frames of the virtual Orvel: a synthetic spectrum with a beat and a bass line,
// a slow chase on the DMX input, and DMX output from the running configuration.

#include "virtual/virtualbus.h"

#include <QtGlobal>

#include <cmath>

namespace VirtualOrvel {

namespace {

constexpr double kHzPerBin = 16000.0 / 1024.0;
constexpr qint64 kBeatMs = 500;       // 120 beats per minute
constexpr qint64 kBassNoteMs = 1000;  // two beats per bass note

// Small repeatable noise in [0, 1).
double noise(quint32 a, quint32 b)
{
    quint32 h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return double(h & 0xFFFF) / 65536.0;
}

double peak(int bin, double centre, double width, double height)
{
    const double x = (bin - centre) / width;
    return height * std::exp(-0.5 * x * x);
}

unsigned char dmxInChannel(qint64 ms, int channel)
{
    // One bright spot of eight channels walks across the universe (about 20 s a
    // round), over a slow wave on every channel.
    const double position = std::fmod(double(ms) / 40.0, 512.0);
    double distance = std::fabs(channel - position);
    distance = qMin(distance, 512.0 - distance);
    const double spot = qMax(0.0, 1.0 - distance / 8.0) * 255.0;
    const double wave = 40.0 + 40.0 * std::sin(double(ms) / 1500.0 + channel * 0.05);
    return static_cast<unsigned char>(qBound(0.0, qMax(spot, wave), 255.0));
}

} // namespace

void spectrumAt(qint64 ms, unsigned char *frame)
{
    if (audioSpectrumAt(ms, frame))
        return;
    static const double bassNotesHz[4] = {55.0, 73.4, 82.4, 65.4};
    const double sinceBeat = double(ms % kBeatMs);
    const double kick = std::exp(-sinceBeat / 90.0);
    const double sinceOffbeat = double((ms + kBeatMs / 2) % kBeatMs);
    const double hat = std::exp(-sinceOffbeat / 40.0);
    const double bassHz = bassNotesHz[(ms / kBassNoteMs) % 4];
    const double bassBin = bassHz / kHzPerBin;
    const double bassLevel = 0.6 + 0.4 * std::exp(-double(ms % kBassNoteMs) / 400.0);
    const double melodyBin = 60.0 + 35.0 * std::sin(double(ms) / 1700.0);
    const quint32 slice = quint32(ms / 40);

    for (int bin = 0; bin < kSpectrumBins; ++bin) {
        double v = 45.0 * std::exp(-bin / 110.0) + 12.0 * noise(quint32(bin), slice);
        v += kick * (bin < 14 ? 280.0 * std::exp(-bin / 9.0) : 0.0);
        for (int harmonic = 1; harmonic <= 3; ++harmonic)
            v += peak(bin, bassBin * harmonic, 1.2, bassLevel * 210.0 / harmonic);
        v += peak(bin, melodyBin, 3.0, 140.0) + peak(bin, melodyBin * 2.0, 3.0, 60.0);
        if (bin >= 280 && bin <= 480)
            v += hat * 95.0 * (0.6 + 0.4 * noise(quint32(bin), slice + 7));
        // Soft limit, like the device's own level compression: peaks land near 300.
        const quint16 value = static_cast<quint16>(qBound(0.0, 330.0 * std::tanh(v / 330.0), 400.0));
        frame[2 * bin] = static_cast<unsigned char>(value);
        frame[2 * bin + 1] = static_cast<unsigned char>(value >> 8);
    }
}

void dmxInAt(qint64 ms, unsigned char *frame)
{
    for (int channel = 0; channel < kDmxChannels; ++channel)
        frame[channel] = dmxInChannel(ms, channel);
}

void dmxOutAt(Device &d, qint64 ms, unsigned char *frame)
{
    // The DMX output of the running configuration, through the stream model the preview
    // uses as well (config/streammodel.h): one step per frame read.
    unsigned char spectrum[2 * kSpectrumBins];
    unsigned char dmxIn[kDmxChannels];
    spectrumAt(ms, spectrum);
    dmxInAt(ms, dmxIn);
    const StreamModel::Step step = d.streamModel.stepFrame(spectrum);
    d.streamModel.patch(step.dmx, dmxIn, frame);
}

} // namespace VirtualOrvel
