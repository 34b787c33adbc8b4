// The word scrambler: inverse pair, key position per call, partial words.

#include "device/wordscrambler.h"

#include <QByteArray>
#include <QtTest>

namespace {

QByteArray pattern(int length, int seed = 0)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char((i * 37 + seed * 11 + (i >> 8)) & 0xFF);
    return bytes;
}

quint32 wordAt(const QByteArray &bytes, int word)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + 4 * word;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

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
    QCOMPARE(WordScrambler::kKey[0], 0xA30DE98Au);
    QCOMPARE(WordScrambler::kKey[7], 0x508708E2u);
    QCOMPARE(WordScrambler::kKey[16], 0xD6F29975u);
    QCOMPARE(WordScrambler::kKey[31], 0xD3C11A2Du);
}

void TestScrambler::decodeRestoresEncode_data()
{
    QTest::addColumn<int>("length");
    for (int length : {0, 3, 4, 6, 48, 127, 128, 1152, 2048, 5000})
        QTest::addRow("%d bytes", length) << length;
}

void TestScrambler::decodeRestoresEncode()
{
    QFETCH(int, length);
    const QByteArray original = pattern(length, length);
    QByteArray bytes = original;
    QCOMPARE(EncodeWords(bytes.data(), bytes.size()), 0);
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
    QCOMPARE(quint8(bytes[0]), quint8(encoded(0xFFFFFFFFu, 0) & 0xFF));
}

void TestScrambler::partialWordStaysUntouched()
{
    const QByteArray original = pattern(6);
    QByteArray bytes = original;
    EncodeWords(bytes.data(), 6);
    QCOMPARE(wordAt(bytes, 0), encoded(wordAt(original, 0), 0));
    QCOMPARE(bytes.mid(4), original.mid(4));

    QByteArray tiny = original.left(3);
    DecodeWords(tiny.data(), 3);
    QCOMPARE(tiny, original.left(3));
}

void TestScrambler::keyRestartsAtWord32()
{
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
    QCOMPARE(wordAt(once, 144), encoded(wordAt(cfg, 144), 16));
    QCOMPARE(wordAt(halves, 144), encoded(wordAt(cfg, 144), 0));
}

void TestScrambler::encodeWritesItsTwoDebugLines()
{
    QByteArray bytes = pattern(6);
    const quintptr start = reinterpret_cast<quintptr>(bytes.data());
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString::asprintf("Encoding started @ 0x%08llx",
                                                                  static_cast<unsigned long long>(start))));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString::asprintf("Encoding end @ 0x%08llx",
                                                                  static_cast<unsigned long long>(start + 4))));
    EncodeWords(bytes.data(), bytes.size());
}

QTEST_APPLESS_MAIN(TestScrambler)
#include "tst_scrambler.moc"
