// Fuzzes what a firmware change reads from an upgrade file before it touches the device.
// What must hold: the fault is the one an independent reading of the byte layout gives
// (header, version, image length, both section sums); the caller's image is untouched
// on any fault; an accepted file is the builder's own output for the image it yields;
// and an image that only lacks its checksums is accepted once the builder stamps them.
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QtEndian>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device/wordscrambler.h"
#include "service/upgradefile.h"
#include "service/upgradeimage.h"

namespace {

using namespace UpgradeImage;

constexpr int HeaderItemBytes = 4 + 50;
constexpr int VersionItemBytes = 4 + 4;
constexpr int ImageAt = HeaderItemBytes + VersionItemBytes + 4;

quint32 be32(const QByteArray &b, int at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// One load of four bytes (the byte order spelled out by the library's own helper).
inline quint32 le32(const uchar *p)
{
    return qFromLittleEndian<quint32>(p);
}

QByteArray items(const QString &header, const QString &version)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << header << version;
    return out;
}

// Kept out of line, so that the build can leave its loop without coverage callbacks.
__attribute__((noinline)) bool sectionMatches(const QByteArray &plain, int offset, int length)
{
    // One pointer into the bytes, so that the loop reads words, not QByteArray accessors.
    const auto *p = reinterpret_cast<const uchar *>(plain.constData()) + offset;
    quint32 sum = 0;
    for (int at = 0; at < length - 4; at += 4)
        sum += le32(p + at);
    return sum == le32(p + length - 4);
}

// Reads bytes through the reader over a QBuffer; a read-only buffer never writes to its
// array, so the input is not copied.
UpgradeFileCheck read(const QByteArray &bytes, QByteArray *image)
{
    QByteArray shared = bytes;
    QBuffer buffer(&shared);
    if (!buffer.open(QIODevice::ReadOnly))
        std::abort();
    return readUpgradeFile(buffer, image);
}

// The image item of input (at ImageAt, Size bytes), unscrambled into plain. plain keeps
// its storage from one input to the next: under AddressSanitizer every fresh 384 KB block
// is a mapping of its own, and allocating a few per input was most of the target's time.
void unscrambledItem(const QByteArray &input, QByteArray &plain)
{
    plain.resize(Size);
    std::memcpy(plain.data(), input.constData() + ImageAt, std::size_t(Size));
    WordScrambler::decode(plain.data(), int(plain.size()));
}

} // namespace

// The scrambler writes two debug lines per call; at thousands of calls a second they
// would only slow the run down.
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
    static const QByteArray texts = items(fileHeader(), fileVersion());
    static const QByteArray pattern("untouched by a refused file");
    // The input as it is (no copy; nothing here writes to it).
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    QByteArray image = pattern;
    const UpgradeFileCheck check = read(input, &image);
    if (int(check.status) < int(UpgradeFileFault::Ok) || int(check.status) > int(UpgradeFileFault::ExternalChecksum))
        std::abort();
    if (!check.ok() && image != pattern)
        std::abort();

    // The fault an independent reading of the layout expects.
    if (!input.startsWith(texts.left(HeaderItemBytes))) {
        if (check.status != UpgradeFileFault::WrongHeader)
            std::abort();
        return 0;
    }
    if (input.mid(HeaderItemBytes, VersionItemBytes) != texts.mid(HeaderItemBytes)) {
        if (check.status != UpgradeFileFault::WrongVersion)
            std::abort();
        return 0;
    }
    qint64 itemBytes = 0;
    if (input.size() >= ImageAt) {
        const quint32 length = be32(input, ImageAt - 4);
        if (length != 0xFFFFFFFFu && qint64(ImageAt) + length <= input.size())
            itemBytes = length;
    }
    if (itemBytes != Size) {
        if (check.status != UpgradeFileFault::WrongSize || check.imageBytes != itemBytes)
            std::abort();
        return 0;
    }

    static QByteArray plain;
    unscrambledItem(input, plain);
    const bool appOk = sectionMatches(plain, AppOffset, AppLength);
    const bool extOk = sectionMatches(plain, ExtOffset, ExtLength);
    const UpgradeFileFault expected = !appOk ? UpgradeFileFault::ApplicationChecksum
                                    : !extOk ? UpgradeFileFault::ExternalChecksum
                                             : UpgradeFileFault::Ok;
    if (check.status != expected || check.imageBytes != Size)
        std::abort();

    if (check.ok()) {
        // An accepted file is exactly what the builder writes for that image (anything
        // after the three items is never read).
        if (image != plain)
            std::abort();
        const QByteArray built = upgradeFileBytes(image);
        if (built.size() != FileSize || std::memcmp(built.constData(), input.constData(), std::size_t(FileSize)) != 0)
            std::abort();
        return 0;
    }

    // The builder's checksums make any image acceptable, and it comes back unchanged.
    stampChecksums(plain);
    QByteArray again = pattern;
    if (!read(upgradeFileBytes(plain), &again).ok() || again != plain)
        std::abort();
    return 0;
}
