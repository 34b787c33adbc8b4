// Configuration file images byte for byte, what the decoders take and refuse, and saving
// through QSaveFile (a failed write leaves the earlier file as it was; a folder where no
// new file can be made is written in place).
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <limits>
#include <memory>
#include <sys/resource.h>

#include "config/cfgfiles.h"
#include "helpers/filesizelimit.h"
#include "helpers/lockedfolder.h"

using namespace CfgFiles;

namespace {

// Fills size bytes so that byte i is (i*7 + seed) mod 256; seed 3 gives 03 0A 11 18 and so on.
// Because 7 is odd, the bytes run through all 256 values before they repeat. Two seeds below 256
// give different bytes at every offset, so a record copied from the wrong place or shifted by one
// byte fails a comparison.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) & 0xFF);
    return bytes;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Writes each UTF-16 unit high byte first, the order the header text has in the file. The 26
// characters of the whole-set header give the 52 bytes that its length field 0x34 announces.
QByteArray utf16be(const QString &s)
{
    QByteArray bytes;
    for (QChar c : s) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

// The timers lie inside 0-20 s. The stream time of 20.0 sits exactly on the upper bound, so the
// round trip also shows that the bound itself is accepted.
WholeSet sampleSet()
{
    WholeSet content;
    content.set = pattern(SetBytes, 3);
    content.deviceOnTime = 2.5;
    content.streamOnTime = 20.0;
    return content;
}

// Overwrites the 8 bytes at offset with a big-endian double given in hex. Offset 18492 holds the
// device on time and offset 18500 holds the streams transition time.
QByteArray withDouble(QByteArray image, int offset, const char *hexBytes)
{
    image.replace(offset, 8, hex(hexBytes));
    return image;
}

} // namespace

class TestCfgFileCodec : public QObject
{
    Q_OBJECT

private slots:
    // Layout of the whole-set file: a 4-byte header length of 52, then 52 bytes of UTF-16BE text
    // ending at 56. Next comes a 4-byte array length 0x4800 = 18432, then the set at 60..18491.
    // Two big-endian IEEE doubles follow at 18492 and 18500: 4004... is 2.5 and 4034... is 20.0.
    // In all, 60 + 18432 + 16 = 18508 bytes.
    void wholeSetImage()
    {
        const WholeSet content = sampleSet();
        const QByteArray image = encodeWholeSet(content);
        QCOMPARE(image.size(), WholeFileBytes);
        QCOMPARE(image.left(4), hex("00000034"));
        QCOMPARE(image.mid(4, 52), utf16be(QStringLiteral("731 config Header ver. 3.0")));
        QCOMPARE(image.mid(56, 4), hex("00004800"));
        QCOMPARE(image.mid(60, SetBytes), content.set);
        QCOMPARE(image.mid(18492, 8), hex("4004000000000000"));
        QCOMPARE(image.mid(18500, 8), hex("4034000000000000"));
    }

    // The single file has header length 0x42 = 66 for its 33-character text. The array length at
    // offset 70 is 0x480 = 1152, and the record fills 74..1225. That makes 74 + 1152 = 1226 bytes,
    // with no timers after the record.
    void singleImage()
    {
        const QByteArray record = pattern(RecordBytes, 11);
        const QByteArray image = encodeSingle(record);
        QCOMPARE(image.size(), SingleFileBytes);
        QCOMPARE(image.left(4), hex("00000042"));
        QCOMPARE(image.mid(4, 66), utf16be(QStringLiteral("731 Single config Header ver. 3.0")));
        QCOMPARE(image.mid(70, 4), hex("00000480"));
        QCOMPARE(image.mid(74), record);
    }

    // Both codecs must give back exactly what they were given. The timer doubles are compared with
    // ==, and 2.5 and 20.0 come through the 8-byte big-endian form unchanged.
    void roundTrip()
    {
        const WholeSet content = sampleSet();
        WholeSet loaded;
        QVERIFY(decodeWholeSet(encodeWholeSet(content), &loaded).ok());
        QCOMPARE(loaded.set, content.set);
        QCOMPARE(loaded.deviceOnTime, 2.5);
        QCOMPARE(loaded.streamOnTime, 20.0);

        const QByteArray record = pattern(RecordBytes, 5);
        QByteArray loadedRecord;
        QVERIFY(decodeSingle(encodeSingle(record), &loadedRecord).ok());
        QCOMPARE(loadedRecord, record);
    }

    // Each row cuts or alters one field of a good image. arrayBytes is checked only on WrongSize
    // rows and holds the array length as decoded.
    void wholeSetRefused_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("arrayBytes");

        const QByteArray good = encodeWholeSet(sampleSet());
        const auto row = [](const char *name, const QByteArray &image, Status status, qint64 arrayBytes = 0) {
            QTest::newRow(name) << image << int(status) << arrayBytes;
        };
        row("empty file", QByteArray(), Status::Truncated);
        row("ends inside the header", good.left(30), Status::Truncated);
        // The cut points: 60 ends right after the array length field, 18493 is one byte past the
        // set, 18504 is 4 bytes into the second timer, and 18507 is one byte before the 18508-byte
        // end. A cut at exactly 18492 is not here, because that is a valid file without timers.
        row("ends after the array length", good.left(60), Status::Truncated);
        row("ends inside the array", good.left(60 + 1000), Status::Truncated);
        row("ends one byte into the timers", good.left(18493), Status::Truncated);
        row("ends inside the second timer", good.left(18504), Status::Truncated);
        row("ends one byte short", good.left(18507), Status::Truncated);
        row("single configuration file", encodeSingle(pattern(RecordBytes, 1)), Status::WrongHeader);
        row("foreign file", QByteArray("PK\x03\x04 an archive, not a configuration"), Status::WrongHeader);
        // Offset 4 + 2*23 = 50 is UTF-16 unit 23 of the header text, the '3' of "3.0". Writing 00
        // 32 turns it into "2.0" while the length field and every other byte stay valid.
        row("header of another version", QByteArray(good).replace(4 + 2 * 23, 2, QByteArray("\0002", 2)),
            Status::WrongHeader);
        // 51 matches neither the expected 52 nor a whole number of UTF-16 units.
        row("odd header length", QByteArray(good).replace(0, 4, hex("00000033")), Status::WrongHeader);
        row("array one byte short", QByteArray(good).replace(56, 4, hex("000047FF")), Status::WrongSize, 18431);
        row("empty array", QByteArray(good).replace(56, 4, hex("00000000")), Status::WrongSize, 0);
        // 0xFFFFFFFF marks a null array. It is refused as WrongSize and reported as 0 bytes, not
        // as 4294967295.
        row("null array", QByteArray(good).replace(56, 4, hex("FFFFFFFF")), Status::WrongSize, 0);
        // 0x480 = 1152 is the size of a single record. A whole-set file that carries one record is
        // refused, and the message names that length.
        row("array of one record", QByteArray(good).replace(56, 4, hex("00000480")), Status::WrongSize, 1152);
        row("device on time NaN", withDouble(good, 18492, "7FF8000000000000"), Status::BadTimerValue);
        row("stream time infinite", withDouble(good, 18500, "7FF0000000000000"), Status::BadTimerValue);
        // Bytes after the timers do not excuse a bad timer. The NaN is still refused, although
        // extra data alone would be accepted.
        row("timer not a number, more follows", withDouble(good, 18492, "7FF8000000000000") + "more",
            Status::BadTimerValue);
        // The Globals tab shows 0.0 to 20.0 s; anything else would be clamped on its way
        // to the device.
        row("device on time 20.05 s", withDouble(good, 18492, "40340CCCCCCCCCCD"), Status::TimerOutOfRange);
        row("streams transition time -0.1 s", withDouble(good, 18500, "BFB999999999999A"), Status::TimerOutOfRange);
    }

    // Files of older tools end after the set; newer tools may write more after the timers.
    void wholeSetAccepted_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("hasTimers");

        const QByteArray good = encodeWholeSet(sampleSet());
        QTest::newRow("complete") << good << true;
        // 18492 = 60 + 18432, so the file ends exactly where the set ends. This is the older form,
        // and hasTimers must come back false.
        QTest::newRow("ends right after the array") << good.left(18492) << false;
        QTest::newRow("one byte more") << good + '\0' << true;
        // A whole single file appended after the timers must be skipped, not parsed.
        QTest::newRow("a block after the timers") << good + encodeSingle(pattern(RecordBytes, 4)) << true;
    }

    void wholeSetAccepted()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, hasTimers);

        // out starts with values that differ from the file, so any field the decoder does not
        // write shows up. "keep" must be replaced by the set, and 1.5 and 7.0 must survive only
        // when the file has no timers.
        WholeSet out;
        out.set = QByteArray("keep");
        out.deviceOnTime = 1.5;
        out.streamOnTime = 7.0;
        QVERIFY(decodeWholeSet(image, &out).ok());
        QCOMPARE(out.set, sampleSet().set);
        QCOMPARE(out.hasTimers, hasTimers);
        // Without timer values in the file the caller's stay, not 0.0.
        QCOMPARE(out.deviceOnTime, hasTimers ? 2.5 : 1.5);
        QCOMPARE(out.streamOnTime, hasTimers ? 20.0 : 7.0);
    }

    void wholeSetRefused()
    {
        QFETCH(QByteArray, image);
        QFETCH(int, status);
        QFETCH(qint64, arrayBytes);

        // A refusal must write nothing into out. The caller's set and device on time compare equal
        // afterwards, whichever field failed.
        WholeSet untouched;
        untouched.set = QByteArray("keep");
        untouched.deviceOnTime = 1.5;
        WholeSet out = untouched;
        const Result r = decodeWholeSet(image, &out);
        QCOMPARE(int(r.status), status);
        if (r.status == Status::WrongSize)
            QCOMPARE(r.arrayBytes, arrayBytes);
        // transitionTimer tells which timer failed: the stream row holds -0.1 and the device row
        // 20.05. r.seconds must equal the value as decoded, not a clamped one.
        if (r.status == Status::TimerOutOfRange)
            QCOMPARE(r.seconds, r.transitionTimer ? -0.1 : 20.05); // the value is named
        QCOMPARE(out.set, untouched.set);
        QCOMPARE(out.deviceOnTime, 1.5);
    }

    void singleRefused_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("status");

        const QByteArray good = encodeSingle(pattern(RecordBytes, 9));
        QTest::newRow("empty file") << QByteArray() << int(Status::Truncated);
        QTest::newRow("ends inside the record") << good.left(1000) << int(Status::Truncated);
        // A whole-set file carries the 52-byte header, not the 66-byte single one, so it is
        // refused by its header.
        QTest::newRow("whole-set file") << encodeWholeSet(sampleSet()) << int(Status::WrongHeader);
        // The array length field decides here, not the file length. 1151 and 1153 are refused,
        // while a 1152-byte record followed by extra bytes loads (see singleAccepted_data).
        QTest::newRow("array of 1151 bytes") << encodeSingle(pattern(RecordBytes - 1, 9)) << int(Status::WrongSize);
        QTest::newRow("array of 1153 bytes") << encodeSingle(pattern(RecordBytes + 1, 9)) << int(Status::WrongSize);
    }

    void singleRefused()
    {
        QFETCH(QByteArray, image);
        QFETCH(int, status);

        // "keep" differs from any record in length and content, so any write into record on a
        // refused file shows up.
        QByteArray record("keep");
        QCOMPARE(int(decodeSingle(image, &record).status), status);
        QCOMPARE(record, QByteArray("keep"));
    }

    void singleAccepted_data()
    {
        QTest::addColumn<QByteArray>("image");
        const QByteArray good = encodeSingle(pattern(RecordBytes, 9));
        QTest::newRow("complete") << good;
        QTest::newRow("one byte more") << good + 'x';
        // A second complete single file after the first record is skipped. The record with seed 9
        // is returned.
        QTest::newRow("another record after it") << good + encodeSingle(pattern(RecordBytes, 1));
    }

    void singleAccepted()
    {
        QFETCH(QByteArray, image);
        QByteArray record("keep");
        QVERIFY(decodeSingle(image, &record).ok());
        QCOMPARE(record, pattern(RecordBytes, 9));
    }

    void readFromDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("set.cfg731"));
        // The file on disk must hold the full 18508 bytes before it is read back.
        QVERIFY(writeFileAtomically(path, encodeWholeSet(sampleSet())).ok());
        QCOMPARE(QFileInfo(path).size(), qint64(WholeFileBytes));
        WholeSet loaded;
        QVERIFY(readWholeSetFile(path, &loaded).ok());
        QCOMPARE(loaded.set, sampleSet().set);

        // A long file loads from its first bytes; what follows is ignored.
        QFile big(dir.filePath(QStringLiteral("big.cfg731")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(encodeWholeSet(sampleSet()));
        // 1 << 20 = 1048576 bytes of 'z' follow the timers.
        big.write(QByteArray(1 << 20, 'z'));
        big.close();
        // Reset so that the set and stream time checked below can only come from this second file.
        loaded = WholeSet();
        QVERIFY(readWholeSetFile(big.fileName(), &loaded).ok());
        QCOMPARE(loaded.set, sampleSet().set);
        QCOMPARE(loaded.streamOnTime, 20.0);

        // A missing file reports CannotOpen with a non-empty detail, which the caller can show.
        const Result missing = readSingleFile(dir.filePath(QStringLiteral("none.cfg731_Single")), &loaded.set);
        QCOMPARE(missing.status, Status::CannotOpen);
        QVERIFY(!missing.detail.isEmpty());
        // A folder path is refused too; only !ok() is required, not a particular status.
        const Result folder = readSingleFile(dir.path(), &loaded.set);
        QVERIFY(!folder.ok());
    }

    void writeIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        // Three folder levels do not exist. The write reports CannotWrite with a detail and does
        // not create them.
        const Result r = writeFileAtomically(dir.filePath(QStringLiteral("no/such/folder/x.cfg731")), QByteArray("abc"));
        QCOMPARE(r.status, Status::CannotWrite);
        QVERIFY(!r.detail.isEmpty());
    }

    // A write that fails half-way (the disk is full, a quota is reached) must not replace a
    // good file with part of a new one. The file size limit makes every write past 1000
    // bytes fail, as a full disk would, even for root.
    void failedWriteKeepsEarlierFile_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::newRow("whole set") << encodeWholeSet(sampleSet());
        // Small enough to sit in a write buffer: the failure comes only when it is flushed.
        QTest::newRow("single configuration") << encodeSingle(pattern(RecordBytes, 2));
    }

    void failedWriteKeepsEarlierFile()
    {
        QFETCH(QByteArray, image);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.cfg731_Single"));
        // 900 bytes stays under the 1000-byte limit set below. It is also shorter than either new
        // image (18508 or 1226 bytes), so a partial overwrite would change the file.
        const QByteArray earlier = encodeSingle(pattern(RecordBytes, 1)).left(900);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(earlier), qint64(earlier.size()));
        }

        // saved keeps the current limits so they can be put back right after the one write.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process.
        // Ignoring the signal makes the write fail with an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered and the hard limit is left as it was, so the setrlimit
        // below can raise it back.
        limited.rlim_cur = 1000;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const Result r = writeFileAtomically(path, image);
        // The limit and the handler are restored before any check runs, so reading the file back
        // and later tests run without them.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(r.status, Status::CannotWrite);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), earlier);
        // Hidden is included so that a leftover temporary file whose name starts with a dot is
        // counted too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary file left
    }

    // In a folder where no new file can be made, an existing writable file is written
    // over in place; a failure there says that the earlier file was touched.
    void saveInFolderWithoutNewFiles_data()
    {
        QTest::addColumn<bool>("earlierExists");
        QTest::addColumn<bool>("earlierWritable");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("targetChanged");
        // Rows: a writable earlier file is overwritten. A read-only earlier file, or none at all,
        // gives no save and no change. A write that fails in place reports targetChanged.
        QTest::newRow("writable earlier file") << true << true << false << true << false;
        QTest::newRow("read-only earlier file") << true << false << false << false << false;
        QTest::newRow("no earlier file") << false << false << false << false << false;
        QTest::newRow("disk full while writing in place") << true << true << true << false << true;
    }

    void saveInFolderWithoutNewFiles()
    {
        QFETCH(bool, earlierExists);
        QFETCH(bool, earlierWritable);
        QFETCH(bool, diskFull);
        QFETCH(bool, saved);
        QFETCH(bool, targetChanged);

        QTemporaryDir dir;
        // An empty earlier means no file is created. 900 bytes stays below the 1000-byte limit of
        // the disk-full row.
        const QByteArray earlier = earlierExists ? encodeSingle(pattern(RecordBytes, 1)).left(900) : QByteArray();
        const LockedFolder locked(dir.path(), QStringLiteral("set.cfg731"), earlier, earlierWritable);
        if (!locked.ok())
            QSKIP("the earlier file cannot be handed to an unprivileged user here");
        const QByteArray image = encodeWholeSet(sampleSet());

        // r is declared outside the block so it outlives user and limit, which are both destroyed
        // before the checks run.
        Result r;
        {
            const LockedFolder::AsUser user;
            if (!user.ok() || !locked.refusesNewFiles())
                QSKIP("no folder refuses new files to this process here");
            // The limit exists only for the disk-full row and is destroyed with the block, before
            // the file is read back.
            std::unique_ptr<FileSizeLimit> limit;
            if (diskFull)
                limit = std::make_unique<FileSizeLimit>(1000);
            r = writeFileAtomically(locked.file(), image);
        }

        QCOMPARE(r.ok(), saved);
        QCOMPARE(r.targetChanged, targetChanged);
        QFile f(locked.file());
        // When the save failed without touching the target, the earlier bytes must still be
        // intact. After a failed write in place, the contents are not checked.
        if (saved) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), image);
        } else if (!targetChanged && earlierExists) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), earlier);
        }
        // The folder must hold exactly the target, or nothing when there was no earlier file. Any
        // other file, such as a temporary one, would change the count.
        QCOMPARE(QDir(locked.folder()).entryList(QDir::Files | QDir::Hidden).size(), earlierExists ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestCfgFileCodec)
#include "tst_cfgfilecodec.moc"
