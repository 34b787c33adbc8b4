/*
 * Checks HexDump's output character by character. A dump starts with a source address line built
 * by addressLine, then has one row per 16 bytes. Each row holds an offset, the bytes in lower-case
 * hex and a text column between "< " and " >". A short last row is padded so that both columns
 * keep their width. Empty input yields the address line alone.
 */
#include <QTest>

#include <cstdint>

#include "service/hexdump.h"

// HexDump, to the character.
class TestHexDump : public QObject
{
    Q_OBJECT

private slots:
    void dumps_data();
    void dumps();
    void offsetsGrowPast0xffff();
};

// The expected address depends on where the buffer lives, so it is built from the same pointer
// handed to HexDump. rightJustified pads to at least 8 digits and never cuts a longer address.
static QByteArray addressLine(const void *p)
{
    return "\n src address: 0x"
        + QByteArray::number(qulonglong(reinterpret_cast<std::uintptr_t>(p)), 16).rightJustified(8, '0');
}

void TestHexDump::dumps_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("rows");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    // 20 bytes fill one row and leave 4 for the second. The 12 missing bytes cost 36 spaces in the
    // hex column (3 each) and 12 in the text column.
    QTest::newRow("A to T") << QByteArray("ABCDEFGHIJKLMNOPQRST")
        << QByteArray("\n0x0000: 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 < ABCDEFGHIJKLMNOP >"
                      "\n0x0010: 51 52 53 54") + QByteArray(36, ' ') + " < QRST" + QByteArray(12, ' ') + " >";
    // The text column turns bytes below 0x20 and from 0x80 up into dots, while 0x7f passes through
    // unchanged.
    QTest::newRow("printable edges") << QByteArray::fromHex("1f207e7f80ff00")
        << QByteArray("\n0x0000: 1f 20 7e 7f 80 ff 00") + QByteArray(27, ' ') + " < . ~\x7f..." + QByteArray(9, ' ') + " >";
    QTest::newRow("exactly one row") << QByteArray(16, 'z')
        << "\n0x0000:" + QByteArray(" 7a").repeated(16) + " < zzzzzzzzzzzzzzzz >";
}

void TestHexDump::dumps()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, rows);
    const QByteArray text = HexDump(bytes.constData(), int(bytes.size()));
    QCOMPARE(text, addressLine(bytes.constData()) + rows);
}

void TestHexDump::offsetsGrowPast0xffff()
{
    // 0x10001 bytes make 0x1000 full rows plus a one-byte row. That row's offset needs five
    // digits, and its 15 missing bytes cost 45 spaces.
    const QByteArray bytes(0x10001, 'a');
    const QByteArray text = HexDump(bytes.constData(), int(bytes.size()));
    QVERIFY(text.contains("\n0xfff0: 61"));
    QVERIFY(text.endsWith("\n0x10000: 61" + QByteArray(45, ' ') + " < a" + QByteArray(15, ' ') + " >"));
    QCOMPARE(text.count('\n'), 1 + 0x1000 + 1);
}

QTEST_GUILESS_MAIN(TestHexDump)
#include "tst_hexdump.moc"
