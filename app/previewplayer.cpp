/*
 * Drives the preview from a precise timer that fires once per frame period. Each tick feeds the
 * sound sink, reads the position, and publishes the matching frame, or at the end loops or pauses.
 * The position is m_startMs plus either the sink's processed time, while sound plays, or an
 * elapsed clock otherwise. pause and seek move m_startMs. showFrame steps the analysis stream one
 * frame at a time, seeking only when the target is behind it or more than kMaxCatchUpFrames ahead.
 */
#include "app/previewplayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>

#include <sndfile.h>

#include <cstring>
#include <vector>

#include "config/cfgdocument.h"
#include "device/liveframes.h"

namespace {
// Integer division: a frame rate that does not divide 1000 rounds the period down.
constexpr int kFrameMs = 1000 / Analysis::kFramesPerSecond;
constexpr qint64 kMaxCatchUpFrames = 50; // further behind than this: seek instead of stepping
} // namespace

// The music for the sound output: the file read a second time as 16-bit samples, as it
// is for one or two channels, mixed to one for more.
struct PreviewPlayer::Sound
{
    SNDFILE *file = nullptr;
    SF_INFO info;
    int outChannels = 2;
    std::vector<short> in;
    ~Sound()
    {
        if (file)
            sf_close(file);
    }
};

PreviewPlayer::PreviewPlayer(const CfgDocument *document, LiveFrames *frames, QObject *parent)
    : QObject(parent), m_document(document), m_frames(frames)
    , m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(kFrameMs);
    connect(m_timer, &QTimer::timeout, this, &PreviewPlayer::tick);
}

PreviewPlayer::~PreviewPlayer()
{
    close();
}

Analysis::Result PreviewPlayer::open(const QString &path)
{
    {
        // The throwaway stream tests the file before close runs, which is what leaves the old
        // preview alone when the new file fails.
        Analysis::SpectrumStream candidate;
        const Analysis::Result r = candidate.open(path);
        if (!r.ok())
            return r;
    }
    close();
    const Analysis::Result opened = m_preview.open(path);
    if (!opened.ok())
        return opened;
    m_path = path;
    m_open = true;
    m_ended = false;
    m_startMs = 0;
    // Clearing m_shown makes showFrame(0) publish even when frame 0 was the last one shown for the
    // previous file.
    m_shown = -1;
    showFrame(0);
    return opened;
}

void PreviewPlayer::close()
{
    pause();
    m_preview.stream().close();
    m_open = false;
    m_path.clear();
    m_shown = -1;
}

qint64 PreviewPlayer::durationMs() const
{
    return m_preview.stream().expectedFrames() * kFrameMs;
}

qint64 PreviewPlayer::positionMs() const
{
    if (!m_playing)
        return m_startMs;
    // Each new sink counts its processed time from zero, matching the m_startMs it was started at.
    if (m_sink)
        return m_startMs + m_sink->processedUSecs() / 1000;
    return m_startMs + m_clock.elapsed();
}

void PreviewPlayer::play()
{
    if (!m_open || m_playing)
        return;
    if (m_ended || m_startMs >= durationMs())
        seek(0);
    m_playing = true;
    m_clock.start();
    startSound(m_startMs);
    m_timer->start();
    emit playingChanged(true);
}

void PreviewPlayer::pause()
{
    if (!m_playing)
        return;
    m_startMs = positionMs();
    m_playing = false;
    m_timer->stop();
    stopSound();
    emit playingChanged(false);
}

void PreviewPlayer::seek(qint64 ms)
{
    if (!m_open)
        return;
    // The latest start is the last frame. Example: with a duration of 30000 ms and 10 ms frames,
    // ms is at most 29990.
    ms = qBound<qint64>(0, ms, qMax<qint64>(0, durationMs() - kFrameMs));
    const bool wasPlaying = m_playing;
    // The flag is flipped directly rather than through pause and play, so no playingChanged is
    // emitted around a seek.
    if (wasPlaying) {
        m_timer->stop();
        stopSound();
        m_playing = false;
    }
    m_startMs = ms;
    m_ended = false;
    m_preview.seek(ms / kFrameMs);
    m_shown = -1;
    showFrame(ms / kFrameMs);
    if (wasPlaying) {
        m_playing = true;
        m_clock.start();
        startSound(ms);
        m_timer->start();
    }
}

void PreviewPlayer::tick()
{
    feedSound();
    const qint64 ms = positionMs();
    // The last frame is shown first, so a final tick that skipped frames still publishes it.
    if (ms >= durationMs()) {
        showFrame(durationMs() / kFrameMs - 1);
        if (m_looping) {
            seek(0); // playing on, from the start
            return;
        }
        m_ended = true;
        pause();
        // pause stored positionMs, which can overshoot the end; this pins the position to the
        // duration.
        m_startMs = durationMs();
        return;
    }
    showFrame(ms / kFrameMs);
}

void PreviewPlayer::showFrame(qint64 frame)
{
    if (frame < 0 || frame == m_shown)
        return;
    // The stream model runs on every frame in order; far behind (or back) means a seek.
    if (frame < m_preview.stream().position() || frame - m_preview.stream().position() > kMaxCatchUpFrames)
        m_preview.seek(frame);
    bool got = false;
    // Each step takes the current record, so an edit shows from the next frame on. The loop ends
    // once the stream is past frame or next fails.
    while (m_preview.stream().position() <= frame) {
        m_preview.setRecord(m_document->currentRecord());
        if (!m_preview.next(&m_frame))
            break;
        got = true;
    }
    if (!got)
        return;
    m_shown = m_frame.index;
    unsigned char spectrum[LiveFrames::kSpectrumBytes];
    // Each 16-bit bin goes out as two bytes, low byte first.
    for (int b = 0; b < LiveFrames::kSpectrumBins; ++b) {
        spectrum[2 * b] = quint8(m_frame.spectrum[b]);
        spectrum[2 * b + 1] = quint8(m_frame.spectrum[b] >> 8);
    }
    static const quint8 noInput[LiveFrames::kDmxBytes] = {};
    m_frames->publishSpectrum(spectrum, LiveFrames::kSpectrumBytes);
    m_frames->publishDmxOut(m_frame.dmxOut, LiveFrames::kDmxBytes);
    m_frames->publishDmxIn(noInput, LiveFrames::kDmxBytes);
    emit frameShown(m_shown * kFrameMs);
}

void PreviewPlayer::startSound(qint64 ms)
{
    stopSound();
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return; // no sound output (a server): the preview runs on the clock
    auto sound = std::make_unique<Sound>();
    std::memset(&sound->info, 0, sizeof sound->info);
    sound->file = sf_open(QFile::encodeName(m_path).constData(), SFM_READ, &sound->info);
    if (!sound->file)
        return;
    // More than two channels play as one; feedSound averages them.
    sound->outChannels = sound->info.channels > 2 ? 1 : sound->info.channels;
    QAudioFormat format;
    format.setSampleRate(sound->info.samplerate);
    format.setChannelCount(sound->outChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format))
        return; // the output cannot take the file's rate: silent, on the clock
    // The offset is in sample frames: 1500 ms at 44100 Hz skips 66150.
    sf_seek(sound->file, sf_count_t(ms) * sound->info.samplerate / 1000, SEEK_SET);
    m_sound = std::move(sound);
    m_sink = new QAudioSink(output, format, this);
    m_sinkIo = m_sink->start();
    if (!m_sinkIo) {
        stopSound();
        return;
    }
    feedSound();
}

void PreviewPlayer::stopSound()
{
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
    }
    m_sink = nullptr;
    m_sinkIo = nullptr;
    m_sound.reset();
    // The clock takes over from where the sound was.
    m_clock.start();
}

void PreviewPlayer::feedSound()
{
    if (!m_sink || !m_sinkIo || !m_sound)
        return;
    const int channels = m_sound->info.channels;
    const int out = m_sound->outChannels;
    // Free bytes become sample frames of 2 bytes per output channel: 8192 bytes in stereo are 2048
    // frames, read in blocks of at most 4096.
    qsizetype frames = m_sink->bytesFree() / (2 * out);
    while (frames > 0) {
        const qsizetype n = qMin<qsizetype>(frames, 4096);
        m_sound->in.resize(std::size_t(n * channels));
        const sf_count_t got = sf_readf_short(m_sound->file, m_sound->in.data(), n);
        if (got <= 0)
            return;
        if (out == 1 && channels > 1) {
            for (sf_count_t i = 0; i < got; ++i) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += m_sound->in[std::size_t(i * channels + c)];
                // Writing frame i at the buffer's start works because frame i's samples sit at
                // index i*channels or later.
                m_sound->in[std::size_t(i)] = short(sum / channels);
            }
        }
        m_sinkIo->write(reinterpret_cast<const char *>(m_sound->in.data()), got * 2 * out);
        frames -= got;
    }
}
