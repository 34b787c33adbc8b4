#pragma once

// A demo song for the show preview, made up here: 120 beats a minute, a kick on every
// beat, a snare on two and four, hi-hats on the off-beats, a bass line and a slow melody.
// Written as a sound file with libsndfile, block by block; every run writes the same
// samples.

#include <QFile>
#include <QString>

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace DemoSong {

// The running state of the song's noise: a generator and its smoothed part.
struct Noise
{
    quint32 seed = 12345;
    double smooth = 0;
};

inline double sample(double t, Noise &state)
{
    const double beat = 0.5;
    const double inBeat = std::fmod(t, beat);
    const int beatIndex = int(t / beat);
    state.seed = state.seed * 1664525u + 1013904223u;
    const double white = double(state.seed >> 8) / double(1u << 24) * 2.0 - 1.0;

    // Kick: a falling sine from 120 to 50 Hz.
    const double kickHz = 50.0 + 70.0 * std::exp(-inBeat / 0.03);
    double v = 0.7 * std::exp(-inBeat / 0.09) * std::sin(2.0 * M_PI * kickHz * inBeat);
    // Snare on beats two and four: noise and a 200 Hz body.
    if (beatIndex % 2 == 1)
        v += std::exp(-inBeat / 0.06) * (0.25 * white + 0.15 * std::sin(2.0 * M_PI * 200.0 * inBeat));
    // Hi-hat on the off-beat: high noise (white minus its smoothed part).
    const double offBeat = std::fmod(t + beat / 2, beat);
    state.smooth += 0.3 * (white - state.smooth);
    v += 0.12 * std::exp(-offBeat / 0.02) * (white - state.smooth);
    // Bass: one note a bar (A, F, C, G), a saw softened.
    static const double bass[4] = {55.0, 43.65, 65.41, 49.0};
    const double bassHz = bass[int(t / 2.0) % 4];
    const double phase = std::fmod(bassHz * t, 1.0);
    v += 0.18 * (std::sin(2.0 * M_PI * phase) + 0.3 * std::sin(4.0 * M_PI * phase));
    // Melody: a note every half bar, from an A minor scale.
    static const double melody[8] = {440.0, 523.25, 659.25, 587.33, 523.25, 493.88, 440.0, 392.0};
    const double noteT = std::fmod(t, 1.0);
    const double noteHz = melody[int(t) % 8];
    v += 0.15 * std::exp(-noteT / 0.4) * (std::sin(2.0 * M_PI * noteHz * t) + 0.4 * std::sin(4.0 * M_PI * noteHz * t));
    return std::tanh(v);
}

// Writes seconds of the song; false (nothing useful written) when the file cannot be made.
inline bool write(const QString &path, double seconds, int format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
                  int rate = 44100, int channels = 2)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f)
        return false;
    const sf_count_t frames = sf_count_t(seconds * rate);
    std::vector<float> block(std::size_t(4096) * std::size_t(channels));
    Noise noise;
    bool ok = true;
    for (sf_count_t start = 0; start < frames && ok; start += 4096) {
        const sf_count_t n = std::min<sf_count_t>(4096, frames - start);
        for (sf_count_t i = 0; i < n; ++i) {
            const float v = float(0.8 * sample(double(start + i) / rate, noise));
            for (int c = 0; c < channels; ++c)
                block[std::size_t(i * channels + c)] = v;
        }
        ok = sf_writef_float(f, block.data(), n) == n;
    }
    return sf_close(f) == 0 && ok;
}

} // namespace DemoSong
