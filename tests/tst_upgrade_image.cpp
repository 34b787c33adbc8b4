/*
 * Tests the upgrade-image functions directly, without a window. HEX files written with HexWriter
 * are read section by section into a zeroed image from newUpgradeImage, stamped with checksums,
 * and turned into .upg bytes: a 66-byte header followed by the scrambled image. The reading side
 * is tested against those same bytes, with checkUpgradeImage on the scrambled image,
 * readUpgradeFile on a buffer, and orvelFileKind on content and names. sampleImage gives one
 * fixed, fully stamped image that several tests rebuild and compare, and hexFile gives each
 * written file a new name.
 */
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "device/wordscrambler.h"
#include "helpers/filesizelimit.h"
#include "helpers/hexwriter.h"
#include "service/filekind.h"
#include "service/upgradefile.h"
#include "service/upgradeimage.h"

using namespace UpgradeImage;

// The upgrade image and the .upg file as plain functions: passes, checksums, layout.
class TestUpgradeImage : public QObject
{
    Q_OBJECT

private slots:
    // The temporary directory holds every HEX and .upg file these tests write and is removed along
    // with the test object.
    void initTestCase() { QVERIFY(dir.isValid()); }
    void applicationOnly();
    void checksumExample();
    void checksumReplacesLastWord();
    void bothSectionsFromOneFile();
    void fileLayout();
    void imageUnscramblesBack();
    void damagedImagesAreRecognised_data();
    void damagedImagesAreRecognised();
    void upgradeFileIsRead_data();
    void upgradeFileIsRead();
    void failedWriteKeepsEarlierFile();
    void fileKindByContent_data();
    void fileKindByContent();

private:
    // Gives each writer a new numbered name, so a test never rereads an earlier test's file; a
    // failed save aborts the run, since no later check would mean anything.
    QString hexFile(HexWriter &w)
    {
        const QString path = dir.filePath(QStringLiteral("%1.hex").arg(++serial));
        if (!w.save(path))
            qFatal("cannot write HEX file");
        return path;
    }
    // Reads a 32-bit little-endian word, the order checksums are stored in; for example, bytes 11
    // 22 33 44 give 0x44332211.
    static quint32 word(const QByteArray &b, int offset)
    {
        const auto *p = reinterpret_cast<const uchar *>(b.constData() + offset);
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
    // An image with both sections filled and checksums stamped.
    QByteArray sampleImage()
    {
        // The content is deterministic, so upgradeFileIsRead can rebuild it to compare with what
        // readUpgradeFile returns; char(i * 7) keeps only the low byte.
        QByteArray image = newUpgradeImage();
        for (int i = AppOffset; i < AppOffset + 4096; ++i)
            image[i] = char(i * 7);
        for (int i = ExtOffset; i < ExtOffset + 3000; ++i)
            image[i] = char(i * 13);
        // Without stamping, the checksum words would stay zero and not match the filled sections.
        stampChecksums(image);
        return image;
    }

    QTemporaryDir dir;
    int serial = 0;
};

void TestUpgradeImage::applicationOnly()
{
    HexWriter w;
    w.data(0x08004000, QByteArray("\x11\x22\x33\x44\x55", 5));
    const QString path = hexFile(w);
    QByteArray image = newUpgradeImage();
    // The same HEX file is read once per section. A file with no external data still reads Ok and
    // leaves that section zero.
    QCOMPARE(readApplicationSection(path, image).status, HexStatus::Ok);
    QCOMPARE(readExternalSection(path, image).status, HexStatus::Ok);
    stampChecksums(image);
    QCOMPARE(image.mid(AppOffset, 5), QByteArray("\x11\x22\x33\x44\x55", 5));
    // Five bytes make one full word, 0x44332211, and a last word 0x00000055 padded with zeros; the
    // checksum is their sum.
    QCOMPARE(word(image, AppChecksumOffset), 0x44332211u + 0x55u);
    QCOMPARE(image.mid(ExtOffset), QByteArray(Size - ExtOffset, '\0'));
    // The file always holds 66 header bytes plus the whole image, even when most of the image is
    // zero.
    QCOMPARE(upgradeFileBytes(image).size(), 393282);
}

void TestUpgradeImage::checksumExample()
{
    HexWriter w;
    w.data(0x08004000, QByteArray::fromHex("0100000002000000"));
    QByteArray image = newUpgradeImage();
    QCOMPARE(readApplicationSection(hexFile(w), image).status, HexStatus::Ok);
    stampChecksums(image);
    QCOMPARE(image.mid(AppChecksumOffset, 4), QByteArray::fromHex("03000000"));
    // With no external data, the external checksum is stamped as zero.
    QCOMPARE(image.mid(ExtChecksumOffset, 4), QByteArray(4, '\0'));
}

void TestUpgradeImage::checksumReplacesLastWord()
{
    HexWriter w;
    // The data ends on the last application word: word 0x10 lies just before it, and EEEEEEEE sits
    // in the checksum slot. That slot is read in as is (checked below) and left out of the sum.
    w.data(0x0803FFF0, QByteArray::fromHex("000000000000000010000000EEEEEEEE"));
    // The same pattern at the end of the external section: the sum is 5, and the DDDDDDDD in its
    // slot gets replaced.
    w.data(0x0805AFF8, QByteArray::fromHex("05000000DDDDDDDD"));
    const QString path = hexFile(w);
    QByteArray image = newUpgradeImage();
    QCOMPARE(readApplicationSection(path, image).status, HexStatus::Ok);
    QCOMPARE(readExternalSection(path, image).status, HexStatus::Ok);
    QCOMPARE(image.mid(AppChecksumOffset, 4), QByteArray::fromHex("EEEEEEEE"));
    stampChecksums(image);
    QCOMPARE(image.mid(AppChecksumOffset, 4), QByteArray::fromHex("10000000"));
    QCOMPARE(image.mid(ExtChecksumOffset, 4), QByteArray::fromHex("05000000"));
}

void TestUpgradeImage::bothSectionsFromOneFile()
{
    HexWriter w;
    w.data(0x08000000, QByteArray(16, 'B'));          // bootloader area: ignored
    w.data(0x08004000, QByteArray(32, 'A'));
    w.data(0x0803FFD0, QByteArray::fromHex("0000"));  // brand 0
    w.data(0x08040000, QByteArray(20, 'E'));
    w.data(0x0805B000, QByteArray(16, 'C'));          // configuration store: ignored
    const QString path = hexFile(w);
    QByteArray image = newUpgradeImage();
    QCOMPARE(readApplicationSection(path, image).status, HexStatus::Ok);
    QCOMPARE(readExternalSection(path, image).status, HexStatus::Ok);
    // The brand word at 0x0803FFD0 is read as part of the application section; brand 0 reads back
    // as 0 here.
    QCOMPARE(upgradeImageBrand(image), quint16(0));
    // Image bytes before AppOffset stay zero even though the HEX file gave bootloader data.
    QCOMPARE(image.left(AppOffset), QByteArray(AppOffset, '\0'));
    QCOMPARE(image.mid(AppOffset, 33), QByteArray(32, 'A') + '\0');
    QCOMPARE(image.mid(ExtOffset, 21), QByteArray(20, 'E') + '\0');
    // Past the external section the image stays zero, so the record at 0x0805B000 never reaches
    // it.
    QCOMPARE(image.mid(ExtOffset + ExtLength), QByteArray(Size - ExtOffset - ExtLength, '\0'));
}

void TestUpgradeImage::fileLayout()
{
    const QByteArray file = upgradeFileBytes(sampleImage());
    QCOMPARE(file.size(), FileSize);
    // Big-endian 50 is the byte length of the header text that follows: 25 characters, each stored
    // as a zero byte and then the character.
    QCOMPARE(file.left(4), QByteArray::fromHex("00000032"));
    QByteArray header;
    for (char c : QByteArray("Orvel Upgrade File Header"))
        header += QByteArray(1, '\0') + c;
    QCOMPARE(file.mid(4, 50), header);
    // A second length-prefixed field of 4 bytes fills 58..61; upgradeFileIsRead flips its last
    // byte to get WrongVersion.
    QCOMPARE(file.mid(54, 4), QByteArray::fromHex("00000004"));
    QCOMPARE(file.mid(58, 4), QByteArray::fromHex("00300033"));
    // Big-endian image length 0x60000; with the 66 header bytes this makes FileSize, 393282.
    QCOMPARE(file.mid(62, 4), QByteArray::fromHex("00060000"));
}

void TestUpgradeImage::imageUnscramblesBack()
{
    const QByteArray image = sampleImage();
    // The scrambled image starts at offset 66, right after the header texts and the length field.
    QByteArray payload = upgradeFileBytes(image).mid(66);
    QVERIFY(payload != image);
    DecodeWords(payload.data(), int(payload.size()));
    QCOMPARE(payload, image);
    // Every page decodes by itself, as the upgrader relies on.
    QByteArray page = upgradeFileBytes(image).mid(66 + AppOffset + 2048, 2048);
    DecodeWords(page.data(), 2048);
    QCOMPARE(page, image.mid(AppOffset + 2048, 2048));
}

void TestUpgradeImage::damagedImagesAreRecognised_data()
{
    QTest::addColumn<int>("flipAt");     // image offset to change, -1 none
    QTest::addColumn<int>("truncateTo"); // scrambled image length, -1 whole
    QTest::addColumn<int>("fault");
    QTest::newRow("good") << -1 << -1 << int(UpgradeImageFault::Ok);
    QTest::newRow("empty") << -1 << 0 << int(UpgradeImageFault::WrongSize);
    QTest::newRow("truncated") << -1 << Size - 4 << int(UpgradeImageFault::WrongSize);
    QTest::newRow("application byte") << AppOffset + 100 << -1 << int(UpgradeImageFault::ApplicationChecksum);
    QTest::newRow("application checksum") << AppChecksumOffset << -1 << int(UpgradeImageFault::ApplicationChecksum);
    QTest::newRow("external byte") << ExtOffset + ExtLength - 5 << -1 << int(UpgradeImageFault::ExternalChecksum);
}

void TestUpgradeImage::damagedImagesAreRecognised()
{
    QFETCH(int, flipAt);
    QFETCH(int, truncateTo);
    QFETCH(int, fault);
    QByteArray scrambled = upgradeFileBytes(sampleImage()).mid(66);
    // Flipping bit 0x40 of a scrambled byte changes the decoded word, so that section's checksum
    // no longer matches; flipping the checksum slot itself gives the same fault.
    if (flipAt >= 0)
        scrambled[flipAt] = char(scrambled.at(flipAt) ^ 0x40);
    if (truncateTo >= 0)
        scrambled.truncate(truncateTo);
    // checkUpgradeImage takes the scrambled image. The empty and truncated rows report WrongSize
    // rather than a checksum fault.
    QCOMPARE(int(checkUpgradeImage(scrambled).status), fault);
}

void TestUpgradeImage::upgradeFileIsRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("fault");
    QTest::addColumn<qint64>("imageBytes");
    const QByteArray good = upgradeFileBytes(sampleImage());
    auto flipped = [&good](int at) {
        QByteArray b = good;
        b[at] = char(b.at(at) ^ 0x01);
        return b;
    };
    // Keeps the first 62 bytes (the header texts), writes a new big-endian length at 62..65, and
    // appends keep bytes of the real image, so the length and the data can disagree.
    auto withLength = [&good](quint32 length, int keep) {
        QByteArray b = good.left(62);
        b.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
        return b + good.mid(66, keep);
    };
    QTest::newRow("good") << good << int(UpgradeFileFault::Ok) << qint64(Size);
    // Only the bytes the length field names are read, so trailing bytes make no difference.
    QTest::newRow("bytes after the image are not read") << good + "tail" << int(UpgradeFileFault::Ok) << qint64(Size);
    QTest::newRow("empty") << QByteArray() << int(UpgradeFileFault::WrongHeader) << qint64(0);
    QTest::newRow("header letter") << flipped(10) << int(UpgradeFileFault::WrongHeader) << qint64(0);
    // Byte 3 is the low byte of the header length; flipping it turns 0x32 into 0x33, an odd 51.
    QTest::newRow("header length odd") << flipped(3) << int(UpgradeFileFault::WrongHeader) << qint64(0);
    QTest::newRow("version text") << flipped(61) << int(UpgradeFileFault::WrongVersion) << qint64(0);
    QTest::newRow("texts only") << good.left(62) << int(UpgradeFileFault::WrongSize) << qint64(0);
    QTest::newRow("image cut short") << good.left(FileSize - 1) << int(UpgradeFileFault::WrongSize) << qint64(0);
    // imageBytes counts what readUpgradeFile actually took: 0xFFFFFFFF, or 0x7FFFFFF0 with little
    // data behind it, yields 0, while a length of 5 with 5 bytes yields 5 and still fails as
    // WrongSize.
    QTest::newRow("null image") << withLength(0xFFFFFFFFu, 0) << int(UpgradeFileFault::WrongSize) << qint64(0);
    QTest::newRow("short image") << withLength(5, 5) << int(UpgradeFileFault::WrongSize) << qint64(5);
    QTest::newRow("huge length, little data") << withLength(0x7FFFFFF0u, 100) << int(UpgradeFileFault::WrongSize)
                                              << qint64(0);
    QTest::newRow("application byte") << flipped(66 + AppOffset + 9) << int(UpgradeFileFault::ApplicationChecksum)
                                      << qint64(Size);
    QTest::newRow("external byte") << flipped(66 + ExtOffset + 9) << int(UpgradeFileFault::ExternalChecksum)
                                   << qint64(Size);
}

// Everything a firmware change reads before it touches the device: the fault, and the
// caller's image left alone unless the file is accepted.
void TestUpgradeImage::upgradeFileIsRead()
{
    QFETCH(QByteArray, file);
    QFETCH(int, fault);
    QFETCH(qint64, imageBytes);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const QByteArray before("caller's bytes");
    QByteArray image = before;
    const UpgradeFileCheck check = readUpgradeFile(buffer, &image);
    QCOMPARE(int(check.status), fault);
    QCOMPARE(check.imageBytes, imageBytes);
    // On any fault the caller's buffer keeps "caller's bytes"; only an accepted file replaces it
    // with the decoded image.
    QCOMPARE(image, check.ok() ? sampleImage() : before);
}

// The file is replaced whole or not at all: a write that fails part way (a full disk)
// leaves the earlier upgrade file as it was.
void TestUpgradeImage::failedWriteKeepsEarlierFile()
{
    const QString path = dir.filePath(QStringLiteral("kept.upg"));
    const QByteArray image = sampleImage();
    QVERIFY(writeUpgradeFile(path, image).ok());
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    const QByteArray before = earlier.readAll();
    earlier.close();
    // The first write succeeds, and its content is the reference for the end of the test.
    QCOMPARE(before, upgradeFileBytes(image));

    QByteArray other = image;
    // A changed and restamped image, so any partial overwrite would show as different bytes.
    other[AppOffset] = char(0x5A);
    stampChecksums(other);
    CfgFiles::Result r;
    {
        // The limit holds only inside this block, capping the write at 1000 bytes, far short of
        // FileSize.
        const FileSizeLimit limit(1000);
        r = writeUpgradeFile(path, other);
    }
    QCOMPARE(r.status, CfgFiles::Status::CannotWrite);
    // targetChanged is false: the failed write left the existing file at path alone.
    QVERIFY(!r.targetChanged);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), before);
}

void TestUpgradeImage::fileKindByContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    CfgFiles::WholeSet set;
    set.set = QByteArray(CfgFiles::SetBytes, '\1');
    const QByteArray whole = CfgFiles::encodeWholeSet(set);
    const QByteArray single = CfgFiles::encodeSingle(QByteArray(CfgFiles::RecordBytes, '\2'));
    const QByteArray upgrade = upgradeFileBytes(sampleImage());
    const int Whole = int(OrvelFileKind::WholeSet);
    const int Single = int(OrvelFileKind::Single);
    const int Upgrade = int(OrvelFileKind::Upgrade);
    const int Other = int(OrvelFileKind::Other);
    QTest::newRow("set") << whole << "a.cfg731" << Whole;
    QTest::newRow("single") << single << "a.cfg731_Single" << Single;
    QTest::newRow("upgrade") << upgrade << "a.upg" << Upgrade;
    // Content decides over the name: a whole set, a single or an upgrade file is recognised
    // whatever its extension.
    QTest::newRow("set under another name") << whole << "a.dat" << Whole;
    QTest::newRow("set named single") << whole << "a.cfg731_Single" << Whole;
    QTest::newRow("single named set") << single << "a.cfg731" << Single;
    QTest::newRow("upgrade named set") << upgrade << "a.cfg731" << Upgrade;
    // A cut-off file is still recognised: 20 bytes of a set, or 80 bytes of a single.
    QTest::newRow("set cut inside its header") << whole.left(20) << "a.upg" << Whole;
    QTest::newRow("single cut after its header") << single.left(80) << "a.cfg731" << Single;
    // Where the content tells nothing, the name does.
    QTest::newRow("empty, set name") << QByteArray() << "a.cfg731" << Whole;
    QTest::newRow("empty, single name in capitals") << QByteArray() << "A.CFG731_SINGLE" << Single;
    // Three zero bytes are too few to match any header, so the .upg name decides.
    QTest::newRow("too short to tell") << QByteArray(3, '\0') << "a.upg" << Upgrade;
    // Content that matches no kind still takes the kind of a known name; only unknown content
    // under an unknown name is Other.
    QTest::newRow("foreign, set name") << QByteArray("plain text") << "a.cfg731" << Whole;
    QTest::newRow("foreign, other name") << QByteArray("plain text") << "a.txt" << Other;
    // A plain ".cfg" name matches no kind.
    QTest::newRow("empty, other name") << QByteArray() << "a.cfg" << Other;
}

void TestUpgradeImage::fileKindByContent()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(int, kind);
    // The content-and-name overload is checked first, then the path overload on the same bytes
    // written to disk, so the two must agree.
    QCOMPARE(int(orvelFileKind(content, name)), kind);
    const QString path = dir.filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(content), content.size());
    f.close();
    QCOMPARE(int(orvelFileKind(path)), kind);
    // Removed so the next row starts from its own bytes.
    QVERIFY(f.remove());
}

QTEST_GUILESS_MAIN(TestUpgradeImage)
#include "tst_upgrade_image.moc"
