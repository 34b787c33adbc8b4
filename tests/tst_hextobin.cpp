/*
 * Tests the Intel-hex reader through three entry points. readHexFile takes a path and returns a
 * HexRead with status, line, stored-byte count and detail. HexToBinText takes text in memory and
 * HexToBin takes a path, and both return a bare code. Callers pass a buffer that stands for the
 * inclusive address range low..high, and bytes whose address falls outside it are dropped. The
 * rows pair each failure code with a named cause, and they check which bytes stayed written when
 * reading stopped.
 */
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QTest>

#include "helpers/hexwriter.h"

#include "service/hextobin.h"

// The reader over files: result codes with their lines, the address window, checksums and
// records of every length the format allows.
class TestHexToBin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void reads_data();
    void reads();
    void firmwareFiles_data();
    void firmwareFiles();
    void unreadableFile_data();
    void unreadableFile();
    void laterRecordsOverwrite();
    void bytesBeforeAnErrorStay();
    void damagedInputStaysInWindow();

private:
    QTemporaryDir dir;
    // Each call writes a fresh file named from the running serial, so rows never read each other's
    // files.
    QString write(const QByteArray &text);
    int serial = 0;
};

QString TestHexToBin::write(const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("f%1.hex").arg(++serial));
    QFile f(path);
    // A case that cannot write its input would test nothing, so the whole run stops.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// One record line with its checksum.
static QByteArray record(quint16 address, quint8 type, const QByteArray &payload)
{
    return HexWriter::recordLine(address, type, payload);
}

// Returns the bytes 0, 1, … n-1. Their values make it easy to see which part of a long record
// reached the window.
static QByteArray bytesUpTo(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += char(i);
    return b;
}

static const QByteArray endRecord = ":00000001FF\n";

void TestHexToBin::reads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<quint32>("low");
    QTest::addColumn<quint32>("high");
    QTest::addColumn<int>("result");
    // Lines count from 1. A success reports 0, and a file that ends early reports the last line it
    // read.
    QTest::addColumn<int>("line");      // the line named with the result
    // Only the first 8 bytes are compared, and 0x55 marks bytes the reader never wrote.
    QTest::addColumn<QByteArray>("stored"); // expected start of an 8-byte 0x55-filled image

    const QByteArray ext = ":020000040804EE\n:04000000DEADBEEFC4\n" + endRecord;
    const QByteArray untouched(8, 0x55);
    // The type 04 record sets the upper address to 0x0804, so the data lands at 0x08040000, which
    // is exactly low.
    QTest::newRow("extended address, window hit")
        << ext << 0x08040000u << 0x0805AFFFu << 0 << 0 << QByteArray::fromHex("DEADBEEF55555555");
    // The same data at 0x08040000 lies just past this window's high end. Nothing is stored, yet
    // the read still succeeds.
    QTest::newRow("extended address, other window")
        << ext << 0x08004000u << 0x0803FFFFu << 0 << 0 << untouched;
    // The record covers addresses 0..3 and the window starts at 2, so only BE and EF land, at
    // image offsets 0 and 1.
    QTest::newRow("window cuts a record")
        << QByteArray(":04000000DEADBEEFC4\n" + endRecord) << 2u << 9u << 0 << 0 << QByteArray::fromHex("BEEF555555555555");
    // Nothing after the end record is read, not even the malformed ":bad" line.
    QTest::newRow("end record stops reading")
        << QByteArray(":0100000011EE\n:00000001FF\n:0101000022DC\n:bad\n") << 0u << 7u << 0 << 0
        << QByteArray::fromHex("1155555555555555");
    QTest::newRow("start linear address ignored")
        << QByteArray(":0400000508000131BD\n:0100000011EE\n" + endRecord) << 0u << 7u << 0 << 0
        << QByteArray::fromHex("1155555555555555");
    QTest::newRow("lower-case digits")
        << QByteArray(":020000040000fa\n:04000300deadbeefc1\n:00000001ff\n") << 0u << 7u << 0 << 0
        << QByteArray::fromHex("555555deadbeef55");
    QTest::newRow("CRLF line ends")
        << QByteArray(":020000001122CB\r\n:00000001FF\r\n") << 0u << 7u << 0 << 0 << QByteArray::fromHex("1122555555555555");
    QTest::newRow("blanks after the checksum")
        << QByteArray(":020000001122CB \t\r\n:00000001FF") << 0u << 7u << 0 << 0 << QByteArray::fromHex("1122555555555555");
    QTest::newRow("26 data bytes") << record(0, 0, bytesUpTo(26)) + endRecord << 0u << 7u << 0 << 0 << bytesUpTo(8);
    // The record starts at 0xFFF8 and the window ends at 0xFFFF, so only its first 8 bytes
    // (00..07) are kept.
    QTest::newRow("255 data bytes")
        << record(0xFFF8, 0, bytesUpTo(255)) + endRecord << 0xFFF8u << 0xFFFFu << 0 << 0 << bytesUpTo(8);
    // With upper address 0xFFFF and offset 0xFFFE, bytes 11 and 22 sit at 0xFFFFFFFE and
    // 0xFFFFFFFF. Bytes 33 and 44 wrap around to addresses 0 and 1.
    QTest::newRow("address wraps at 4 GB")
        << QByteArray(":02000004FFFFFC\n:04FFFE001122334455\n" + endRecord) << 0u << 7u << 0 << 0
        << QByteArray::fromHex("3344555555555555");

    // The reader stops at the first bad line; the records before it stay, nothing of it.
    QTest::newRow("empty line stops, rest unread")
        << QByteArray(":0100000011EE\n\n:0101000022DC\n" + endRecord) << 0u << 7u << -1 << 2
        << QByteArray::fromHex("1155555555555555");
    QTest::newRow("10-character line") << QByteArray(":00000001\n") << 0u << 7u << -1 << 1 << untouched;
    QTest::newRow("no start code") << QByteArray(";0100000011EE\n") << 0u << 7u << -2 << 1 << untouched;
    QTest::newRow("byte count not hex") << QByteArray(":G100000011EE\n") << 0u << 7u << -3 << 1 << untouched;
    QTest::newRow("address not hex") << QByteArray(":01000X0011EE\n") << 0u << 7u << -4 << 1 << untouched;
    QTest::newRow("type not hex") << QByteArray(":010000Z011EE\n") << 0u << 7u << -5 << 1 << untouched;
    QTest::newRow("data not hex") << QByteArray(":020000001X22EE\n") << 0u << 7u << -6 << 1 << untouched;
    QTest::newRow("byte count beyond the line")
        << QByteArray(":0100000011EE\n:0500010011223344\n") << 0u << 7u << -6 << 2 << QByteArray::fromHex("1155555555555555");
    QTest::newRow("extended address not hex") << QByteArray(":02000004X000EE\n") << 0u << 7u << -7 << 1 << untouched;
    QTest::newRow("type 02 unsupported") << QByteArray(":020000021000EC\n") << 0u << 7u << -7 << 1 << untouched;
    QTest::newRow("type 03 unsupported") << QByteArray(":0400000300003800C1\n") << 0u << 7u << -7 << 1 << untouched;
    QTest::newRow("wrong checksum")
        << QByteArray(":0100000011EE\n:0200010011220000\n" + endRecord) << 0u << 7u << -8 << 2
        << QByteArray::fromHex("1155555555555555");
    QTest::newRow("data digit changed")
        << QByteArray(":04000000DEADBFEFC4\n" + endRecord) << 0u << 7u << -8 << 1 << untouched;
    QTest::newRow("checksum missing") << QByteArray(":020000001122\n" + endRecord) << 0u << 7u << -8 << 1 << untouched;
    QTest::newRow("checksum not hex") << QByteArray(":0100000011EG\n" + endRecord) << 0u << 7u << -8 << 1 << untouched;
    QTest::newRow("end record checksum wrong") << QByteArray(":0100000011EE\n:00000001FE\n") << 0u << 7u << -8 << 2
                                               << QByteArray::fromHex("1155555555555555");
    QTest::newRow("no end record")
        << QByteArray(":020000001122CB\n:0100020033CA\n") << 0u << 7u << -9 << 2 << QByteArray::fromHex("1122335555555555");
    // A file with no data record gives -11, whether it is empty, holds only an end record, or
    // holds only address records.
    QTest::newRow("empty file") << QByteArray() << 0u << 7u << -11 << 0 << untouched;
    QTest::newRow("end record only") << endRecord << 0u << 7u << -11 << 1 << untouched;
    QTest::newRow("addresses only, no end")
        << QByteArray(":020000040804EE\n:0400000508000131BD\n") << 0u << 7u << -11 << 2 << untouched;
    // The checksum is right, but characters follow it.
    QTest::newRow("text after the checksum")
        << QByteArray(":0100000011EE00\n" + endRecord) << 0u << 7u << -12 << 1 << untouched;
    // Taken at its count of 1, the record's checksum byte is 22, which is wrong. The reader
    // therefore gives -8 rather than the -12 for trailing text.
    QTest::newRow("byte count one short")
        << QByteArray(":01000000112200\n" + endRecord) << 0u << 7u << -8 << 1 << untouched;
}

void TestHexToBin::reads()
{
    QFETCH(QByteArray, text);
    QFETCH(quint32, low);
    QFETCH(quint32, high);
    QFETCH(int, result);
    QFETCH(int, line);
    QFETCH(QByteArray, stored);

    // The image spans the whole window. For 0x08040000..0x0805AFFF that is 0x1B000 bytes.
    QByteArray image(int(high - low + 1), 0x55);
    const HexRead read = readHexFile(write(text), image.data(), low, high);
    QCOMPARE(read.code(), result);
    QCOMPARE(read.line, line);
    QCOMPARE(image.left(8), stored);
    // The in-memory reader must give the same code as the file reader for the same text.
    QCOMPARE(HexToBinText(text.constData(), text.size(), image.data(), low, high), result);
}

// Firmware as the tools write it: objcopy's 16-byte records (with its start address
// record), the same bytes in 32-byte records, and the ways a file goes wrong on its way.
void TestHexToBin::firmwareFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("line");
    // 16 + 16 + 8 bytes make the 40 data bytes, which all fall inside the 64-byte window.
    QTest::addColumn<int>("storedBytes"); // bytes of the 40 that reached the window

    // objcopy -I binary -O ihex --change-addresses 0x08004000 on bytes i * 7 + 1.
    const QByteArray objcopy16 = ":020000040800F2\n"
                                 ":1040000001080F161D242B323940474E555C636A58\n"
                                 ":1040100071787F868D949BA2A9B0B7BEC5CCD3DA48\n"
                                 ":08402000E1E8EFF6FD040B12CC\n"
                                 ":0400000508004000AF\n"
                                 ":00000001FF\n";
    const QByteArray records32 = ":020000040800F2\n"
                                 ":2040000001080F161D242B323940474E555C636A71787F868D949BA2A9B0B7BEC5CCD3DAF0\n"
                                 ":08402000E1E8EFF6FD040B12CC\n"
                                 ":0400000508004000AF\n"
                                 ":00000001FF\n";
    QByteArray damaged = objcopy16;
    damaged[damaged.indexOf(":10401000") + 12] = '9'; // one data digit of line 3

    QTest::newRow("objcopy, 16-byte records") << objcopy16 << 0 << 0 << 40;
    QTest::newRow("32-byte records") << records32 << 0 << 0 << 40;
    QTest::newRow("32-byte records, CRLF") << QByteArray(records32).replace("\n", "\r\n") << 0 << 0 << 40;
    QTest::newRow("cut short") << objcopy16.left(objcopy16.indexOf(":04000005")) << -9 << 4 << 40;
    // The last data record is cut after 12 characters, so its data is not hex and none of its 8
    // bytes land.
    QTest::newRow("cut inside a record") << objcopy16.left(objcopy16.indexOf(":08402000") + 12) << -6 << 4 << 32;
    QTest::newRow("data digit changed") << damaged << -8 << 3 << 16;
    QTest::newRow("empty") << QByteArray() << -11 << 0 << 0;
}

void TestHexToBin::firmwareFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(int, line);
    QFETCH(int, storedBytes);

    // The expected image holds the bytes i * 7 + 1 for the stored part and zeros after it.
    QByteArray expected(0x40, '\0');
    for (int i = 0; i < storedBytes; ++i)
        expected[i] = char(i * 7 + 1);
    QByteArray image(0x40, '\0');
    const HexRead read = readHexFile(write(text), image.data(), 0x08004000, 0x0800403F);
    QCOMPARE(read.code(), result);
    QCOMPARE(read.line, line);
    QCOMPARE(read.storedBytes, qint64(storedBytes));
    QCOMPARE(image, expected);
}

void TestHexToBin::unreadableFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << dir.filePath(QStringLiteral("absent.hex"));
    QTest::newRow("a folder") << dir.path();
}

void TestHexToBin::unreadableFile()
{
    QFETCH(QString, path);
    QByteArray image(4, 0x55);
    // Neither a missing path nor a folder can be read as a file. Both must give CannotOpen with a
    // non-empty detail and leave the buffer untouched.
    const HexRead read = readHexFile(path, image.data(), 0, 3);
    QCOMPARE(read.status, HexStatus::CannotOpen);
    QVERIFY(!read.detail.isEmpty());
    QCOMPARE(read.storedBytes, qint64(0));
    QCOMPARE(image, QByteArray(4, 0x55));
}

void TestHexToBin::laterRecordsOverwrite()
{
    QByteArray image(4, 0);
    // Address 1 is written twice, and the later record's 33 replaces the earlier 22.
    QCOMPARE(HexToBin(write(":020000001122CB\n:0100010033CB\n:00000001FF\n"), image.data(), 0, 3), 0);
    QCOMPARE(image, QByteArray::fromHex("11330000"));
}

void TestHexToBin::bytesBeforeAnErrorStay()
{
    QByteArray image(4, 0);
    QCOMPARE(HexToBin(write(":0100000011EE\n:0100010022DC\nrubbish line\n:0100020033CC\n"), image.data(), 0, 3), -2);
    QCOMPARE(image, QByteArray::fromHex("11220000"));
}

// Mutated records of every kind never write outside the window or past the buffer.
void TestHexToBin::damagedInputStaysInWindow()
{
    // Before mutation these lines cover an extended address, a full 16-byte record just below the
    // window, a record at offset 0xFFFC, the end record and a start address record.
    const QByteArray records[] = {":020000040804EE\n", ":10000000000102030405060708090A0B0C0D0E0F00\n",
                                  ":04FFFC00DEADBEEF00\n", ":00000001FF\n", ":0400000508000131BD\n"};
    // The fixed seed makes every round repeat identically, so a failure can be replayed.
    QRandomGenerator rng(731);
    const quint32 low = 0x08040010, high = 0x0804001F;
    for (int round = 0; round < 3000; ++round) {
        QByteArray text;
        for (int n = 0; n < 4; ++n) {
            QByteArray line = records[rng.bounded(5)];
            // Each line gets up to three edits: a random byte, a deleted character, or 64 inserted
            // hex digits that can stretch a record far past its count.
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
        // The window covers 16 addresses at 0x08040010..0x0804001F, and the buffer passed to the
        // reader starts after the first 16 guard bytes. Any write outside the window would change
        // a 'g'.
        QByteArray buffer(48, 'g'); // 16 guard bytes, the 16-byte window, 16 guard bytes
        const int result = HexToBinText(text.constData(), text.size(), buffer.data() + 16, low, high);
        // Whatever the input, the code must be success or one of the defined failure codes, never
        // above 0 or below HexLowestResult.
        QVERIFY(result <= 0 && result >= HexLowestResult);
        QCOMPARE(buffer.left(16), QByteArray(16, 'g'));
        QCOMPARE(buffer.right(16), QByteArray(16, 'g'));
    }
}

QTEST_GUILESS_MAIN(TestHexToBin)
#include "tst_hextobin.moc"
