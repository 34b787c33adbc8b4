#pragma once

// Test signals written as sound files with libsndfile: a sine, a kick drum, a sweep, at
// any rate, channel count and format the library writes.

#include <QFile>
#include <QString>

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace Signal {

// Sample of the signal at time t (seconds) on channel c, -1..1.
using Wave = std::function<double(double t, int channel)>;

inline Wave sine(double hz, double amplitude = 0.5)
{
    return [=](double t, int) { return amplitude * std::sin(2.0 * M_PI * hz * t); };
}

// A 60 Hz kick every `periodS` seconds: a sine burst falling away with a 30 ms time constant.
inline Wave kick(double hz = 60.0, double periodS = 0.5, double amplitude = 0.8)
{
    return [=](double t, int) {
        const double since = std::fmod(t, periodS);
        return amplitude * std::exp(-since / 0.03) * std::sin(2.0 * M_PI * hz * since);
    };
}

// A linear sweep from f0 to f1 over `seconds`.
inline Wave sweep(double f0, double f1, double seconds, double amplitude = 0.5)
{
    return [=](double t, int) {
        const double k = (f1 - f0) / seconds;
        return amplitude * std::sin(2.0 * M_PI * (f0 * t + 0.5 * k * t * t));
    };
}

// Writes seconds of wave to path; false when the library refuses the format.
inline bool write(const QString &path, int format, int rate, int channels, double seconds, const Wave &wave)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f)
        return false;
    const sf_count_t frames = sf_count_t(std::llround(seconds * rate));
    std::vector<float> block(std::size_t(4096) * std::size_t(channels));
    bool ok = true;
    for (sf_count_t start = 0; start < frames && ok; start += 4096) {
        const sf_count_t n = std::min<sf_count_t>(4096, frames - start);
        for (sf_count_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                block[std::size_t(i * channels + c)] = float(wave(double(start + i) / rate, c));
        ok = sf_writef_float(f, block.data(), n) == n;
    }
    return sf_close(f) == 0 && ok;
}

inline bool canWrite(int format, int rate, int channels)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    return sf_format_check(&info) != 0;
}

} // namespace Signal
