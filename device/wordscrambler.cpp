/*
 * Scrambles and unscrambles a buffer in place as little-endian 32-bit words: encode XORs each word
 * with its key word and then adds that key word, and decode subtracts and then XORs, so decode
 * exactly reverses encode. EncodeWords wraps encode with two debug lines, and DecodeWords wraps
 * decode with none.
 */
#include "device/wordscrambler.h"

#include <QDebug>
#include <QtEndian>

namespace WordScrambler {

const quint32 kKey[kKeyWords] = {
    0xA30DE98A, 0x18E71985, 0x3E8465C4, 0x2588AA3C, 0x18CA178C, 0x4533A693, 0xDFFB2D23, 0x508708E2,
    0x7334117C, 0xA6F4A245, 0xCEF02607, 0xB5EADB2D, 0x3716C2FC, 0xEDEFA050, 0x06D2F1B7, 0x43E1E3F2,
    0xD6F29975, 0x7F62DFD9, 0x75EC7C8D, 0xE0381A3A, 0xB1E851EB, 0x9D535891, 0xC29F7EDD, 0xDBE0BC1C,
    0xDFE48CF7, 0x12495634, 0xC17B438F, 0xF42A0A38, 0x7C6768AB, 0x74B085F0, 0x87E57EA8, 0xD3C11A2D,
};

namespace {

inline quint32 loadWord(const unsigned char *p)
{
    // Reads through the byte pointer in little-endian order, so the result is the same on any host
    // and the buffer need not be 4-byte aligned.
    return qFromLittleEndian<quint32>(p);
}

inline void storeWord(unsigned char *p, quint32 w)
{
    qToLittleEndian<quint32>(w, p);
}

} // namespace

void encode(void *buffer, int length)
{
    // A null buffer, a zero or negative length, or fewer than four bytes leaves the buffer
    // untouched. Any 1 to 3 trailing bytes past the last whole word are never transformed.
    if (!buffer || length < 4)
        return;
    auto *p = static_cast<unsigned char *>(buffer);
    const int words = length / 4;
    for (int i = 0; i < words; ++i, p += 4) {
        const quint32 k = kKey[i % kKeyWords];
        // Addition wraps modulo 2^32, which lets decode's subtraction undo it. For example, with w
        // = 1 and k = 3: (1 ^ 3) + 3 = 5, then (5 - 3) ^ 3 = 1.
        storeWord(p, (loadWord(p) ^ k) + k);
    }
}

void decode(void *buffer, int length)
{
    if (!buffer || length < 4)
        return;
    auto *p = static_cast<unsigned char *>(buffer);
    const int words = length / 4;
    for (int i = 0; i < words; ++i, p += 4) {
        const quint32 k = kKey[i % kKeyWords];
        storeWord(p, (loadWord(p) - k) ^ k);
    }
}

} // namespace WordScrambler

int EncodeWords(void *buffer, int length)
{
    const auto start = reinterpret_cast<quintptr>(buffer);
    // A negative length counts as no words. A length of 10 gives 2 words, so the end address
    // logged is start + 8.
    const quintptr words = length > 0 ? quintptr(length / 4) : 0;
    qDebug("Encoding started @ 0x%08llx", static_cast<unsigned long long>(start));
    WordScrambler::encode(buffer, length);
    qDebug("Encoding end @ 0x%08llx", static_cast<unsigned long long>(start + words * 4));
    // Returns 0 in every case, even when nothing was transformed.
    return 0;
}

int DecodeWords(void *buffer, int length)
{
    WordScrambler::decode(buffer, length);
    return 0;
}
