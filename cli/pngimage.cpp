#include "cli/pngimage.h"

#include <QtEndian>

#include <array>

namespace Cli {

namespace {

// CRC-32 of the PNG chunks (ISO 3309, polynomial 0xEDB88320).
quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

void appendChunk(QByteArray *png, const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    *png += be32(quint32(data.size()));
    *png += typed;
    *png += be32(crc32(typed));
}

} // namespace

QByteArray encodePng(int width, int height, const QByteArray &rgb)
{
    if (width <= 0 || height <= 0 || rgb.size() != qsizetype(width) * height * 3)
        return QByteArray();
    QByteArray header = be32(quint32(width)) + be32(quint32(height));
    header += char(8); // bits per sample
    header += char(2); // colour type: RGB
    header += QByteArray(3, '\0'); // deflate, adaptive filtering, no interlace
    // Each row starts with its filter type; 0 is none.
    QByteArray raw;
    raw.reserve(qsizetype(width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw += char(0);
        raw += rgb.mid(qsizetype(y) * width * 3, qsizetype(width) * 3);
    }
    // qCompress puts the length before a zlib stream, which is what IDAT holds.
    const QByteArray zlib = qCompress(raw, 9).mid(4);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(&png, "IHDR", header);
    appendChunk(&png, "IDAT", zlib);
    appendChunk(&png, "IEND", QByteArray());
    return png;
}

} // namespace Cli
