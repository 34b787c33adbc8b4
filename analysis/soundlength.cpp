#include "analysis/soundlength.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Analysis {

namespace {

quint32 le32(const uchar *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const uchar *p)
{
    return quint16(p[0] | p[1] << 8);
}

quint32 be32(const uchar *p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

quint64 le64(const uchar *p)
{
    return quint64(le32(p)) | quint64(le32(p + 4)) << 32;
}

// Reads len bytes at offset; false when the file has fewer.
bool readAt(QFile &file, qint64 offset, uchar *to, qint64 len)
{
    return file.seek(offset) && file.read(reinterpret_cast<char *>(to), len) == len;
}

// RIFF/RF64 WAV: the data chunk's size over the block size. -1 when the header leaves it
// open (a stream written without knowing its length) or cannot be walked.
qint64 wavFrames(QFile &file)
{
    uchar head[12];
    if (!readAt(file, 0, head, 12) || std::memcmp(head + 8, "WAVE", 4) != 0)
        return -1;
    const bool rf64 = std::memcmp(head, "RF64", 4) == 0;
    if (!rf64 && std::memcmp(head, "RIFF", 4) != 0)
        return -1;
    quint64 rf64Data = 0;
    int blockAlign = 0;
    qint64 offset = 12;
    for (int chunks = 0; chunks < 64; ++chunks) {
        uchar chunk[8];
        if (!readAt(file, offset, chunk, 8))
            return -1;
        const quint32 len = le32(chunk + 4);
        if (std::memcmp(chunk, "ds64", 4) == 0) {
            uchar ds64[16];
            if (!readAt(file, offset + 8, ds64, 16))
                return -1;
            rf64Data = le64(ds64 + 8);
        } else if (std::memcmp(chunk, "fmt ", 4) == 0) {
            uchar fmt[14];
            if (!readAt(file, offset + 8, fmt, 14))
                return -1;
            blockAlign = le16(fmt + 12);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            const quint64 bytes = rf64 && len == 0xFFFFFFFFu ? rf64Data : len;
            if (blockAlign <= 0 || bytes == 0 || (!rf64 && len == 0xFFFFFFFFu))
                return -1;
            return qint64(bytes / quint64(blockAlign));
        }
        offset += 8 + qint64(len) + (len & 1);
    }
    return -1;
}

// AIFF/AIFC: the COMM chunk's frame count.
qint64 aiffFrames(QFile &file)
{
    uchar head[12];
    if (!readAt(file, 0, head, 12) || std::memcmp(head, "FORM", 4) != 0
        || (std::memcmp(head + 8, "AIFF", 4) != 0 && std::memcmp(head + 8, "AIFC", 4) != 0))
        return -1;
    qint64 offset = 12;
    for (int chunks = 0; chunks < 64; ++chunks) {
        uchar chunk[14];
        if (!readAt(file, offset, chunk, 8))
            return -1;
        const quint32 len = be32(chunk + 4);
        if (std::memcmp(chunk, "COMM", 4) == 0)
            return readAt(file, offset + 8, chunk + 8, 6) ? qint64(be32(chunk + 10)) : -1;
        offset += 8 + qint64(len) + (len & 1);
    }
    return -1;
}

// The last Ogg page: torn when it runs past the end of the file or does not end the
// stream (its end-of-stream flag unset).
bool oggTorn(QFile &file)
{
    const qint64 size = file.size();
    const qint64 span = std::min<qint64>(size, 65536 + 65307);
    std::vector<uchar> tail(std::size_t(span) + 1, 0);
    if (!readAt(file, size - span, tail.data(), span))
        return false;
    for (qint64 i = span - 4; i >= 0; --i) {
        const uchar *p = tail.data() + i;
        if (std::memcmp(p, "OggS", 4) != 0 || (i + 5 < span && p[4] != 0))
            continue;
        if (i + 27 > span)
            return true; // the page header itself is cut
        const int segments = p[26];
        if (i + 27 + segments > span)
            return true;
        qint64 length = 27 + segments;
        for (int s = 0; s < segments; ++s)
            length += p[27 + s];
        if (i + length > span)
            return true;
        return (p[5] & 0x04) == 0;
    }
    return false;
}

struct Mp3Walk
{
    bool torn = false;
    bool counted = false; // a VBR/Info header gives the frame count
};

// Walks the MPEG audio frames from the first to the last, by their headers. Stops
// without a verdict at anything that is not the next frame (a tag at the end, damage).
Mp3Walk mp3Walk(QFile &file)
{
    static const int kBitrates[2][3][15] = {
        // MPEG-1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG-2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

    Mp3Walk walk;
    const qint64 size = file.size();
    const uchar *data = file.map(0, size);
    if (!data)
        return walk;
    qint64 pos = 0;
    // An ID3v2 tag before the audio: ten bytes, a size in 7-bit bytes, perhaps a footer.
    if (size >= 10 && std::memcmp(data, "ID3", 3) == 0)
        pos = 10 + (qint64(data[6] & 0x7F) << 21 | qint64(data[7] & 0x7F) << 14 | qint64(data[8] & 0x7F) << 7 | (data[9] & 0x7F))
              + ((data[5] & 0x10) ? 10 : 0);
    quint32 firstKind = 0;
    for (qint64 frames = 0; pos + 4 <= size; ++frames) {
        const quint32 h = be32(data + pos);
        const int version = (h >> 19) & 3;
        const int layer = (h >> 17) & 3;
        const int bitrateIndex = (h >> 12) & 15;
        const int rateIndex = (h >> 10) & 3;
        if ((h >> 21) != 0x7FF || version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
            break;
        // Every frame of a stream has the first one's version, layer and rate.
        const quint32 kind = h & 0xFFFE0C00u;
        if (frames == 0)
            firstKind = kind;
        else if (kind != firstKind)
            break;
        const int layerIndex = 3 - layer; // 0: I, 1: II, 2: III
        const qint64 bitrate = kBitrates[version == 3 ? 0 : 1][layerIndex][bitrateIndex] * 1000;
        const qint64 rate = kRates[version][rateIndex];
        const int padding = (h >> 9) & 1;
        qint64 length = 0;
        if (layerIndex == 0)
            length = (12 * bitrate / rate + padding) * 4;
        else if (layerIndex == 2 && version != 3)
            length = 72 * bitrate / rate + padding;
        else
            length = 144 * bitrate / rate + padding;
        if (frames == 0) {
            const qint64 look = std::min<qint64>(length, size - pos);
            const QByteArray first = QByteArray::fromRawData(reinterpret_cast<const char *>(data + pos), int(look));
            walk.counted = first.contains("Xing") || first.contains("Info") || first.contains("VBRI");
        }
        if (pos + length > size) {
            walk.torn = true;
            break;
        }
        pos += length;
    }
    file.unmap(const_cast<uchar *>(data));
    return walk;
}

} // namespace

DeclaredLength declaredLength(const QString &path, int sfFormat, qint64 libraryFrames, int sampleRate)
{
    DeclaredLength d;
    d.frames = libraryFrames;
    d.tolerance = sampleRate / 10;
    // A sound read from memory has no file to look into (and an empty name is not tried,
    // which would only print a warning on every open).
    if (path.isEmpty())
        return d;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return d;
    switch (sfFormat & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
        if (const qint64 frames = wavFrames(file); frames >= 0)
            d.frames = frames;
        d.tolerance = 0;
        break;
    case SF_FORMAT_AIFF:
        if (const qint64 frames = aiffFrames(file); frames >= 0)
            d.frames = frames;
        d.tolerance = 0;
        break;
    case SF_FORMAT_FLAC:
        d.tolerance = 0;
        break;
    case SF_FORMAT_OGG:
        d.torn = oggTorn(file);
        break;
    case SF_FORMAT_MPEG: {
        const Mp3Walk walk = mp3Walk(file);
        d.torn = walk.torn;
        // With a frame count the length is near exact (encoders and decoders differ on
        // the delay and padding they count, a few frames at most); without one it is
        // worked out from the size and the first frame's bit rate, which a variable bit
        // rate makes a guess.
        d.tolerance = walk.counted ? sampleRate / 2 : std::max<qint64>(sampleRate / 2, libraryFrames / 20);
        break;
    }
    default:
        break;
    }
    return d;
}

} // namespace Analysis
