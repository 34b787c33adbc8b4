#pragma once

// An audio file turned into spectrum frames like the Orvel's live spectrum, one frame
// at a time: decoded with libsndfile (WAV, FLAC, Ogg/Vorbis, MP3 and whatever else the
// library reads), mixed to mono, resampled to the Orvel's 16 kHz with libsamplerate,
// and a Hann-windowed 1024-point FFT (FFTW) every 10 ms, giving 512 bins of 15.625 Hz.
// The file is read in small blocks; nothing holds it whole.
//
// Frame k is shown at k × 10 ms and covers the 1024 samples (64 ms) of sound up to
// (k + 1) × 10 ms, silence before the start and after the end. A file of N samples at
// 16 kHz gives ceil(N / 160) frames.
//
// The resampler (libsoxr, a fixed-ratio polyphase filter) keeps the whole band: flat
// within a third of a dB to 7.28 kHz, and sound from 8 kHz up (which the Orvel's 16 kHz
// front end cannot carry) is some 96 dB down. A file at 16 kHz is not resampled at all.
//
// Levels: the live frame's scale. A bin's level is 256 × sqrt(amplitude), where a
// full-scale sine on the bin has amplitude 1: so 256 at 0 dBFS (the spectrum view's full
// scale), 181 at -6 dB, 81 at -20 dB, 26 at -40 dB, 8 at -60 dB. The square root keeps
// music's loud bass, its mids and its quiet highs all in the range the stream
// thresholds (0 to 128) are set in. Values stay below 0x10000; an overdriven float file
// may pass 256.

#include <QString>
#include <QtGlobal>

#include <memory>

class QIODevice;
struct SF_INFO;
struct sf_private_tag; // libsndfile's SNDFILE

#include "base/outcome.h"

namespace Analysis {

inline constexpr int kSampleRate = 16000;
inline constexpr int kFftSize = 1024;
inline constexpr int kBins = 512;
inline constexpr int kHop = 160;                 // samples per frame at 16 kHz
inline constexpr int kFramesPerSecond = kSampleRate / kHop;
inline constexpr int kMinSourceRate = 8000;
inline constexpr int kMaxSourceRate = 192000;
inline constexpr int kMaxChannels = 8;
inline constexpr double kFullScaleLevel = 256.0; // 0 dBFS

enum class Status {
    Ok,
    CannotOpen,   // missing or unreadable
    Empty,        // no bytes, or no sound
    NotAudio,     // no sound file libsndfile reads
    Unsupported,  // sample rate or channel count outside what the analysis takes
    EndsEarly,    // the sound stops before its header said (frames up to there are kept)
};

// detail: what went wrong, in words, for "FILE: detail".
using Result = Outcome<Status>;

struct AudioInfo
{
    int sampleRate = 0;
    int channels = 0;
    qint64 sourceFrames = 0;  // samples per channel, as the file's header says; -1 unknown
    QString format;           // e.g. "FLAC (Free Lossless Audio Codec)"
    double seconds() const { return sampleRate > 0 && sourceFrames > 0 ? double(sourceFrames) / sampleRate : 0.0; }
};

class SpectrumStream
{
public:
    SpectrumStream();
    ~SpectrumStream();
    SpectrumStream(const SpectrumStream &) = delete;
    SpectrumStream &operator=(const SpectrumStream &) = delete;

    // Opens path and checks what it holds. Anything but Ok leaves the stream closed.
    Result open(const QString &path);
    // The same over a device already open for reading and able to seek (a QBuffer over
    // bytes in memory, say), read from its start. The device must stay open until the
    // stream is closed; name is what path() gives.
    Result open(QIODevice *device, const QString &name = QString());
    void close();
    bool isOpen() const;
    const AudioInfo &info() const;
    QString path() const;
    // The number of frames the header promises (the file may end earlier); 0 when the
    // length is not known.
    qint64 expectedFrames() const;

    // The next frame's 512 bins. False at the end of the sound; error() then says
    // whether it ended early.
    bool next(quint16 *bins);
    // The next frame without its spectrum (cheaper: no FFT). False at the end.
    bool skip();
    // Back to frame 0, as freshly opened.
    bool rewind();
    // Continues at frame k (0 ≤ k). A seek starts the resampler afresh a little before
    // the frame, so the frames after it may differ from a straight run in their last
    // unit; rewind() and a straight run are exact.
    bool seek(qint64 frame);
    // The index of the frame next() gives.
    qint64 position() const;
    // Ok, or EndsEarly once the sound stopped before its header said.
    Result error() const;

private:
    // Takes an opened file (or nullptr: the library refused it) and checks what it holds.
    Result adopt(sf_private_tag *file, const SF_INFO &sfinfo, const QString &path);

    struct Impl;
    std::unique_ptr<Impl> d;
};

// A level on the live frame's scale as the dBFS of a sine that reads it on its bin
// (level = 256 × sqrt(amplitude), so dBFS = 40 × log10(level / 256)): 256 is 0 dBFS,
// 64 is -24.1 dBFS. Minus infinity for 0.
double levelToDbfs(double level);

// Status in words for a message that names no file: "the file is empty".
QString statusWords(Status status);

} // namespace Analysis
