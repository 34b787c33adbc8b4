#include "analysis/soundframes.h"

#include "analysis/soundlength.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fftw3.h>
#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

namespace Analysis {

namespace {

constexpr int kReadFrames = 2048;           // source frames read at once
constexpr int kSeekLeadSamples = 2048;      // 16 kHz samples run ahead of a seek target

// FFTW's planner is not thread-safe; executing a plan is.
std::mutex &plannerMutex()
{
    static std::mutex m;
    return m;
}

// Bins of a Hann-windowed 1024-point FFT to live frame levels: a full-scale sine on a
// bin has |X| = N / 4 = 256, so level = 256 × sqrt(|X| / 256) = 16 × |X|² ^ (1/4).
constexpr float kLevelScale = float(kFullScaleLevel / 16.0);
static_assert(kFftSize == 1024, "the level scale assumes |X| = 256 for a full-scale sine");

// libsndfile's reading calls over a QIODevice (the user data).
SF_VIRTUAL_IO deviceIo()
{
    SF_VIRTUAL_IO io;
    std::memset(&io, 0, sizeof io);
    io.get_filelen = [](void *user) -> sf_count_t { return static_cast<QIODevice *>(user)->size(); };
    io.seek = [](sf_count_t offset, int whence, void *user) -> sf_count_t {
        auto *device = static_cast<QIODevice *>(user);
        const qint64 base = whence == SEEK_CUR ? device->pos() : whence == SEEK_END ? device->size() : 0;
        if (offset < -base || offset > std::numeric_limits<qint64>::max() - base)
            return -1;
        return device->seek(base + offset) ? device->pos() : -1;
    };
    io.read = [](void *ptr, sf_count_t count, void *user) -> sf_count_t {
        const qint64 got = count > 0 ? static_cast<QIODevice *>(user)->read(static_cast<char *>(ptr), count) : 0;
        return got > 0 ? got : 0;
    };
    io.write = [](const void *, sf_count_t, void *) -> sf_count_t { return 0; };
    io.tell = [](void *user) -> sf_count_t { return static_cast<QIODevice *>(user)->pos(); };
    return io;
}

// One plan serves every stream: making it takes longer than the first frames' analysis,
// and FFTW runs a plan on any other arrays of the same alignment (fftwf_malloc gives every
// array the same), from any thread. Only the planning itself needs the lock.
fftwf_plan sharedPlan()
{
    static const fftwf_plan plan = [] {
        std::lock_guard<std::mutex> lock(plannerMutex());
        float *in = static_cast<float *>(fftwf_malloc(sizeof(float) * kFftSize));
        auto *out = static_cast<fftwf_complex *>(fftwf_malloc(sizeof(fftwf_complex) * (kFftSize / 2 + 1)));
        const fftwf_plan made = fftwf_plan_dft_r2c_1d(kFftSize, in, out, FFTW_ESTIMATE);
        fftwf_free(out);
        fftwf_free(in);
        return made;
    }();
    return plan;
}

// The Hann window over one FFT block, computed once.
const std::vector<float> &hannWindow()
{
    static const std::vector<float> hann = [] {
        std::vector<float> w(kFftSize);
        for (int i = 0; i < kFftSize; ++i)
            w[std::size_t(i)] = float(0.5 - 0.5 * std::cos(2.0 * M_PI * i / kFftSize));
        return w;
    }();
    return hann;
}

// The converter to the Orvel's 16 kHz: flat (within a third of a dB) to 7.28 kHz, its
// stop band from 8 kHz on at 16-bit depth (some 96 dB down), linear phase, one thread.
soxr_t newResampler(int sourceRate)
{
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
    quality.passband_end = 0.91;
    quality.stopband_begin = 1.0;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    soxr_t resampler = soxr_create(double(sourceRate), double(kSampleRate), 1, &error, &io, &quality, &runtime);
    if (error) {
        soxr_delete(resampler);
        return nullptr;
    }
    return resampler;
}

// Why libsndfile would not open a file, in the program's words. The library's own text
// is passed on where it speaks of the file; its internal messages are not.
Result notReadable(int error)
{
    const QString formats = QStringLiteral("is not a sound file this program reads (WAV, AIFF, FLAC, Ogg/Vorbis, MP3)");
    const QString library = QString::fromLocal8Bit(sf_strerror(nullptr));
    switch (error) {
    case SF_ERR_UNRECOGNISED_FORMAT:
    case SF_ERR_MALFORMED_FILE:
    case SF_ERR_UNSUPPORTED_ENCODING:
        return {Status::NotAudio, formats + QStringLiteral(": ") + library};
    case SF_ERR_SYSTEM:
        return {Status::CannotOpen, QStringLiteral("cannot be opened: ") + library};
    default:
        return {Status::NotAudio, formats + QStringLiteral(": its header is damaged or holds values no sound file has "
                                                           "(such as its sample rate)")};
    }
}

} // namespace

double levelToDbfs(double level)
{
    return level > 0 ? 40.0 * std::log10(level / kFullScaleLevel) : -std::numeric_limits<double>::infinity();
}

QString statusWords(Status status)
{
    switch (status) {
    case Status::Ok: return QStringLiteral("read");
    case Status::CannotOpen: return QStringLiteral("cannot be opened");
    case Status::Empty: return QStringLiteral("holds no sound");
    case Status::NotAudio: return QStringLiteral("is not a sound file this program reads");
    case Status::Unsupported: return QStringLiteral("is not supported");
    case Status::EndsEarly: return QStringLiteral("ends early");
    }
    return QString();
}

struct SpectrumStream::Impl
{
    QString path;
    QIODevice *device = nullptr;      // the source, when not read from path
    SNDFILE *file = nullptr;
    SF_INFO sfinfo{};                 // as the file was opened
    soxr_t resampler = nullptr;
    AudioInfo info;
    DeclaredLength declared;          // what the file says of its length
    int sfFormat = 0;                 // libsndfile's format code
    Result error;

    std::vector<float> interleaved;   // one block as read
    std::vector<float> mono;          // the same block mixed down
    std::vector<float> pending;       // 16 kHz samples not yet taken into a frame
    std::size_t pendingStart = 0;
    bool inputDone = false;           // the file is read through (and the resampler flushed)
    qint64 sourceRead = 0;
    qint64 position = 0;

    float *window = nullptr;          // the last 1024 samples (FFT input, in place)
    fftwf_complex *spectrum = nullptr;
    std::vector<float> history;       // the last 1024 samples, unwindowed

    ~Impl() { release(); }

    void release()
    {
        if (file)
            sf_close(file);
        file = nullptr;
        if (resampler)
            soxr_delete(resampler);
        resampler = nullptr;
        fftwf_free(window);
        window = nullptr;
        fftwf_free(spectrum);
        spectrum = nullptr;
    }

    // Back to the state before the first read. A converter that has not yet taken any
    // input is left as it is: clearing one makes its filter afresh, which costs as much
    // as making the converter.
    void restart(bool freshConverter = false)
    {
        pending.clear();
        pendingStart = 0;
        inputDone = false;
        sourceRead = 0;
        position = 0;
        std::fill(history.begin(), history.end(), 0.0f);
        if (resampler && !freshConverter)
            soxr_clear(resampler);
    }

    std::size_t available() const { return pending.size() - pendingStart; }

    // The decoder back at the first sample, as it was opened. A seek back does not always
    // give that: the MPEG decoder keeps its history across a seek (the first frames then
    // differ in their last unit), a decoder that failed on a damaged block may read on past
    // it after a seek back (FLAC), and an AU header that names a data offset inside itself
    // is read from one place after opening and from another after a seek. So a fresh
    // decoder is opened on the same source, as long as it opens as the same sound
    // (otherwise the open one seeks back).
    bool backToStart()
    {
        SF_INFO fresh;
        std::memset(&fresh, 0, sizeof fresh);
        SNDFILE *reopened = nullptr;
        if (device) {
            SF_VIRTUAL_IO io = deviceIo();
            if (device->seek(0))
                reopened = sf_open_virtual(&io, SFM_READ, &fresh, device);
        } else if (QFileInfo(path).isFile()) {
            reopened = sf_open(QFile::encodeName(path).constData(), SFM_READ, &fresh);
        }
        if (reopened && fresh.format == sfinfo.format && fresh.samplerate == sfinfo.samplerate
            && fresh.channels == sfinfo.channels && fresh.frames == sfinfo.frames) {
            sf_close(file);
            file = reopened;
            return true;
        }
        if (reopened)
            sf_close(reopened);
        return sf_seek(file, 0, SEEK_SET) >= 0;
    }

    // Reads one block and appends its 16 kHz samples to pending.
    void readBlock()
    {
        const sf_count_t got = sf_readf_float(file, interleaved.data(), kReadFrames);
        const int channels = info.channels;
        const long n = got > 0 ? long(got) : 0;
        for (long i = 0; i < n; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < channels; ++c)
                sum += interleaved[std::size_t(i) * std::size_t(channels) + std::size_t(c)];
            mono[std::size_t(i)] = sum / float(channels);
        }
        sourceRead += n;
        const bool end = n < kReadFrames;
        if (end) {
            inputDone = true;
            // Short of the length the file declares (beyond an estimate's slack), its
            // last page or frame cut off, or a read error: the sound ends early.
            const bool failed = sf_error(file) != SF_ERR_NO_ERROR;
            const bool short_ = declared.frames >= 0 && declared.frames - sourceRead > declared.tolerance;
            if (failed || short_ || declared.torn || sourceRead == 0) {
                error.status = Status::EndsEarly;
                const QString after = QString::number(double(sourceRead) / info.sampleRate, 'f', 2);
                if (sourceRead == 0)
                    error.detail = QStringLiteral("ends early: no sound could be read");
                else if (declared.frames > sourceRead)
                    error.detail = QStringLiteral("ends early: the sound stops after %1 of %2 s")
                                       .arg(after, QString::number(double(declared.frames) / info.sampleRate, 'f', 2));
                else
                    error.detail = QStringLiteral("ends early: the sound stops after %1 s, in a cut-off %2")
                                       .arg(after, (sfFormat & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG
                                                       ? QStringLiteral("page")
                                                       : QStringLiteral("frame"));
                if (failed)
                    error.detail += QStringLiteral(" (") + QString::fromLocal8Bit(sf_strerror(file)) + QLatin1Char(')');
            }
        }
        if (pendingStart > 0 && pendingStart * 2 >= pending.size()) {
            pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(pendingStart));
            pendingStart = 0;
        }
        if (!resampler) {
            pending.insert(pending.end(), mono.begin(), mono.begin() + n);
            return;
        }
        // The converter keeps its filter's delay to itself: its output starts with the
        // input's first sample. At the end it is drained of what it still holds.
        float out[4096];
        const float *in = mono.data();
        std::size_t left = std::size_t(n);
        bool draining = false;
        for (;;) {
            draining = draining || (end && left == 0);
            std::size_t used = 0;
            std::size_t made = 0;
            if (soxr_process(resampler, draining ? nullptr : in, left, &used, out, sizeof out / sizeof out[0], &made)
                != nullptr)
                break;
            pending.insert(pending.end(), out, out + made);
            in += used;
            left -= used;
            if (draining ? made == 0 : left == 0 && !end)
                break;
        }
    }

    // Moves the next 160 samples into history. False when the sound is over.
    bool advance()
    {
        while (available() < std::size_t(kHop) && !inputDone)
            readBlock();
        const std::size_t take = std::min(available(), std::size_t(kHop));
        if (take == 0)
            return false;
        std::memmove(history.data(), history.data() + kHop, sizeof(float) * (kFftSize - kHop));
        float *tail = history.data() + (kFftSize - kHop);
        std::memcpy(tail, pending.data() + pendingStart, sizeof(float) * take);
        std::fill(tail + take, tail + kHop, 0.0f);
        pendingStart += take;
        ++position;
        return true;
    }

    void transform(quint16 *bins)
    {
        const std::vector<float> &hann = hannWindow();
        for (int i = 0; i < kFftSize; ++i)
            window[i] = history[std::size_t(i)] * hann[std::size_t(i)];
        fftwf_execute_dft_r2c(sharedPlan(), window, spectrum);
        for (int b = 0; b < kBins; ++b) {
            const float re = spectrum[b][0];
            const float im = spectrum[b][1];
            const float power = re * re + im * im;
            const float level = std::min(kLevelScale * std::sqrt(std::sqrt(power)), 65535.0f);
            bins[b] = quint16(std::lround(level));
        }
    }
};

SpectrumStream::SpectrumStream()
    : d(new Impl)
{
}

SpectrumStream::~SpectrumStream() = default;

Result SpectrumStream::open(const QString &path)
{
    close();
    const QFileInfo fi(path);
    if (!fi.exists())
        return {Status::CannotOpen, QStringLiteral("cannot be opened: no such file")};
    if (fi.isDir())
        return {Status::CannotOpen, QStringLiteral("cannot be opened: it is a folder")};
    if (!fi.isReadable())
        return {Status::CannotOpen, QStringLiteral("cannot be opened: no permission to read it")};
    // A FIFO or a device gives no file to look into (its length, its end), and reading one
    // may never end: the preview takes sound files only.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (!S_ISFIFO(st.st_mode))
            return {Status::CannotOpen, QStringLiteral("cannot be opened: it is not a regular file")};
        // A program waiting to write into it is let go (its writes then fail) rather
        // than left hanging.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        return {Status::CannotOpen, QStringLiteral("cannot be opened: it is a FIFO; save the sound to a file first")};
    }
    if (fi.size() == 0)
        return {Status::Empty, QStringLiteral("is empty")};

    SF_INFO sfinfo;
    std::memset(&sfinfo, 0, sizeof sfinfo);
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &sfinfo);
    return adopt(file, sfinfo, path);
}

Result SpectrumStream::open(QIODevice *device, const QString &name)
{
    close();
    if (!device || !device->isReadable() || device->isSequential())
        return {Status::CannotOpen, QStringLiteral("cannot be opened: it cannot be read")};
    if (device->size() == 0)
        return {Status::Empty, QStringLiteral("is empty")};
    if (!device->seek(0))
        return {Status::CannotOpen, QStringLiteral("cannot be opened: it cannot be read")};
    SF_VIRTUAL_IO io = deviceIo();
    SF_INFO sfinfo;
    std::memset(&sfinfo, 0, sizeof sfinfo);
    SNDFILE *file = sf_open_virtual(&io, SFM_READ, &sfinfo, device);
    const Result r = adopt(file, sfinfo, name);
    if (r.ok())
        d->device = device;
    return r;
}

Result SpectrumStream::adopt(SNDFILE *file, const SF_INFO &sfinfo, const QString &path)
{
    if (!file)
        return notReadable(sf_error(nullptr));
    AudioInfo info;
    info.sampleRate = sfinfo.samplerate;
    info.channels = sfinfo.channels;
    // Some streams (an Ogg file that lost its end) have no known length.
    const bool lengthKnown = sfinfo.frames < SF_COUNT_MAX && sfinfo.frames / qMax(1, sfinfo.samplerate) < 48 * 3600;
    info.sourceFrames = lengthKnown ? sfinfo.frames : -1;
    SF_FORMAT_INFO format;
    std::memset(&format, 0, sizeof format);
    format.format = sfinfo.format & SF_FORMAT_TYPEMASK;
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &format, sizeof format) == 0 && format.name)
        info.format = QString::fromLatin1(format.name);

    Result refused;
    if (info.sampleRate < kMinSourceRate || info.sampleRate > kMaxSourceRate)
        refused = {Status::Unsupported, QStringLiteral("has a sample rate of %1 Hz; rates from 8 to 192 kHz are read")
                                            .arg(info.sampleRate)};
    else if (info.channels < 1 || info.channels > kMaxChannels)
        refused = {Status::Unsupported, QStringLiteral("has %1 channels; one to eight are read").arg(info.channels)};
    else if (info.sourceFrames == 0)
        refused = {Status::Empty, QStringLiteral("holds no sound")};
    if (!refused.ok()) {
        sf_close(file);
        return refused;
    }

    d->file = file;
    d->sfinfo = sfinfo;
    d->info = info;
    d->sfFormat = sfinfo.format;
    d->declared = declaredLength(path, sfinfo.format, info.sourceFrames, info.sampleRate);
    d->path = path;
    d->error = Result();
    // Only what a read filled is ever used of these two; history is cleared by restart().
    d->interleaved.resize(std::size_t(kReadFrames) * std::size_t(info.channels));
    d->mono.resize(kReadFrames);
    d->history.resize(kFftSize);
    if (info.sampleRate != kSampleRate) {
        d->resampler = newResampler(info.sampleRate);
        if (!d->resampler) {
            close();
            return {Status::Unsupported, QStringLiteral("cannot be resampled to 16 kHz")};
        }
    }
    sharedPlan();
    d->window = static_cast<float *>(fftwf_malloc(sizeof(float) * kFftSize));
    d->spectrum = static_cast<fftwf_complex *>(fftwf_malloc(sizeof(fftwf_complex) * (kFftSize / 2 + 1)));
    d->restart(true);
    return Result();
}

void SpectrumStream::close()
{
    d->release();
    d->device = nullptr;
    d->info = AudioInfo();
    d->path.clear();
    d->error = Result();
    d->pending.clear();
    d->pendingStart = 0;
    d->position = 0;
}

bool SpectrumStream::isOpen() const
{
    return d->file != nullptr;
}

const AudioInfo &SpectrumStream::info() const
{
    return d->info;
}

QString SpectrumStream::path() const
{
    return d->path;
}

qint64 SpectrumStream::expectedFrames() const
{
    if (!isOpen() || d->info.sourceFrames < 0)
        return 0;
    const qint64 samples = (d->info.sourceFrames * kSampleRate + d->info.sampleRate - 1) / d->info.sampleRate;
    return (samples + kHop - 1) / kHop;
}

bool SpectrumStream::next(quint16 *bins)
{
    if (!isOpen() || !d->advance())
        return false;
    d->transform(bins);
    return true;
}

bool SpectrumStream::skip()
{
    return isOpen() && d->advance();
}

bool SpectrumStream::rewind()
{
    if (!isOpen() || !d->backToStart())
        return false;
    d->error = Result();
    d->restart();
    return true;
}

bool SpectrumStream::seek(qint64 frame)
{
    if (!isOpen() || frame < 0)
        return false;
    // Frame k needs the 1024 samples before (k + 1) × 160; start the resampler some
    // samples earlier still, so that it has settled by then.
    const qint64 first = qMax<qint64>(0, (frame + 1) * kHop - kFftSize - kSeekLeadSamples);
    const qint64 firstFrame = first / kHop;
    if (firstFrame == 0)
        return rewind() && [this, frame] {
            while (d->position < frame)
                if (!d->advance())
                    return false;
            return true;
        }();
    const qint64 sourceStart = firstFrame * kHop * d->info.sampleRate / kSampleRate;
    if ((d->info.sourceFrames >= 0 && sourceStart >= d->info.sourceFrames) || sf_seek(d->file, sourceStart, SEEK_SET) < 0)
        return false;
    d->error = Result();
    d->restart();
    d->sourceRead = sourceStart;
    d->position = firstFrame;
    while (d->position < frame)
        if (!d->advance())
            return false;
    return true;
}

qint64 SpectrumStream::position() const
{
    return d->position;
}

Result SpectrumStream::error() const
{
    return d->error;
}

} // namespace Analysis
