#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QTest>

#include "service/hextobin.h"

// The reader over files: result codes, the address window, and the 63-character pieces.
class TestHexToBin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void reads_data();
    void reads();
    void missingFileReadsAsEmpty();
    void laterRecordsOverwrite();
    void bytesBeforeAnErrorStay();
    void damagedInputStaysInWindow();

private:
    QTemporaryDir dir;
    QString write(const QByteArray &text);
    int serial = 0;
};

QString TestHexToBin::write(const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("f%1.hex").arg(++serial));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A data record line of n bytes 0, 1, 2, ... at the given address, checksum "00".
static QByteArray dataLine(int n, int address = 0)
{
    QByteArray line = ":" + QByteArray::number(n, 16).rightJustified(2, '0').toUpper()
        + QByteArray::number(address, 16).rightJustified(4, '0').toUpper() + "00";
    for (int i = 0; i < n; ++i)
        line += QByteArray::number(i & 0xFF, 16).rightJustified(2, '0').toUpper();
    return line + "00\n";
}

static QByteArray bytesUpTo(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += char(i);
    return b;
}

void TestHexToBin::reads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<quint32>("low");
    QTest::addColumn<quint32>("high");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("stored"); // expected start of an 8-byte 0x55-filled image

    const QByteArray ext = ":020000040804EE\n:04000000DEADBEEFC4\n:00000001FF\n";
    const QByteArray untouched(8, 0x55);
    QTest::newRow("extended address, window hit")
        << ext << 0x08040000u << 0x0805AFFFu << 0 << QByteArray::fromHex("DEADBEEF55555555");
    QTest::newRow("extended address, other window")
        << ext << 0x08004000u << 0x0803FFFFu << 0 << untouched;
    QTest::newRow("window cuts a record")
        << QByteArray(":04000000DEADBEEFC4\n") << 2u << 9u << 0 << QByteArray::fromHex("BEEF555555555555");
    QTest::newRow("wrong checksum accepted")
        << QByteArray(":0200000011220000\n:00000001FF\n") << 0u << 7u << 0 << QByteArray::fromHex("1122555555555555");
    QTest::newRow("no end record")
        << QByteArray(":020000001122CB\n") << 0u << 7u << 0 << QByteArray::fromHex("1122555555555555");
    QTest::newRow("end record stops reading")
        << QByteArray(":0100000011EE\n:00000001FF\n:0101000022DC\n:bad\n") << 0u << 7u << 0
        << QByteArray::fromHex("1155555555555555");
    QTest::newRow("start linear address ignored")
        << QByteArray(":0400000508000131BD\n:0100000011EE\n") << 0u << 7u << 0 << QByteArray::fromHex("1155555555555555");
    QTest::newRow("lower-case digits")
        << QByteArray(":020000040000fa\n:04000300deadbeefc1\n") << 0u << 7u << 0 << QByteArray::fromHex("555555deadbeef55");
    QTest::newRow("CRLF line ends")
        << QByteArray(":0200000011220000\r\n:00000001FF\r\n") << 0u << 7u << 0 << QByteArray::fromHex("1122555555555555");
    QTest::newRow("empty line stops, rest unread")
        << QByteArray(":0100000011EE\n\n:0101000022DC\n") << 0u << 7u << -1 << QByteArray::fromHex("1155555555555555");
    QTest::newRow("10-character line")
        << QByteArray(":00000001\n") << 0u << 7u << -1 << untouched;
    QTest::newRow("no start code") << QByteArray(";0100000011EE\n") << 0u << 7u << -2 << untouched;
    QTest::newRow("byte count not hex") << QByteArray(":G100000011EE\n") << 0u << 7u << -3 << untouched;
    QTest::newRow("address not hex") << QByteArray(":01000X0011EE\n") << 0u << 7u << -4 << untouched;
    QTest::newRow("type not hex") << QByteArray(":010000Z011EE\n") << 0u << 7u << -5 << untouched;
    QTest::newRow("data not hex") << QByteArray(":020000001X22EE\n") << 0u << 7u << -6 << untouched;
    QTest::newRow("extended address not hex") << QByteArray(":02000004X000EE\n") << 0u << 7u << -7 << untouched;
    QTest::newRow("type 02 unsupported") << QByteArray(":020000021000EC\n") << 0u << 7u << -7 << untouched;
    QTest::newRow("type 03 unsupported") << QByteArray(":0400000300003800C1\n") << 0u << 7u << -7 << untouched;
    QTest::newRow("byte count beyond the line")
        << QByteArray(":0500000011223344\n") << 0u << 7u << -6 << QByteArray::fromHex("1122334455555555");
    QTest::newRow("25 data bytes fit in 63") << dataLine(25) << 0u << 7u << 0 << bytesUpTo(8);
    QTest::newRow("25 data bytes with CRLF fit")
        << dataLine(25).replace("\n", "\r\n") << 0u << 7u << 0 << bytesUpTo(8);
    QTest::newRow("26 data bytes: line end read as a line") << dataLine(26) << 0u << 7u << -1 << bytesUpTo(8);
    QTest::newRow("32 data bytes: data past the piece") << dataLine(32) << 0u << 7u << -6 << bytesUpTo(8);
    QTest::newRow("address wraps at 4 GB")
        << QByteArray(":02000004FFFFFC\n:04FFFE0011223344EE\n") << 0u << 7u << 0
        << QByteArray::fromHex("3344555555555555");
}

void TestHexToBin::reads()
{
    QFETCH(QByteArray, text);
    QFETCH(quint32, low);
    QFETCH(quint32, high);
    QFETCH(int, result);
    QFETCH(QByteArray, stored);

    QByteArray image(int(high - low + 1), 0x55);
    QCOMPARE(HexToBin(write(text), image.data(), low, high), result);
    QCOMPARE(image.left(8), stored);
}

void TestHexToBin::missingFileReadsAsEmpty()
{
    QByteArray image(4, 0x55);
    QCOMPARE(HexToBin(dir.filePath(QStringLiteral("absent.hex")), image.data(), 0, 3), 0);
    QCOMPARE(image, QByteArray(4, 0x55));
}

void TestHexToBin::laterRecordsOverwrite()
{
    QByteArray image(4, 0);
    QCOMPARE(HexToBin(write(":0200000011220000\n:0100010033CB\n"), image.data(), 0, 3), 0);
    QCOMPARE(image, QByteArray::fromHex("11330000"));
}

void TestHexToBin::bytesBeforeAnErrorStay()
{
    QByteArray image(4, 0);
    QCOMPARE(HexToBin(write(":0100000011EE\n:0100010022DD\nrubbish line\n:0100020033CC\n"), image.data(), 0, 3), -2);
    QCOMPARE(image, QByteArray::fromHex("11220000"));
}

// Mutated records of every kind never write outside the window or past the buffer.
void TestHexToBin::damagedInputStaysInWindow()
{
    const QByteArray records[] = {":020000040804EE\n", ":10000000000102030405060708090A0B0C0D0E0F00\n",
                                  ":04FFFC00DEADBEEF00\n", ":00000001FF\n", ":0400000508000131BD\n"};
    QRandomGenerator rng(731);
    const quint32 low = 0x08040010, high = 0x0804001F;
    for (int round = 0; round < 3000; ++round) {
        QByteArray text;
        for (int n = 0; n < 4; ++n) {
            QByteArray line = records[rng.bounded(5)];
            for (int m = rng.bounded(4); m > 0; --m) {
                const int at = rng.bounded(int(line.size()));
                switch (rng.bounded(3)) {
                case 0: line[at] = char(rng.bounded(256)); break;
                case 1: line.remove(at, 1); break;
                default: line.insert(at, "F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0"); break;
                }
            }
            text += line;
        }
        QByteArray buffer(48, 'g'); // 16 guard bytes, the 16-byte window, 16 guard bytes
        const int result = HexToBinText(text.constData(), text.size(), buffer.data() + 16, low, high);
        QVERIFY(result <= 0 && result >= -7);
        QCOMPARE(buffer.left(16), QByteArray(16, 'g'));
        QCOMPARE(buffer.right(16), QByteArray(16, 'g'));
    }
}

QTEST_GUILESS_MAIN(TestHexToBin)
#include "tst_hextobin.moc"
