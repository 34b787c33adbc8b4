// The word scrambler: the shared key and known vectors (worked out apart from this code,
// since the virtual device scrambles with the same functions), inverse pair, key position
// per call, partial words.

#include "device/wordscrambler.h"

#include <QByteArray>
#include <QtTest>

namespace {

// Deterministic test bytes: i * 37 repeats every 256 bytes, and the i >> 8 term adds 1 for each
// 256-byte block so that long buffers do not repeat; for example, byte 0 is 0 and byte 256 is 1
// with seed 0, and seed shifts every byte by seed * 11.
QByteArray pattern(int length, int seed = 0)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char((i * 37 + seed * 11 + (i >> 8)) & 0xFF);
    return bytes;
}

quint32 wordAt(const QByteArray &bytes, int word)
{
    // No bounds check: the caller must keep 4 * word + 3 inside bytes.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + 4 * word;
    // Little-endian: bytes 01 00 00 00 give 1.
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Reference encoding of one word at key position keyWord, worked out here apart from the
// scrambler's loop: XOR with the key word, then add it, wrapping modulo 2^32.
quint32 encoded(quint32 w, int keyWord)
{
    const quint32 k = WordScrambler::kKey[keyWord];
    return (w ^ k) + k;
}

} // namespace

class TestScrambler : public QObject
{
    Q_OBJECT

private slots:
    void keyTableIsTheSharedOne();
    void knownVectors_data();
    void knownVectors();
    void decodeRestoresEncode_data();
    void decodeRestoresEncode();
    void wordsAreLittleEndianAndCarryModulo32Bits();
    void partialWordStaysUntouched();
    void keyRestartsAtWord32();
    void splitOnlyMatchesAtMultiplesOf128Bytes();
    void encodeWritesItsTwoDebugLines();
};

void TestScrambler::keyTableIsTheSharedOne()
{
    // The table the device firmware holds, word for word.
    static const quint32 shared[32] = {
        0xA30DE98A, 0x18E71985, 0x3E8465C4, 0x2588AA3C, 0x18CA178C, 0x4533A693, 0xDFFB2D23, 0x508708E2,
        0x7334117C, 0xA6F4A245, 0xCEF02607, 0xB5EADB2D, 0x3716C2FC, 0xEDEFA050, 0x06D2F1B7, 0x43E1E3F2,
        0xD6F29975, 0x7F62DFD9, 0x75EC7C8D, 0xE0381A3A, 0xB1E851EB, 0x9D535891, 0xC29F7EDD, 0xDBE0BC1C,
        0xDFE48CF7, 0x12495634, 0xC17B438F, 0xF42A0A38, 0x7C6768AB, 0x74B085F0, 0x87E57EA8, 0xD3C11A2D,
    };
    // The count is checked first, so a table of another length fails here before the loop compares
    // words.
    QCOMPARE(WordScrambler::kKeyWords, 32);
    for (int i = 0; i < 32; ++i)
        QVERIFY2(WordScrambler::kKey[i] == shared[i], qPrintable(QStringLiteral("key word %1").arg(i)));
}

void TestScrambler::knownVectors_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("scrambled");

    QByteArray counting(32, '\0');
    for (int i = 0; i < counting.size(); ++i)
        counting[i] = char(i);
    // 32 bytes is 8 words, which uses only key words 0 to 7.
    QTest::newRow("8 words") << counting
                             << QByteArray::fromHex("14d21d430636c83890d212746c510f50281ea2241a5a59975e61dca4e01e20a0");

    // 48 words: the key wraps after word 31.
    QByteArray stepped(192, '\0');
    for (int i = 0; i < stepped.size(); ++i)
        stepped[i] = char((37 * i + 11) & 0xFF);
    QTest::newRow("48 words") << stepped
                              << QByteArray::fromHex(
                                     "0bc3667c9ff6f52ebba37ddb37f1213963af39eb0f593e60c3b2310dd73d6d27"
                                     "53d3f5dcbf6872afdb04de5b7732461903a56a942fb525014bab929b3723c2a9"
                                     "b3825a43dfbaaeb08b613e0d7750a1765be3f56c4f657da0fb1432b3677c22f9"
                                     "1329b6657f48ca0e2bbfa104d7d005d73b7149532ff759bf73752edd07214189"
                                     "8b42e6fc1f7775af3b23fe5ab770a2b8e32eb96b8fd9bde04332b18d57bdeda6"
                                     "d352755c3fe9f12f5b845ddbf7b2c6998325ea14af34a681cb2a121bb7a34229");
}

void TestScrambler::knownVectors()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, scrambled);
    QByteArray bytes = plain;
    // Whole-word input must return 0; the bytes are scrambled in place.
    QCOMPARE(EncodeWords(bytes.data(), bytes.size()), 0);
    QCOMPARE(bytes.toHex(), scrambled.toHex());
    QCOMPARE(DecodeWords(bytes.data(), bytes.size()), 0);
    QCOMPARE(bytes, plain);
    // The functions without debug lines (the virtual device's) agree.
    WordScrambler::encode(bytes.data(), bytes.size());
    QCOMPARE(bytes, scrambled);
    WordScrambler::decode(bytes.data(), bytes.size());
    QCOMPARE(bytes, plain);
}

void TestScrambler::decodeRestoresEncode_data()
{
    QTest::addColumn<int>("length");
    // The lengths cover empty input, less than one word (3), one word, a partial tail (6, 127),
    // one key cycle (128), and several multi-cycle lengths.
    for (int length : {0, 3, 4, 6, 48, 127, 128, 1152, 2048, 5000})
        QTest::addRow("%d bytes", length) << length;
}

void TestScrambler::decodeRestoresEncode()
{
    QFETCH(int, length);
    const QByteArray original = pattern(length, length);
    QByteArray bytes = original;
    QCOMPARE(EncodeWords(bytes.data(), bytes.size()), 0);
    // Below 4 bytes there is no whole word, so encoding leaves the input as it was and this check
    // is skipped.
    if (length >= 4)
        QVERIFY(bytes != original);
    QCOMPARE(DecodeWords(bytes.data(), bytes.size()), 0);
    QCOMPARE(bytes, original);
}

void TestScrambler::wordsAreLittleEndianAndCarryModulo32Bits()
{
    // 0xFFFFFFFF ^ k + k overflows for this key word; the result wraps.
    QByteArray bytes("\xff\xff\xff\xff\x01\x00\x00\x00", 8);
    EncodeWords(bytes.data(), bytes.size());
    QCOMPARE(wordAt(bytes, 0), encoded(0xFFFFFFFFu, 0));
    QCOMPARE(wordAt(bytes, 1), encoded(1u, 1));
    // Byte 0 holds the low byte of the encoded word, which confirms little-endian storage.
    QCOMPARE(quint8(bytes[0]), quint8(encoded(0xFFFFFFFFu, 0) & 0xFF));
}

void TestScrambler::partialWordStaysUntouched()
{
    const QByteArray original = pattern(6);
    QByteArray bytes = original;
    // Six bytes: one whole word is encoded and the 2-byte tail is left alone.
    EncodeWords(bytes.data(), 6);
    QCOMPARE(wordAt(bytes, 0), encoded(wordAt(original, 0), 0));
    QCOMPARE(bytes.mid(4), original.mid(4));

    QByteArray tiny = original.left(3);
    // Three bytes hold no whole word, so decoding changes nothing.
    DecodeWords(tiny.data(), 3);
    QCOMPARE(tiny, original.left(3));
}

void TestScrambler::keyRestartsAtWord32()
{
    // 34 words, so words 32 and 33 run past the 32-word key and must use key words 0 and 1 again.
    const QByteArray original = pattern(34 * 4);
    QByteArray bytes = original;
    EncodeWords(bytes.data(), bytes.size());
    QCOMPARE(wordAt(bytes, 31), encoded(wordAt(original, 31), 31));
    QCOMPARE(wordAt(bytes, 32), encoded(wordAt(original, 32), 0));
    QCOMPARE(wordAt(bytes, 33), encoded(wordAt(original, 33), 1));
}

void TestScrambler::splitOnlyMatchesAtMultiplesOf128Bytes()
{
    // 5000 bytes in transfers of 2048, 2048 and 904 equal one call: 2048 = 16 x 128.
    const QByteArray record = pattern(5000, 3);
    QByteArray whole = record;
    DecodeWords(whole.data(), whole.size());
    QByteArray chunked = record;
    // Every call starts at key word 0, so chunks match one call only when the chunks before them
    // add up to a multiple of 128 bytes (32 words); 2048 and 4096 both are.
    DecodeWords(chunked.data(), 2048);
    DecodeWords(chunked.data() + 2048, 2048);
    DecodeWords(chunked.data() + 4096, 904);
    QCOMPARE(chunked, whole);

    // A 1152-byte record in two halves of 576 bytes is not the same: the second half
    // restarts at key word 0 where one call uses key word 16.
    const QByteArray cfg = pattern(1152, 5);
    QByteArray once = cfg;
    EncodeWords(once.data(), once.size());
    QByteArray halves = cfg;
    EncodeWords(halves.data(), 576);
    EncodeWords(halves.data() + 576, 576);
    QCOMPARE(halves.left(576), once.left(576));
    QVERIFY(halves.mid(576) != once.mid(576));
    // Word 144 is byte 576; 144 mod 32 = 16, while the second call started that byte at key word
    // 0.
    QCOMPARE(wordAt(once, 144), encoded(wordAt(cfg, 144), 16));
    QCOMPARE(wordAt(halves, 144), encoded(wordAt(cfg, 144), 0));
}

void TestScrambler::encodeWritesItsTwoDebugLines()
{
    QByteArray bytes = pattern(6);
    const quintptr start = reinterpret_cast<quintptr>(bytes.data());
    // Both debug lines must appear; the end address is start + 4 because only the one whole word
    // of the 6 bytes is processed.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString::asprintf("Encoding started @ 0x%08llx",
                                                                  static_cast<unsigned long long>(start))));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString::asprintf("Encoding end @ 0x%08llx",
                                                                  static_cast<unsigned long long>(start + 4))));
    EncodeWords(bytes.data(), bytes.size());
}

// No application object is created, since nothing here needs one.
QTEST_APPLESS_MAIN(TestScrambler)
#include "tst_scrambler.moc"
