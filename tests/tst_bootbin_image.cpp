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
    QTest::newRow("10000") << 10000 << QStringLiteral("2405010000");
}

void TestBootImage::serials()
{
    QFETCH(int, number);
    QFETCH(QString, serial);
    QCOMPARE(serialNumber(QStringLiteral("24050"), number), serial);
    QCOMPARE(bootImageFileName(serial), QStringLiteral("Orvel_Bootloader_") + serial + QStringLiteral(".bin"));
}

void TestBootImage::stampKeepsTheRest()
{
    QByteArray image(BootImage::Size, char(0x11));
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
    f.write(":020000040800F2\n:02000000AABB99\n:023FD0000100EE\n:020000040801F1\n:0200000011220000\n:00000001FF\n");
    f.close();
    int result = 99;
    const QByteArray image = readBootImage(path, &result);
    QCOMPARE(result, 0);
    QCOMPARE(image.size(), BootImage::Size);
    QCOMPARE(image.left(3), QByteArray::fromHex("AABB00"));
    QCOMPARE(bootImageBrand(image), quint16(1));
    QCOMPARE(image.count(char(0)), BootImage::Size - 3);
}

QTEST_GUILESS_MAIN(TestBootImage)
#include "tst_bootbin_image.moc"
