/*
 * Tests the boot image functions that run without a window: serial numbers and file names built
 * from a prefix and a running number, the 0-9999 range check and how writeBootImages applies it,
 * stamping a serial into a full-size image, the year and week choice lists with their preselection
 * from a date, and reading only the bootloader area of a HEX file. Batch tests write into
 * QTemporaryDir folders and list what appears, so a refused batch is shown to leave its folder
 * empty.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "service/bootimage.h"

// Boot image pieces that need no window: serial numbers, stamping, the choice lists.
class TestBootImage : public QObject
{
    Q_OBJECT

private slots:
    void serials_data();
    void serials();
    void runningNumberRange_data();
    void runningNumberRange();
    void refusedBatchWritesNothing_data();
    void refusedBatchWritesNothing();
    void stampKeepsTheRest();
    void lists();
    void preselection_data();
    void preselection();
    void readsBootloaderAreaOnly();
};

void TestBootImage::serials_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("serial");
    QTest::newRow("17") << 17 << QStringLiteral("240500017");
    QTest::newRow("0") << 0 << QStringLiteral("240500000");
    QTest::newRow("9999") << 9999 << QStringLiteral("240509999");
    // serialNumber itself does not refuse 10000: it yields ten characters, and only the range
    // check keeps batches at nine.
    QTest::newRow("10000") << 10000 << QStringLiteral("2405010000");
}

void TestBootImage::serials()
{
    QFETCH(int, number);
    QFETCH(QString, serial);
    // The prefix passed is "24050" and the number is padded to four digits, so 17 gives 24050 +
    // 0017.
    QCOMPARE(serialNumber(QStringLiteral("24050"), number), serial);
    QCOMPARE(bootImageFileName(serial), QStringLiteral("Orvel_Bootloader_") + serial + QStringLiteral(".bin"));
}

// Running numbers stop at 9999, so that every serial number keeps nine characters.
void TestBootImage::runningNumberRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("fits");
    QTest::newRow("one at 0") << 0 << 1 << true;
    // Numbers 0 to 9999 are exactly 10000 numbers.
    QTest::newRow("all 10000") << 0 << 10000 << true;
    QTest::newRow("ends at 9999") << 9998 << 2 << true;
    QTest::newRow("passes 9999") << 9998 << 3 << false;
    QTest::newRow("starts past 9999") << 10000 << 1 << false;
    QTest::newRow("none") << 5 << 0 << false;
    QTest::newRow("negative") << -1 << 2 << false;
    // 9000 plus INT_MAX is past the range of int, and this row expects a refusal.
    QTest::newRow("count that would overflow") << 9000 << 2147483647 << false;
}

void TestBootImage::runningNumberRange()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(bool, fits);
    QCOMPARE(bootRangeFits(first, count), fits);
    QTemporaryDir dir;
    BootImageSource source;
    // The source is built in memory, so writeBootImages reads no HEX file here.
    source.image = QByteArray(BootImage::Size, '\0');
    const BootImageBatch batch =
        writeBootImages(source, QStringLiteral("24"), QStringLiteral("05"), first, qMin(count, 3), dir.path());
    const QList<BootImageFile> files = batch.files;
    // Only rows whose count was not capped are checked for the Range refusal and an empty folder.
    if (!fits && count <= 3) {
        QCOMPARE(batch.status, BootImageStatus::Range);
        QVERIFY(files.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
    // Every image written has a nine-character serial.
    for (const BootImageFile &file : files)
        QCOMPARE(file.serial.size(), 9);
}

// Each refusal is found before a file is written or a serial number is used.
void TestBootImage::refusedBatchWritesNothing_data()
{
    QTest::addColumn<QByteArray>("hex"); // empty: no file at all
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("refusal");
    // Rows whose HEX reads whole expect code 0.
    QTest::addColumn<int>("hexResult");

    const QByteArray good = ":020000040800F2\n:02000000AABB99\n:00000001FF\n";
    QTest::newRow("written") << good << 17 << 2 << int(BootImageStatus::Ok) << 0;
    // No file is created for this row, so the reader cannot open it; an empty file gives a
    // different refusal in the window test.
    QTest::newRow("no file") << QByteArray() << 0 << 1 << int(BootImageStatus::HexError) << int(HexStatus::CannotOpen);
    QTest::newRow("blank line") << QByteArray("\n") << 0 << 1 << int(BootImageStatus::HexError) << int(HexStatus::LineTooShort);
    QTest::newRow("cut short") << good.left(good.indexOf(":0000")) << 0 << 1 << int(BootImageStatus::HexError)
                               << int(HexStatus::NoEndRecord);
    QTest::newRow("bad checksum") << QByteArray(good).replace("AABB99", "AABC99") << 0 << 1
                                  << int(BootImageStatus::HexError) << int(HexStatus::BadChecksum);
    QTest::newRow("only the application")
        << QByteArray(":020000040800F2\n:02400000AABB59\n:00000001FF\n") << 0 << 1
        << int(BootImageStatus::NoBootloader) << 0;
    // A record at offset 0x3FD0 puts bytes 01 00 where the brand is read.
    QTest::newRow("brand 1") << QByteArray(":020000040800F2\n:023FD0000100EE\n:00000001FF\n") << 0 << 1
                             << int(BootImageStatus::Brand) << 0;
    QTest::newRow("range past 9999") << good << 9999 << 2 << int(BootImageStatus::Range) << 0;
}

void TestBootImage::refusedBatchWritesNothing()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, refusal);
    QFETCH(int, hexResult);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("boot.hex"));
    if (!hex.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(hex);
    }
    // Output goes to a subfolder, so boot.hex is not among the listed files.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
    const QString out = dir.filePath(QStringLiteral("out"));
    const BootImageBatch batch = writeBootImages(path, QStringLiteral("24"), QStringLiteral("05"), first, count, out);
    QCOMPARE(int(batch.status), refusal);
    QCOMPARE(batch.hex.code(), hexResult);
    const QStringList written = QDir(out).entryList(QDir::Files);
    if (refusal == int(BootImageStatus::Ok)) {
        QCOMPARE(written, QStringList({QStringLiteral("Orvel_Bootloader_240500017.bin"),
                                       QStringLiteral("Orvel_Bootloader_240500018.bin")}));
    } else {
        QCOMPARE(batch.files.size(), 0);
        QCOMPARE(written, QStringList());
    }
}

void TestBootImage::stampKeepsTheRest()
{
    QByteArray image(BootImage::Size, char(0x11));
    // A ten-character serial fills 0x3FF0-0x3FF9, and the bytes on either side keep 0x11.
    stampSerial(image, QStringLiteral("2405010000"));
    QCOMPARE(image.mid(0x3FF0, 10), QByteArray("2405010000"));
    QCOMPARE(image.at(0x3FFA), char(0x11));
    QCOMPARE(image.at(0x3FEF), char(0x11));
    stampSerial(image, QStringLiteral("240500017"));
    QCOMPARE(image.mid(0x3FF0, 10), QByteArray("2405000170")); // tenth byte from before
}

void TestBootImage::lists()
{
    const QStringList years = productionYears();
    // Years run from 10 to 99, which gives 90 entries.
    QCOMPARE(years.size(), 90);
    QCOMPARE(years.first(), QStringLiteral("10"));
    QCOMPARE(years.last(), QStringLiteral("99"));
    const QStringList weeks = productionWeeks();
    QCOMPARE(weeks.size(), 53);
    QCOMPARE(weeks.first(), QStringLiteral("01"));
    QCOMPARE(weeks.at(4), QStringLiteral("05"));
    QCOMPARE(weeks.last(), QStringLiteral("53"));
}

void TestBootImage::preselection_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("week");
    QTest::newRow("2024-01-31") << QDate(2024, 1, 31) << QStringLiteral("24") << QStringLiteral("05");
    QTest::newRow("first ISO week") << QDate(2024, 1, 1) << QStringLiteral("24") << QStringLiteral("01");
    // The year comes from the calendar date and the week from ISO numbering. 30 December 2024
    // falls in week 1 yet keeps year 24, and 1 January 2021 falls in week 53 yet keeps year 21.
    QTest::newRow("late December in week 1") << QDate(2024, 12, 30) << QStringLiteral("24") << QStringLiteral("01");
    QTest::newRow("early January in week 53") << QDate(2021, 1, 1) << QStringLiteral("21") << QStringLiteral("53");
}

void TestBootImage::preselection()
{
    QFETCH(QDate, date);
    QFETCH(QString, year);
    QFETCH(QString, week);
    QCOMPARE(productionYears().at(productionYearIndex(date)), year);
    QCOMPARE(productionWeeks().at(productionWeekIndex(date)), week);
}

void TestBootImage::readsBootloaderAreaOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("boot.hex"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // AABB at 0x08000000, brand 01 00 at 0x08003FD0, then 1122 at 0x08010000, past the bootloader
    // area.
    f.write(":020000040800F2\n:02000000AABB99\n:023FD0000100EE\n:020000040801F1\n:020000001122CB\n:00000001FF\n");
    f.close();
    const BootImageSource source = readBootImage(path);
    QCOMPARE(source.hex.status, HexStatus::Ok);
    // Four bytes are counted; the two bytes at 0x08010000 are not.
    QCOMPARE(source.hex.storedBytes, qint64(4));
    // Brand 1 is refused, yet the image and the brand are still filled in.
    QCOMPARE(source.status, BootImageStatus::Brand);
    QCOMPARE(source.brand, quint16(1));
    const QByteArray image = source.image;
    QCOMPARE(image.size(), BootImage::Size);
    QCOMPARE(image.left(3), QByteArray::fromHex("AABB00"));
    QCOMPARE(bootImageBrand(image), quint16(1));
    // Only AA, BB and the brand's 01 are non-zero; everything else is zero fill.
    QCOMPARE(image.count(char(0)), BootImage::Size - 3);
}

QTEST_GUILESS_MAIN(TestBootImage)
#include "tst_bootbin_image.moc"
