// Fuzzes the preview's sound reader with arbitrary file contents, read from memory through
// the decoder's reader over a device, with the analysis run on the first frames. What must
// hold: a refused file leaves the stream closed with one of the reader's reasons and words
// for it; an accepted one has a rate and channel count the analysis takes and a known
// length or none; the frames count up from 0, and when they stop the stream says whether the sound
// ended as its header said or early; and going back to the start gives the very same first frames again.
#include <QBuffer>
#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analysis/soundframes.h"

namespace {

using namespace Analysis;

constexpr int kFrames = 4; // the first 40 ms: enough to run the decoder, resampler and FFT

bool isStatus(Status s)
{
    return s == Status::Ok || s == Status::CannotOpen || s == Status::Empty || s == Status::NotAudio
        || s == Status::Unsupported || s == Status::EndsEarly;
}

// Reads up to kFrames frames into out (kBins each); returns how many came.
int readFrames(SpectrumStream &stream, std::vector<quint16> &out)
{
    out.assign(std::size_t(kFrames) * kBins, 0);
    int n = 0;
    while (n < kFrames && stream.next(out.data() + std::size_t(n) * kBins)) {
        ++n;
        if (stream.position() != n)
            std::abort();
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer device(&bytes);
    if (!device.open(QIODevice::ReadOnly))
        std::abort();

    SpectrumStream stream;
    const Result opened = stream.open(&device);
    if (!isStatus(opened.status) || opened.status == Status::EndsEarly)
        std::abort();
    if (!opened.ok()) {
        if (stream.isOpen() || opened.detail.isEmpty() || statusWords(opened.status).isEmpty())
            std::abort();
        return 0;
    }

    const AudioInfo &info = stream.info();
    if (!stream.isOpen() || info.sampleRate < kMinSourceRate || info.sampleRate > kMaxSourceRate
        || info.channels < 1 || info.channels > kMaxChannels || info.sourceFrames == 0 || info.sourceFrames < -1
        || stream.expectedFrames() < 0 || stream.position() != 0)
        std::abort();

    std::vector<quint16> first;
    const int n = readFrames(stream, first);
    const Result error = stream.error();
    if (!isStatus(error.status) || (error.status != Status::Ok && error.status != Status::EndsEarly))
        std::abort();

    if (!stream.rewind())
        return 0; // a stream the library cannot seek back in (the preview then reopens it)
    std::vector<quint16> again;
    if (readFrames(stream, again) != n || again != first)
        std::abort();
    return 0;
}
