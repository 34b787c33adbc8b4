// The configuration set: record layout to the byte, defaults, byte images, current index.
#include <QTest>

#include "config/cfgset.h"

namespace {

quint16 le16(const QByteArray &b, int offset)
{
    return quint16(quint8(b[offset]) | (quint8(b[offset + 1]) << 8));
}

} // namespace

class TestCfgSet : public QObject
{
    Q_OBJECT

private slots:
    void init() { CfgSet::fillDefaults(); CfgSet::setCurrent(0); }

    void recordLayoutToTheByte();
    void setFieldTruncatesToWidth_data();
    void setFieldTruncatesToWidth();
    void defaults();
    void defaultsKeepReservedByte();
    void imagesRoundTripAndRefuseWrongSizes();
    void currentIndexOnlyInRange();
    void binToHertz_data();
    void binToHertz();
    void deviceAddresses();
};

void TestCfgSet::recordLayoutToTheByte()
{
    QCOMPARE(int(sizeof(CfgRecord)), 1152);
    QCOMPARE(int(sizeof(StreamRecord)), 16);
    QCOMPARE(CfgSet::kSetSize, 18432);

    CfgRecord &r = CfgSet::record(3);
    r.patch[0] = 0x0102;
    r.patch[511] = 0xA1B2;
    StreamRecord &s = r.streams[7];
    s.avg = 0x1101;
    s.mul = 0x2202;
    s.f_left = 0x3303;
    s.f_right = 0x4404;
    s.thr = 0x5505;
    s.integration = 0x6606;
    s.min = 0x77;
    s.max = 0x88;
    s.characteristic = 0x99;
    s.reserved = 0xAA;

    const QByteArray b = CfgSet::recordImage(3);
    QCOMPARE(b.size(), 1152);
    QCOMPARE(le16(b, 0), quint16(0x0102));
    QCOMPARE(quint8(b[0]), quint8(0x02)); // little-endian
    QCOMPARE(le16(b, 1022), quint16(0xA1B2));
    const int base = 1024 + 7 * 16;
    QCOMPARE(le16(b, base + 0), quint16(0x1101));
    QCOMPARE(le16(b, base + 2), quint16(0x2202));
    QCOMPARE(le16(b, base + 4), quint16(0x3303));
    QCOMPARE(le16(b, base + 6), quint16(0x4404));
    QCOMPARE(le16(b, base + 8), quint16(0x5505));
    QCOMPARE(le16(b, base + 10), quint16(0x6606));
    QCOMPARE(quint8(b[base + 12]), quint8(0x77));
    QCOMPARE(quint8(b[base + 13]), quint8(0x88));
    QCOMPARE(quint8(b[base + 14]), quint8(0x99));
    QCOMPARE(quint8(b[base + 15]), quint8(0xAA));
    // Record 3 sits at its place in the whole-set image.
    QCOMPARE(CfgSet::image().mid(3 * 1152, 1152), b);
}

void TestCfgSet::setFieldTruncatesToWidth_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<quint32>("given");
    QTest::addColumn<quint32>("stored");
    QTest::newRow("mode 5 kept") << int(StreamRecord::Mode) << 5u << 5u;
    QTest::newRow("mode 65537") << int(StreamRecord::Mode) << 65537u << 1u;
    QTest::newRow("integration 1024") << int(StreamRecord::Integration) << 1024u << 1024u;
    QTest::newRow("min 300") << int(StreamRecord::MinDmx) << 300u << 44u;
    QTest::newRow("max 256") << int(StreamRecord::MaxDmx) << 256u << 0u;
    QTest::newRow("characteristic 263") << int(StreamRecord::Characteristic) << 263u << 7u;
}

void TestCfgSet::setFieldTruncatesToWidth()
{
    QFETCH(int, field);
    QFETCH(quint32, given);
    QFETCH(quint32, stored);
    StreamRecord &s = CfgSet::record(0).streams[2];
    const quint8 reserved = s.reserved;
    QCOMPARE(s.setField(field, given), stored);
    QCOMPARE(s.field(field), stored);
    QCOMPARE(s.reserved, reserved);
}

void TestCfgSet::defaults()
{
    static const quint32 hertz[9] = {15, 500, 984, 1468, 1953, 2437, 2921, 3406, 3890};
    for (int n = 0; n < CfgSet::kRecords; ++n) {
        const CfgRecord &r = CfgSet::record(n);
        for (int k = 0; k < 512; ++k)
            QCOMPARE(quint16(r.patch[k]), quint16(k + 8));
        for (int i = 0; i < 8; ++i) {
            const StreamRecord &s = r.streams[i];
            QCOMPARE(quint16(s.avg), quint16(0));
            QCOMPARE(quint16(s.mul), quint16(20));
            QCOMPARE(CfgSet::binToHertz(s.f_left), hertz[i]);
            QCOMPARE(CfgSet::binToHertz(s.f_right), hertz[i + 1]);
            QCOMPARE(quint16(s.thr), quint16((8 - i) * (8 - i)));
            QCOMPARE(quint16(s.integration), quint16(0));
            QCOMPARE(s.min, quint8(0));
            QCOMPARE(s.max, quint8(255));
            QCOMPARE(s.characteristic, quint8(0));
        }
    }
    QCOMPARE(quint16(CfgSet::record(15).patch[511]), quint16(519));
}

void TestCfgSet::defaultsKeepReservedByte()
{
    CfgSet::record(9).streams[4].reserved = 0x5A;
    CfgSet::fillDefaults();
    QCOMPARE(CfgSet::record(9).streams[4].reserved, quint8(0x5A));
}

void TestCfgSet::imagesRoundTripAndRefuseWrongSizes()
{
    QByteArray rec(1152, '\0');
    for (int i = 0; i < rec.size(); ++i)
        rec[i] = char(i * 7);
    QVERIFY(CfgSet::setRecordImage(15, rec));
    QCOMPARE(CfgSet::recordImage(15), rec);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(CfgSet::recordData(15)), 1152), rec);
    QCOMPARE(CfgSet::image().mid(15 * 1152), rec);

    const QByteArray before = CfgSet::image();
    QVERIFY(!CfgSet::setRecordImage(2, rec.left(1151)));
    QVERIFY(!CfgSet::setRecordImage(16, rec));
    QVERIFY(!CfgSet::setRecordImage(-1, rec));
    QVERIFY(!CfgSet::setImage(before + 'x'));
    QCOMPARE(CfgSet::image(), before);

    QByteArray whole = before;
    whole[0] = char(0x33);
    whole[18431] = char(0x44);
    QVERIFY(CfgSet::setImage(whole));
    QCOMPARE(CfgSet::image(), whole);
    QCOMPARE(quint16(CfgSet::record(0).patch[0]) & 0xFF, 0x33);
    QCOMPARE(CfgSet::record(15).streams[7].reserved, quint8(0x44));
}

void TestCfgSet::currentIndexOnlyInRange()
{
    QVERIFY(CfgSet::setCurrent(15));
    QCOMPARE(CfgSet::current(), 15);
    QCOMPARE(&CfgSet::currentRecord(), &CfgSet::record(15));
    QVERIFY(!CfgSet::setCurrent(16));
    QVERIFY(!CfgSet::setCurrent(-1));
    QCOMPARE(CfgSet::current(), 15);
}

void TestCfgSet::binToHertz_data()
{
    QTest::addColumn<quint32>("bin");
    QTest::addColumn<quint32>("hertz");
    QTest::newRow("0") << 0u << 0u;
    QTest::newRow("1") << 1u << 15u;
    QTest::newRow("93") << 93u << 1453u;
    QTest::newRow("218") << 218u << 3406u;
    QTest::newRow("511") << 511u << 7984u;
    QTest::newRow("65535") << 65535u << 1023984u;
}

void TestCfgSet::binToHertz()
{
    QFETCH(quint32, bin);
    QFETCH(quint32, hertz);
    QCOMPARE(CfgSet::binToHertz(bin), hertz);
}

void TestCfgSet::deviceAddresses()
{
    QCOMPARE(CfgSet::deviceAddress(0), 0x1B000u);
    QCOMPARE(CfgSet::deviceAddress(15), 0x1B000u + 15u * 1152u);
    QCOMPARE(CfgSet::deviceAddress(15) + 1152u, 0x1F800u); // the store ends at 0x1F7FF
}

QTEST_GUILESS_MAIN(TestCfgSet)
#include "tst_cfgset.moc"
