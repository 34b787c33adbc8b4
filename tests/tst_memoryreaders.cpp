// The readers of outside files over bytes in memory, beside their file forms: the
// configuration files over an open device, and the preview's sound decoder over one.
// Each must give what its file form gives for the same bytes.
#include <QBuffer>
#include <QFile>
#include <QTest>

#include "analysis/soundframes.h"
#include "config/cfgfiles.h"
#include "helpers/signalfile.h"
#include "helpers/testdir.h"

using namespace CfgFiles;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> allFrames(Analysis::SpectrumStream &stream)
{
    QList<QByteArray> frames;
    quint16 bins[Analysis::kBins];
    while (stream.next(bins))
        frames << QByteArray(reinterpret_cast<const char *>(bins), sizeof bins);
    return frames;
}

} // namespace

class TestMemoryReaders : public QObject
{
    Q_OBJECT

private slots:
    void configurationFromDevicePosition();
    void configurationFromUnreadableDevice();
    void soundFromMemoryMatchesFile_data();
    void soundFromMemoryMatchesFile();
    void soundFromMemoryRefused_data();
    void soundFromMemoryRefused();
    void rewindRepeatsExactly_data();
    void rewindRepeatsExactly();

private:
    ScopedWorkDir m_dir;
};

// The readers start where the device stands and take no more than a complete file.
void TestMemoryReaders::configurationFromDevicePosition()
{
    WholeSet content;
    content.set = QByteArray(SetBytes, char(0x42));
    content.deviceOnTime = 1.5;
    content.streamOnTime = 0.5;
    QByteArray bytes = "lead" + encodeWholeSet(content) + QByteArray(100, 'z');
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(buffer.seek(4));
    WholeSet loaded;
    QVERIFY(readWholeSet(buffer, &loaded).ok());
    QCOMPARE(loaded.set, content.set);
    QCOMPARE(loaded.streamOnTime, 0.5);
    QCOMPARE(buffer.pos(), qint64(4 + WholeFileBytes));

    QByteArray cut = encodeSingle(QByteArray(RecordBytes, char(7))).left(SingleFileBytes - 1);
    QBuffer cutBuffer(&cut);
    QVERIFY(cutBuffer.open(QIODevice::ReadOnly));
    QByteArray record("keep");
    QCOMPARE(readSingle(cutBuffer, &record).status, Status::Truncated);
    QCOMPARE(record, QByteArray("keep"));
}

void TestMemoryReaders::configurationFromUnreadableDevice()
{
    QByteArray bytes = encodeSingle(QByteArray(RecordBytes, char(7)));
    QBuffer closed(&bytes);
    QByteArray record("keep");
    const Result r = readSingle(closed, &record);
    QCOMPARE(r.status, Status::CannotOpen);
    QVERIFY(!r.detail.isEmpty());
    QCOMPARE(record, QByteArray("keep"));

    QBuffer writeOnly(&bytes);
    QVERIFY(writeOnly.open(QIODevice::WriteOnly | QIODevice::Append));
    WholeSet set;
    set.set = "keep";
    QCOMPARE(readWholeSet(writeOnly, &set).status, Status::CannotOpen);
    QCOMPARE(set.set, QByteArray("keep"));
}

void TestMemoryReaders::soundFromMemoryMatchesFile_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::newRow("WAV 16 kHz mono") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 16000 << 1;
    QTest::newRow("FLAC 44.1 kHz stereo") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 44100 << 2;
    QTest::newRow("Ogg/Vorbis 48 kHz mono") << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 48000 << 1;
}

// The same frames, the same facts and the same behaviour at the end and after a rewind.
void TestMemoryReaders::soundFromMemoryMatchesFile()
{
    QFETCH(int, format);
    QFETCH(int, rate);
    QFETCH(int, channels);
    const QString path = m_dir.file(QStringLiteral("sweep"));
    QVERIFY(Signal::write(path, format, rate, channels, 0.7, Signal::sweep(200, 4000, 0.7)));

    Analysis::SpectrumStream fromFile;
    QVERIFY(fromFile.open(path).ok());
    QByteArray bytes = readAll(path);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    Analysis::SpectrumStream fromMemory;
    const Analysis::Result opened = fromMemory.open(&buffer, QStringLiteral("in memory"));
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    QCOMPARE(fromMemory.path(), QStringLiteral("in memory"));
    QCOMPARE(fromMemory.info().sampleRate, fromFile.info().sampleRate);
    QCOMPARE(fromMemory.info().channels, fromFile.info().channels);
    QCOMPARE(fromMemory.info().sourceFrames, fromFile.info().sourceFrames);
    QCOMPARE(fromMemory.info().format, fromFile.info().format);
    QCOMPARE(fromMemory.expectedFrames(), fromFile.expectedFrames());

    const QList<QByteArray> frames = allFrames(fromMemory);
    QVERIFY(frames.size() >= 60);
    QCOMPARE(frames, allFrames(fromFile));
    QCOMPARE(fromMemory.error().status, fromFile.error().status);
    QVERIFY(fromMemory.rewind());
    QCOMPARE(allFrames(fromMemory), frames);
}

void TestMemoryReaders::soundFromMemoryRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("status");
    QTest::newRow("no bytes") << QByteArray() << true << int(Analysis::Status::Empty);
    QTest::newRow("text") << QByteArray("RIFF? no, a shopping list\n") << true << int(Analysis::Status::NotAudio);
    QTest::newRow("device not open") << QByteArray("RIFF") << false << int(Analysis::Status::CannotOpen);
}

void TestMemoryReaders::soundFromMemoryRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, open);
    QFETCH(int, status);
    QBuffer buffer(&bytes);
    if (open)
        QVERIFY(buffer.open(QIODevice::ReadOnly));
    Analysis::SpectrumStream stream;
    const Analysis::Result r = stream.open(&buffer);
    QCOMPARE(int(r.status), status);
    QVERIFY(!r.detail.isEmpty());
    QVERIFY(!stream.isOpen());
}

void TestMemoryReaders::rewindRepeatsExactly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("frames"); // at least, in a straight run
    // A damaged MPEG layer II stream at 8 kHz: its decoder keeps its history across a seek
    // back to the start, and the first frames then differed in their last unit.
    QTest::newRow("MPEG, history kept across a seek") << QStringLiteral("mpeg-rewind.mp2") << QStringLiteral("MPEG") << 12;
    // A FLAC file (48 kHz mono) whose first block the decoder refuses: a straight run gives
    // no frame and ends early, but after a seek back the same decoder read on past it.
    QTest::newRow("FLAC, decoder error on the first block") << QStringLiteral("flac-error-rewind.flac")
                                                             << QStringLiteral("FLAC") << 0;
    // An AU file (8 kHz mu-law) whose header gives a data offset inside the header: the
    // library reads its data from one place after opening and from another after a seek.
    QTest::newRow("AU, data offset inside the header") << QStringLiteral("au-offset-rewind.au")
                                                        << QStringLiteral("AU") << 2;
}

// A rewind (and a seek to the first frame) gives the very frames of a straight run and
// ends the same way, also where the decoder itself would not (files the sound fuzz target
// found).
void TestMemoryReaders::rewindRepeatsExactly()
{
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(int, frames);
    const QString path = QStringLiteral(ORVEL_SOURCE_DIR "/fuzz/corpus/sound/") + file;
    QByteArray bytes = readAll(path);
    QVERIFY(!bytes.isEmpty());
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    Analysis::SpectrumStream fromFile;
    Analysis::SpectrumStream fromMemory;
    for (Analysis::SpectrumStream *stream : {&fromFile, &fromMemory}) {
        const Analysis::Result opened = stream == &fromFile ? stream->open(path) : stream->open(&buffer);
        QVERIFY2(opened.ok(), qPrintable(opened.detail));
        QVERIFY(stream->info().format.contains(format));
        const QList<QByteArray> straight = allFrames(*stream);
        const Analysis::Status ended = stream->error().status;
        QVERIFY(straight.size() >= frames);
        QVERIFY(stream->rewind());
        QCOMPARE(allFrames(*stream), straight);
        QCOMPARE(stream->error().status, ended);
        QVERIFY(stream->seek(0));
        QCOMPARE(allFrames(*stream), straight);
        QCOMPARE(stream->error().status, ended);
    }
}

QTEST_GUILESS_MAIN(TestMemoryReaders)
#include "tst_memoryreaders.moc"
