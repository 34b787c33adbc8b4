// The configuration set and its document: record layout to the byte, defaults, byte images,
// current index, and a change announced for each record, field and timer.
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "config/cfgcheck.h"
#include "config/cfgdocument.h"
#include "config/cfgset.h"

#include <cstring>
#include <functional>

namespace {

// Reads two bytes at offset as one little-endian 16-bit value, low byte first: bytes 0x02 then
// 0x01 give 0x0102; the caller keeps offset + 1 inside b.
quint16 le16(const QByteArray &b, int offset)
{
    return quint16(quint8(b[offset]) | (quint8(b[offset + 1]) << 8));
}

} // namespace

class TestCfgSet : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init before every test function, so each test starts from a new document with
    // default records, index 0 and fresh origins, and no edit carries over into the next test.
    void init() { doc = std::make_unique<CfgDocument>(); }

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
    void valuesOutsideTheEditors_data();
    void valuesOutsideTheEditors();
    void documentAnnouncesEachChange();
    void documentsAreApart();

private:
    std::unique_ptr<CfgDocument> doc;
};

void TestCfgSet::recordLayoutToTheByte()
{
    // 1152 bytes is 512 patch words (1024 bytes) plus 8 streams of 16 bytes (128); the set is 16
    // such records, 16 × 1152 = 18432.
    QCOMPARE(int(sizeof(CfgRecord)), 1152);
    QCOMPARE(int(sizeof(StreamRecord)), 16);
    QCOMPARE(CfgSet::kSetSize, 18432);

    // A copy is edited and then written back as raw bytes, so what is checked is the byte layout
    // and not the field accessors.
    CfgRecord r = doc->record(3);
    r.patch[0] = 0x0102;
    r.patch[511] = 0xA1B2;
    StreamRecord &s = r.streams[7];
    // Each value has a high byte that differs from its low byte, so a swapped byte order or a
    // field at the wrong offset shows up as a wrong number.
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

    // Reading the struct as bytes relies on CfgRecord having no padding, which the sizeof checks
    // above pin down.
    QVERIFY(doc->setRecordImage(3, QByteArray(reinterpret_cast<const char *>(&r), CfgRecord::kSize)));
    const QByteArray b = doc->recordImage(3);
    QCOMPARE(b.size(), 1152);
    QCOMPARE(le16(b, 0), quint16(0x0102));
    QCOMPARE(quint8(b[0]), quint8(0x02)); // little-endian
    // Patch word 511 sits at 511 × 2 = 1022, the last two bytes before the streams.
    QCOMPARE(le16(b, 1022), quint16(0xA1B2));
    // Streams start after the 1024 patch bytes, so stream 7 starts at 1024 + 112 = 1136; inside a
    // stream the six 16-bit fields take offsets 0 to 10 and the four single bytes take 12 to 15.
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
    QCOMPARE(doc->image().mid(3 * 1152, 1152), b);
}

// A value wider than its field keeps only its low bits: 65537 = 0x10001 gives 1 in the 16-bit
// mode, 300 = 0x12C gives 0x2C = 44 in the 8-bit minimum, 256 gives 0, and 263 = 0x107 gives 7.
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
    // This works on a copy of the stream, not on the document; setField returns what it stored,
    // and the unchanged reserved byte shows that a narrow write does not spill into its neighbour.
    StreamRecord s = doc->record(0).streams[2];
    const quint8 reserved = s.reserved;
    QCOMPARE(s.setField(field, given), stored);
    QCOMPARE(s.field(field), stored);
    QCOMPARE(s.reserved, reserved);
}

void TestCfgSet::defaults()
{
    // Stream i spans hertz[i] to hertz[i + 1], so neighbouring streams share an edge; by default
    // patch word k holds k + 8, and the threshold is (8 − i)², which is 64 for stream 0 and 1 for
    // stream 7.
    static const quint32 hertz[9] = {15, 500, 984, 1468, 1953, 2437, 2921, 3406, 3890};
    for (int n = 0; n < CfgSet::kRecords; ++n) {
        const CfgRecord &r = doc->record(n);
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
    // The last word of the last record holds 511 + 8 = 519, the far corner of the set.
    QCOMPARE(quint16(doc->record(15).patch[511]), quint16(519));
}

void TestCfgSet::defaultsKeepReservedByte()
{
    QByteArray rec = doc->recordImage(9);
    // This is the reserved byte of stream 4 at 1024 + 64 + 15; the 0x7F goes into the low byte of
    // that stream's multiplier at offset 2.
    rec[1024 + 4 * 16 + 15] = char(0x5A);
    rec[1024 + 4 * 16 + 2] = char(0x7F); // the multiplier goes back to 20
    QVERIFY(doc->setRecordImage(9, rec));
    doc->startFromDefaults();
    QCOMPARE(doc->record(9).streams[4].reserved, quint8(0x5A));
    QCOMPARE(quint16(doc->record(9).streams[4].mul), quint16(20));
    // The record is filled with 0x5A so that fillDefaults is seen to leave the reserved byte as it
    // finds it, even in a record it did not read from a document.
    CfgRecord r;
    std::memset(&r, 0x5A, sizeof r);
    CfgSet::fillDefaults(r);
    QCOMPARE(r.streams[7].reserved, quint8(0x5A));
}

void TestCfgSet::imagesRoundTripAndRefuseWrongSizes()
{
    QByteArray rec(1152, '\0');
    for (int i = 0; i < rec.size(); ++i)
        rec[i] = char(i * 7);
    QVERIFY(doc->setRecordImage(15, rec));
    QCOMPARE(doc->recordImage(15), rec);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(doc->recordData(15)), 1152), rec);
    // Record 15 is the last one, so the tail from 15 × 1152 = 17280 to the end is exactly this
    // record.
    QCOMPARE(doc->image().mid(15 * 1152), rec);

    const QByteArray before = doc->image();
    // A record one byte short, the indexes 16 and −1, and a whole image one byte long (18433) are
    // all refused, and the image is left as it was.
    QVERIFY(!doc->setRecordImage(2, rec.left(1151)));
    QVERIFY(!doc->setRecordImage(16, rec));
    QVERIFY(!doc->setRecordImage(-1, rec));
    QVERIFY(!doc->setImage(before + 'x'));
    QCOMPARE(doc->image(), before);

    QByteArray whole = before;
    whole[0] = char(0x33);
    // Byte 0 is the low byte of record 0's patch word 0; byte 18431 = 17280 + 1024 + 112 + 15 is
    // the reserved byte of record 15, stream 7.
    whole[18431] = char(0x44);
    QVERIFY(doc->setImage(whole));
    QCOMPARE(doc->image(), whole);
    QCOMPARE(quint16(doc->record(0).patch[0]) & 0xFF, 0x33);
    QCOMPARE(doc->record(15).streams[7].reserved, quint8(0x44));
}

void TestCfgSet::currentIndexOnlyInRange()
{
    QVERIFY(doc->setCurrent(15));
    QCOMPARE(doc->current(), 15);
    // Comparing addresses shows that currentRecord refers to the stored record itself, not to a
    // copy.
    QCOMPARE(&doc->currentRecord(), &doc->record(15));
    QVERIFY(!doc->setCurrent(16));
    QVERIFY(!doc->setCurrent(-1));
    QCOMPARE(doc->current(), 15);
}

void TestCfgSet::binToHertz_data()
{
    QTest::addColumn<quint32>("bin");
    QTest::addColumn<quint32>("hertz");
    QTest::newRow("0") << 0u << 0u;
    QTest::newRow("1") << 1u << 15u;
    // Every row equals bin × 15.625 rounded down: 93 gives 1453.125, stored as 1453; 65535 gives
    // 1023984, which still fits in 32 bits.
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
    // Record n lies at 0x1B000 + n × 1152; the 16 records take 18432 = 0x4800 bytes, so the store
    // ends just below 0x1F800.
    QCOMPARE(CfgSet::deviceAddress(0), 0x1B000u);
    QCOMPARE(CfgSet::deviceAddress(15), 0x1B000u + 15u * 1152u);
    QCOMPARE(CfgSet::deviceAddress(15) + 1152u, 0x1F800u); // the store ends at 0x1F7FF
}

using RecordEdit = std::function<void(CfgRecord &)>;
// Registering the std::function type lets QVariant carry it, so a lambda can serve as a QTest data
// column.
Q_DECLARE_METATYPE(RecordEdit)

void TestCfgSet::valuesOutsideTheEditors_data()
{
    QTest::addColumn<RecordEdit>("edit");
    QTest::addColumn<QStringList>("lines");
    // Record index 4 and stream index 1 appear in the messages as configuration 5 and stream 2.
    const QString s2 = QStringLiteral("Configuration 5, stream 2: ");
    const auto row = [](const char *name, RecordEdit edit, QStringList lines) {
        QTest::newRow(name) << edit << lines;
    };
    row("defaults", [](CfgRecord &) {}, {});
    // The largest values each editor offers, and both edges on one bin (the right-edge
    // list starts at the left edge).
    row("editor limits", [](CfgRecord &r) {
        r.streams[1].avg = 1;
        // A multiplier of 999 is shown as 99.9, and 1000 as 100.0, so the multiplier is read in
        // tenths.
        r.streams[1].mul = 999;
        r.streams[1].f_left = 511;
        r.streams[1].f_right = 511;
        r.streams[1].thr = 128;
        r.streams[1].integration = 1024;
        r.streams[1].characteristic = 7;
        r.patch[511] = 519;
    }, {});
    row("mode", [](CfgRecord &r) { r.streams[1].avg = 9; }, {s2 + "mode 9 is not a known mode"});
    row("multiplier", [](CfgRecord &r) { r.streams[1].mul = 1000; }, {s2 + "multiplier 100.0 is above 99.9"});
    row("left edge 0", [](CfgRecord &r) { r.streams[1].f_left = 0; }, {s2 + "band edge at bin 0 is below bin 1"});
    row("right edge beyond the spectrum", [](CfgRecord &r) { r.streams[1].f_right = 600; },
        {s2 + "band edge at bin 600 is above bin 511"});
    // The default right edge of stream 2 is bin 63 (984 Hz), so a left edge at 70 crosses it.
    row("edges crossed", [](CfgRecord &r) { r.streams[1].f_left = 70; },
        {s2 + "left band edge at bin 70 lies above the right one at bin 63"});
    row("threshold", [](CfgRecord &r) { r.streams[1].thr = 129; }, {s2 + "threshold 129 is above 128"});
    row("integration", [](CfgRecord &r) { r.streams[1].integration = 1025; }, {s2 + "integration 1025 is above 1024"});
    row("characteristic", [](CfgRecord &r) { r.streams[1].characteristic = 8; },
        {s2 + "characteristic 8 is not a known curve"});
    // Neighbouring channels with the same value share a line; a different value or a
    // gap starts a new one.
    row("patch sources", [](CfgRecord &r) {
        // Channels 1–2 share one value and one line; channel 3 has another value; channel 4 keeps
        // its default and so breaks the run before channel 5.
        r.patch[0] = 520;
        r.patch[1] = 520;
        r.patch[2] = 521;
        r.patch[4] = 520;
    }, {"Configuration 5, DMX 1-2: source 520 is neither a stream nor a DMX input",
        "Configuration 5, DMX 3: source 521 is neither a stream nor a DMX input",
        "Configuration 5, DMX 5: source 520 is neither a stream nor a DMX input"});
    // The edits are made patch first, but the report lists streams in stream order and then the
    // patch.
    row("streams before the patch, in order", [](CfgRecord &r) {
        r.patch[9] = 700;
        r.streams[7].avg = 2;
        r.streams[1].thr = 300;
    }, {s2 + "threshold 300 is above 128", "Configuration 5, stream 8: mode 2 is not a known mode",
        "Configuration 5, DMX 10: source 700 is neither a stream nor a DMX input"});
    // A run that reaches channel 512 still gets its line, as 511-512.
    row("a run that reaches the last channel", [](CfgRecord &r) {
        r.patch[0] = 600;
        r.patch[510] = 600;
        r.patch[511] = 600;
    }, {"Configuration 5, DMX 1: source 600 is neither a stream nor a DMX input",
        "Configuration 5, DMX 511-512: source 600 is neither a stream nor a DMX input"});
}

// Values no editor produces are named, one line each, configurations, streams and
// channels counted from 1; the record itself is only read.
void TestCfgSet::valuesOutsideTheEditors()
{
    QFETCH(RecordEdit, edit);
    QFETCH(QStringList, lines);
    CfgRecord r;
    // The record is zeroed first because fillDefaults leaves the reserved bytes untouched, and
    // zeroing makes them definite.
    std::memset(&r, 0, sizeof r);
    CfgSet::fillDefaults(r);
    edit(r);
    QStringList found;
    for (const CfgCheck::Problem &p : CfgCheck::recordProblems(r, 4))
        found << CfgCheck::describe(p);
    QCOMPARE(found, lines);

    // The same through a set image: only the records asked for are looked at.
    QByteArray set = doc->image();
    // The edited record goes into slot 4 of an otherwise default set, so a check of the whole set
    // finds exactly the expected lines, and ranges that leave out slot 4 find none.
    set.replace(4 * CfgRecord::kSize, CfgRecord::kSize, QByteArray(reinterpret_cast<const char *>(&r), CfgRecord::kSize));
    QCOMPARE(CfgCheck::setProblems(set).size(), lines.size());
    QCOMPARE(CfgCheck::setProblems(set, 0, 4).size(), 0);
    QCOMPARE(CfgCheck::setProblems(set, 5, 11).size(), 0);
}

// Each change says what changed, once, and only when something did.
void TestCfgSet::documentAnnouncesEachChange()
{
    QSignalSpy fields(doc.get(), &CfgDocument::fieldChanged);
    QSignalSpy patches(doc.get(), &CfgDocument::patchChanged);
    QSignalSpy records(doc.get(), &CfgDocument::recordChanged);
    QSignalSpy current(doc.get(), &CfgDocument::currentChanged);
    QSignalSpy timers(doc.get(), &CfgDocument::timerChanged);

    // The stored value is 44, and the signal carries record, stream and field.
    QCOMPARE(doc->setField(4, 2, StreamRecord::MinDmx, 300), 44u); // truncated as the field is
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields.at(0), QVariantList({4, 2, int(StreamRecord::MinDmx)}));
    QCOMPARE(doc->setField(4, 2, StreamRecord::MinDmx, 44), 44u); // the same value: nothing
    QCOMPARE(doc->setField(4, 8, StreamRecord::MinDmx, 1), 0u);   // no such stream
    QCOMPARE(doc->setField(16, 0, StreamRecord::MinDmx, 1), 0u);  // no such record
    QCOMPARE(fields.size(), 1);

    // Channel 511 is the last one and is accepted; 512 is refused and sends no signal.
    QVERIFY(doc->setPatch(7, 511, 3));
    QVERIFY(!doc->setPatch(7, 512, 3));
    QCOMPARE(patches.size(), 1);
    QCOMPARE(patches.at(0), QVariantList({7, 511}));
    QCOMPARE(quint16(doc->record(7).patch[511]), quint16(3));

    // Records 2 and 3 both hold the defaults, so the bytes do not change, yet loading a record
    // image still announces that record once; loading a whole image announces all 16.
    QVERIFY(doc->setRecordImage(2, doc->recordImage(3)));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).at(0).toInt(), 2);
    QVERIFY(doc->setImage(doc->image()));
    QCOMPARE(records.size(), 1 + CfgSet::kRecords);

    QVERIFY(doc->setCurrent(5));
    // A second setCurrent to the same index still returns true but sends no further signal.
    QVERIFY(doc->setCurrent(5));
    QCOMPARE(current.size(), 1);

    QVERIFY(doc->setTimer(CfgOrigins::StreamOnTime, 2.5));
    // Setting a timer to the value it already has returns false and sends nothing; timer changes
    // never raise fieldChanged.
    QVERIFY(!doc->setTimer(CfgOrigins::StreamOnTime, 2.5));
    QCOMPARE(timers.size(), 1);
    QCOMPARE(doc->timer(CfgOrigins::StreamOnTime), 2.5);
    QCOMPARE(fields.size(), 1);
}

// Two documents share nothing: records, current configuration, origins and timers.
void TestCfgSet::documentsAreApart()
{
    CfgDocument other;
    doc->setField(0, 0, StreamRecord::Threshold, 99);
    doc->setCurrent(9);
    doc->origins().readFromOrvel(0);
    doc->setTimer(CfgOrigins::DeviceOnTime, 4.0);
    // 64 is the default threshold of stream 0, (8 − 0)², untouched by the 99 written to the other
    // document.
    QCOMPARE(quint16(other.record(0).streams[0].thr), quint16(64));
    QCOMPARE(other.current(), 0);
    QCOMPARE(other.origins().origin(0).source, CfgOrigins::Source::Defaults);
    QCOMPARE(other.timer(CfgOrigins::DeviceOnTime), 0.0);
    QCOMPARE(other.image(), CfgSet::defaultImage());
}

// The main function runs the tests without a GUI application; the moc include supplies the code
// for the Q_OBJECT class in this file.
QTEST_GUILESS_MAIN(TestCfgSet)
#include "tst_cfgset.moc"
