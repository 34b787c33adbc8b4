// The virtual Orvel's spectrum from an audio file (ORVEL_VIRTUAL_AUDIO, setAudioFile): the
// preview's analysis, looped. Everything here runs with the bus mutex held.

#include "virtual/virtualbus.h"

#include "analysis/soundframes.h"

#include <cstring>
#include <memory>

namespace VirtualOrvel {

namespace {

struct AudioSource
{
    Analysis::SpectrumStream stream;
    qint64 loopFrames = -1;     // frames in one pass, once a pass has reached the end
    qint64 cachedIndex = -1;    // the frame in `cached`
    unsigned char cached[2 * kSpectrumBins] = {};

    // Makes the stream's next frame index k, rewinding when it lies behind.
    bool reach(qint64 k)
    {
        if (stream.position() > k && !stream.rewind())
            return false;
        while (stream.position() < k)
            if (!stream.skip())
                return false;
        return true;
    }

    bool frameAt(qint64 ms, unsigned char *frame)
    {
        qint64 k = qMax<qint64>(0, ms) / (1000 / Analysis::kFramesPerSecond);
        if (loopFrames > 0)
            k %= loopFrames;
        if (k != cachedIndex) {
            quint16 bins[kSpectrumBins];
            bool got = reach(k) && stream.next(bins);
            if (!got && loopFrames < 0) {
                // The end of the first pass: now the length is known.
                loopFrames = qMax<qint64>(1, stream.position());
                k %= loopFrames;
                got = reach(k) && stream.next(bins);
            }
            if (!got)
                return false;
            for (int b = 0; b < kSpectrumBins; ++b) {
                cached[2 * b] = static_cast<unsigned char>(bins[b]);
                cached[2 * b + 1] = static_cast<unsigned char>(bins[b] >> 8);
            }
            cachedIndex = k;
        }
        std::memcpy(frame, cached, sizeof cached);
        return true;
    }
};

std::unique_ptr<AudioSource> &source()
{
    static std::unique_ptr<AudioSource> s;
    return s;
}

} // namespace

bool setAudioFileLocked(const QString &path, QString *error)
{
    source().reset();
    if (path.isEmpty())
        return true;
    auto s = std::make_unique<AudioSource>();
    const Analysis::Result r = s->stream.open(path);
    if (!r.ok()) {
        if (error)
            *error = r.detail;
        return false;
    }
    source() = std::move(s);
    return true;
}

bool audioSpectrumAt(qint64 ms, unsigned char *frame)
{
    return source() && source()->frameAt(ms, frame);
}

} // namespace VirtualOrvel
