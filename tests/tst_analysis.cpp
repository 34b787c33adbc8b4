// The audio analysis of the show preview: generated signals written as sound files,
// where their peaks land, a kick drum through the stream model, and files that cannot
// be previewed.

#include <QDir>
#include <QtEndian>
#include <QTest>

#include <cmath>
#include <cstring>
#include <sys/stat.h>

#include "analysis/preview.h"
#include "analysis/soundframes.h"
#include "helpers/signalfile.h"
#include "helpers/testdir.h"

using namespace Analysis;

namespace {

// Returns the index of the loudest bin from `from` upward; the strict comparison keeps the first
// of equal bins. The default of 1 leaves bin 0 out, so a DC offset never counts as the peak.
int peakBin(const quint16 *bins, int from = 1)
{
    int best = from;
    for (int b = from; b < kBins; ++b)
        if (bins[b] > bins[best])
            best = b;
    return best;
}

// Time (s) at the middle of frame k's window.
double windowCentre(qint64 k)
{
    // Frame k is complete once (k + 1) hops of samples are in, and its window covers the last
    // kFftSize of them, so its centre lies half a window earlier. With the 1024-point window and
    // 160-sample hop that the 15.625 Hz bins and 100 frames a second below imply, frame 0 is
    // centred at (160 - 512) / 16000 = -0.022 s, before the sound starts.
    return double((k + 1) * kHop - kFftSize / 2) / kSampleRate;
}

CfgRecord kickConfig()
{
    CfgRecord r;
    // The whole record, padding included, is zeroed before the defaults go in, so any byte
    // fillDefaults leaves alone reads as 0.
    std::memset(static_cast<void *>(&r), 0, sizeof r);
    CfgSet::fillDefaults(r);
    r.patch[0] = 0; // DMX 1: stream 1 (15-500 Hz, threshold 64)
    return r;
}

} // namespace

class TestAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void sinePeakLandsOnItsBin_data();
    void sinePeakLandsOnItsBin();
    void sweepPeakFollowsTheFrequency();
    void kickCrossesStreamOneTwiceASecond();
    void badFilesAreRefusedInWords_data();
    void badFilesAreRefusedInWords();
    void cutFilesEndEarlyCompleteOnesDoNot_data();
    void cutFilesEndEarlyCompleteOnesDoNot();
    void resamplingKeepsTheWholeBand_data();
    void resamplingKeepsTheWholeBand();
    void soundAbove8kHzStaysOut_data();
    void soundAbove8kHzStaysOut();
    void levelsReadAsDbfs();
    void rewindRepeatsAndSeekLandsNear();

private:
    // One working directory serves every test of the object, so files of the same name (such as
    // high.wav) from earlier tests or rows may already be there.
    ScopedWorkDir m_dir;
};

void TestAnalysis::sinePeakLandsOnItsBin_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("hz");

    const int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    QTest::newRow("1 kHz, WAV 16 kHz mono") << wav << 16000 << 1 << 1000.0;
    QTest::newRow("1 kHz, WAV 8 kHz mono") << wav << 8000 << 1 << 1000.0;
    QTest::newRow("1 kHz, FLAC 44.1 kHz stereo") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 44100 << 2 << 1000.0;
    QTest::newRow("1 kHz, Ogg/Vorbis 48 kHz stereo") << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 48000 << 2 << 1000.0;
    QTest::newRow("1 kHz, float WAV 192 kHz, 8 channels") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 192000 << 8 << 1000.0;
    QTest::newRow("3 kHz, WAV 22.05 kHz mono") << wav << 22050 << 1 << 3000.0;
    QTest::newRow("60 Hz, WAV 44.1 kHz mono") << wav << 44100 << 1 << 60.0;
    QTest::newRow("6 kHz, WAV 96 kHz mono") << wav << 96000 << 1 << 6000.0;
    // Rows whose format this libsndfile cannot write are skipped by the test rather than failed.
    QTest::newRow("1 kHz, MP3 44.1 kHz stereo") << (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) << 44100 << 2 << 1000.0;
}

void TestAnalysis::sinePeakLandsOnItsBin()
{
    QFETCH(int, format);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(double, hz);
    if (!Signal::canWrite(format, rate, channels))
        QSKIP("this libsndfile does not write the format");
    // The name has no extension, so the reader has to recognise each format from the file's
    // contents.
    const QString path = m_dir.file(QStringLiteral("sine"));
    QVERIFY(Signal::write(path, format, rate, channels, 1.5, Signal::sine(hz)));

    SpectrumStream s;
    const Result opened = s.open(path);
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    QCOMPARE(s.info().sampleRate, rate);
    QCOMPARE(s.info().channels, channels);
    // The bin width is the analysis rate over the FFT size (15.625 Hz): 1000 Hz gives bin 64, 60
    // Hz gives 3.84 and so bin 4, and 6000 Hz gives bin 384.
    const int expectedBin = int(std::lround(hz / (double(kSampleRate) / kFftSize)));
    quint16 bins[kBins];
    qint64 frames = 0;
    while (s.next(bins)) {
        ++frames;
        // `frames` counts from 1 here, so frames 1-19 and those after 140 are skipped: their
        // windows reach past the start or the end of the 1.5 s of sound.
        if (frames < 20 || frames > 140) // whole windows of sound, away from the edges
            continue;
        const int peak = peakBin(bins);
        QVERIFY2(std::abs(peak - expectedBin) <= 1, qPrintable(QStringLiteral("frame %1: peak in bin %2, not %3")
                                                                    .arg(frames - 1).arg(peak).arg(expectedBin)));
        // Amplitude 0.5 gives 256 × sqrt(0.5) = 181 (a tone between two bins, a lossy
        // codec or the resampler's edge a little lower).
        QVERIFY2(bins[peak] >= 165 && bins[peak] <= 183, qPrintable(QString::number(bins[peak])));
        // Far from the tone, below the lowest thresholds that matter.
        const int far = expectedBin > 200 ? expectedBin - 100 : expectedBin + 100;
        QVERIFY2(bins[far] < 12, qPrintable(QStringLiteral("the tone leaks: %1").arg(bins[far])));
    }
    // Reaching the end of a whole file is no error.
    QVERIFY(s.error().ok());
    // At 100 frames a second, 1.5 s gives 150 frames; the length the stream predicts must agree
    // within one as well.
    QVERIFY2(std::abs(frames - 150) <= 1, qPrintable(QString::number(frames)));
    QVERIFY(std::abs(frames - s.expectedFrames()) <= 1);
}

void TestAnalysis::sweepPeakFollowsTheFrequency()
{
    const QString path = m_dir.file(QStringLiteral("sweep.wav"));
    const double f0 = 200;
    const double f1 = 4000;
    const double seconds = 10;
    QVERIFY(Signal::write(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, seconds, Signal::sweep(f0, f1, seconds)));
    SpectrumStream s;
    QVERIFY(s.open(path).ok());
    quint16 bins[kBins];
    int checked = 0;
    for (qint64 k = 0; s.next(bins); ++k) {
        const double t = windowCentre(k);
        if (t < 0.1 || t > seconds - 0.1)
            continue;
        // A linear sweep, read at the centre of each window: at t = 5 s it is 200 + 3800 × 0.5 =
        // 2100 Hz, and 2100 / 15.625 = 134.4 gives bin 134.
        const double hz = f0 + (f1 - f0) * t / seconds;
        const int expected = int(std::lround(hz / 15.625));
        QVERIFY2(std::abs(peakBin(bins) - expected) <= 1,
                 qPrintable(QStringLiteral("at %1 s: bin %2, not %3").arg(t).arg(peakBin(bins)).arg(expected)));
        ++checked;
    }
    // The 10 s minus 0.1 s at each end leave about 980 frames, so most of them must have been
    // checked.
    QVERIFY(checked > 900);
}

void TestAnalysis::kickCrossesStreamOneTwiceASecond()
{
    const QString path = m_dir.file(QStringLiteral("kick.flac"));
    QVERIFY(Signal::write(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 4.0, Signal::kick()));
    Preview p;
    QVERIFY(p.open(path).ok());
    p.setRecord(kickConfig());
    PreviewFrame f;
    QList<double> crossings;
    bool above = false;
    // The lowest values start at 255, the largest a DMX level can be, so the first frame of each
    // half second always lowers them.
    int halves[2][8] = {}; // per half second: the highest and lowest DMX 1
    for (int i = 0; i < 8; ++i)
        halves[1][i] = 255;
    while (p.next(&f)) {
        // Only rising edges count: a kick that stays above the threshold for several frames is one
        // crossing.
        if (f.streams.above[0] && !above)
            crossings << f.seconds();
        above = f.streams.above[0];
        // DMX 1 is patched to stream 1, so what it sends must be exactly the stream's level.
        QCOMPARE(f.dmxOut[0], f.streams.dmx[0]);
        // 50 frames make half a second; frames past 4 s fall outside the eight halves.
        const int half = int(f.index / 50);
        if (half < 8) {
            halves[0][half] = qMax<int>(halves[0][half], f.dmxOut[0]);
            halves[1][half] = qMin<int>(halves[1][half], f.dmxOut[0]);
        }
    }
    // Four seconds with a kick every half second give eight crossings, at 0, 0.5, …, 3.5 s, each
    // within 30 ms.
    QCOMPARE(crossings.size(), 8);
    for (int i = 0; i < crossings.size(); ++i)
        QVERIFY2(std::fabs(crossings.at(i) - 0.5 * i) < 0.03, qPrintable(QString::number(crossings.at(i))));
    for (int i = 0; i < 8; ++i) {
        QVERIFY2(halves[0][i] >= 150, qPrintable(QString::number(halves[0][i]))); // each kick lights it
        QCOMPARE(halves[1][i], 0); // and it goes dark before the next
    }
    // Channels patched to a DMX input have no input in a preview.
    QCOMPARE(int(f.dmxOut[1]), 0);
}

void TestAnalysis::badFilesAreRefusedInWords_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("words");

    QTest::newRow("missing") << "missing.wav" << int(Status::CannotOpen) << "no such file";
    QTest::newRow("a folder") << "folder" << int(Status::CannotOpen) << "it is a folder";
    QTest::newRow("no bytes") << "empty.wav" << int(Status::Empty) << "is empty";
    QTest::newRow("text") << "notes.wav" << int(Status::NotAudio) << "is not a sound file this program reads";
    QTest::newRow("no samples") << "silent.wav" << int(Status::Empty) << "holds no sound";
    QTest::newRow("4 kHz") << "low.wav" << int(Status::Unsupported) << "sample rate of 4000 Hz";
    QTest::newRow("384 kHz") << "high.wav" << int(Status::Unsupported) << "sample rate of 384000 Hz";
    QTest::newRow("nine channels") << "nine.wav" << int(Status::Unsupported) << "has 9 channels";
    QTest::newRow("a FIFO") << "live.wav" << int(Status::CannotOpen) << "it is a FIFO";
    QTest::newRow("a 4 GHz header") << "giga.wav" << int(Status::NotAudio) << "holds values no sound file has";
}

void TestAnalysis::badFilesAreRefusedInWords()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QString, words);
    const QString path = m_dir.file(name);
    const int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // A file or folder a previous row left under the same name would change what this row tests.
    QFile::remove(path);
    if (name == QLatin1String("folder"))
        QVERIFY(QDir(m_dir.path()).mkpath(name));
    else if (name == QLatin1String("empty.wav"))
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    else if (name == QLatin1String("notes.wav")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Text only; its first four letters spell a RIFF tag, but the header around them is
        // missing.
        f.write("RIFF? no, a shopping list\n");
    } else if (name == QLatin1String("silent.wav"))
        QVERIFY(Signal::write(path, wav, 44100, 2, 0, Signal::sine(1000)));
    else if (name == QLatin1String("low.wav"))
        QVERIFY(Signal::write(path, wav, 4000, 1, 0.5, Signal::sine(1000)));
    else if (name == QLatin1String("high.wav"))
        QVERIFY(Signal::write(path, wav, 384000, 1, 0.1, Signal::sine(1000)));
    else if (name == QLatin1String("nine.wav"))
        QVERIFY(Signal::write(path, wav, 16000, 9, 0.5, Signal::sine(1000)));
    else if (name == QLatin1String("live.wav"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (name == QLatin1String("giga.wav")) {
        // The rate field (bytes 24-27 of a plain WAV header) says 4 000 000 000 Hz.
        QVERIFY(Signal::write(path, wav, 16000, 1, 0.5, Signal::sine(1000)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Byte 24 is where the rate field starts; 4 000 000 000 still fits the unsigned 32-bit
        // field, so the header stays readable and only its value is absurd.
        QVERIFY(f.seek(24));
        uchar rate[4];
        qToLittleEndian(quint32(4000000000u), rate);
        QCOMPARE(f.write(reinterpret_cast<const char *>(rate), 4), qint64(4));
    }

    SpectrumStream s;
    const Result r = s.open(path);
    QCOMPARE(int(r.status), status);
    QVERIFY2(r.detail.contains(words), qPrintable(r.detail));
    // "nternal" matches both "Internal" and "internal", so neither spelling may reach the user.
    QVERIFY2(!r.detail.contains(QLatin1String("nternal")), qPrintable(r.detail));
    // A refused open must leave the stream closed, and reading from it must produce nothing.
    QVERIFY(!s.isOpen());
    quint16 bins[kBins];
    QVERIFY(!s.next(bins));
}

void TestAnalysis::cutFilesEndEarlyCompleteOnesDoNot_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("words");
    const struct
    {
        const char *name;
        int format;
        const char *cutWords; // what the warning says of a file cut in half
    } formats[] = {
        {"WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_16, " of 4.00 s"},
        {"AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, " of 4.00 s"},
        {"FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, " of 4.00 s"},
        // An Ogg stream declares no length: its last page is cut off.
        {"Ogg/Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, "ends early: "},
        // libsndfile writes MP3 with LAME and a frame count in the first frame.
        {"MP3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, " s"},
    };
    for (const auto &f : formats) {
        QTest::addRow("%s complete", f.name) << f.format << false << QString();
        // Each format gets a whole row and a cut row; the whole one must end with no message at
        // all.
        QTest::addRow("%s cut in half", f.name) << f.format << true << QString::fromLatin1(f.cutWords);
    }
}

// A 4-second file, whole or cut off in the middle (a copy that stopped): the frames up to
// the cut at most, and a warning with both times exactly when it was cut.
void TestAnalysis::cutFilesEndEarlyCompleteOnesDoNot()
{
    QFETCH(int, format);
    QFETCH(bool, cut);
    QFETCH(QString, words);
    if (!Signal::canWrite(format, 44100, 2))
        QSKIP("this libsndfile cannot write the format");
    const QString path = m_dir.file(QStringLiteral("song"));
    QVERIFY(Signal::write(path, format, 44100, 2, 4.0, [](double t, int) {
        return 0.4 * std::sin(2.0 * M_PI * 1000 * t) + 0.2 * std::sin(2.0 * M_PI * 3100 * t);
    }));
    if (cut) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Half the bytes plus 7 ends the file at an odd offset, inside a sample or a codec frame
        // rather than on a boundary.
        QVERIFY(f.resize(f.size() / 2 + 7));
    }

    SpectrumStream s;
    const Result opened = s.open(path);
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    quint16 bins[kBins];
    qint64 frames = 0;
    while (s.next(bins))
        ++frames;
    const QString detail = s.error().detail;
    QCOMPARE(s.error().status == Status::EndsEarly, cut);
    if (cut) {
        // Half of 4 s is 2 s, or 200 frames; 215 leaves room for the header's share of the bytes
        // and for decoder latency.
        QVERIFY2(frames <= 215, qPrintable(QString::number(frames)));
        QVERIFY2(detail.startsWith(QLatin1String("ends early: ")) && detail.contains(words), qPrintable(detail));
    } else {
        // Four seconds give 400 frames; up to ten more are allowed.
        QVERIFY2(frames >= 400 && frames <= 410, qPrintable(QString::number(frames)));
        QVERIFY2(detail.isEmpty(), qPrintable(detail));
    }
}

void TestAnalysis::resamplingKeepsTheWholeBand_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("hz");
    for (int rate : {22050, 44100, 48000, 96000})
        for (double hz : {100.0, 437.0, 1000.0, 2500.0, 4000.0, 5500.0, 6400.0, 7000.0, 7200.0, 7500.0, 7800.0})
            QTest::addRow("%d Hz, %g Hz", rate, hz) << rate << hz;
}

// A sine at another rate, resampled, against the same sine made at 16 kHz: every bin the
// same within 1 dB up to 7.2 kHz (and the quiet ones within a few units); above it the
// filter's edge may only take away, never add.
void TestAnalysis::resamplingKeepsTheWholeBand()
{
    QFETCH(int, rate);
    QFETCH(double, hz);
    const QString source = m_dir.file(QStringLiteral("source.wav"));
    const QString reference = m_dir.file(QStringLiteral("reference.wav"));
    const int floatWav = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    QVERIFY(Signal::write(source, floatWav, rate, 1, 1.0, Signal::sine(hz)));
    QVERIFY(Signal::write(reference, floatWav, kSampleRate, 1, 1.0, Signal::sine(hz)));
    // Opens, seeks to the start and reads frames 0-50, leaving frame 50 (half a second in) in
    // `bins`, well away from the start-up; the && chain stops at the first step that fails and
    // returns false.
    const auto frameOf = [](const QString &path, quint16 *bins) {
        SpectrumStream s;
        return s.open(path).ok() && s.seek(0) && [&] {
            for (int k = 0; k <= 50; ++k)
                if (!s.next(bins))
                    return false;
            return true;
        }();
    };
    quint16 got[kBins];
    quint16 want[kBins];
    QVERIFY(frameOf(source, got));
    QVERIFY(frameOf(reference, want));
    for (int b = 0; b < kBins; ++b) {
        const QString where = QStringLiteral("bin %1: %2 against %3").arg(b).arg(got[b]).arg(want[b]);
        // Above 7.2 kHz only the resampler's filter edge is checked: it may lower a bin, but may
        // raise none by more than 3 units.
        if (hz > 7200)
            QVERIFY2(got[b] <= want[b] + 3, qPrintable(where));
        else if (want[b] >= 16)
            QVERIFY2(std::abs(levelToDbfs(got[b]) - levelToDbfs(want[b])) <= 1.0, qPrintable(where));
        else
            QVERIFY2(std::abs(int(got[b]) - int(want[b])) <= 3, qPrintable(where));
    }
}

void TestAnalysis::soundAbove8kHzStaysOut_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("hz");
    for (int rate : {22050, 44100, 48000, 96000})
        for (double hz : {8000.0, 8300.0, 10000.0, 15000.0, 21000.0, 40000.0})
            if (hz < rate / 2.0)
                QTest::addRow("%d Hz, %g Hz", rate, hz) << rate << hz;
}

// Sound the Orvel's 16 kHz front end cannot carry is at least 60 dB down (a -6 dBFS sine,
// 181 on its bin, leaves nothing above 181 × 10^(-60/40) ≈ 5.7 in any bin).
void TestAnalysis::soundAbove8kHzStaysOut()
{
    QFETCH(int, rate);
    QFETCH(double, hz);
    const QString path = m_dir.file(QStringLiteral("high.wav"));
    QVERIFY(Signal::write(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, rate, 1, 1.0, Signal::sine(hz)));
    SpectrumStream s;
    QVERIFY(s.open(path).ok());
    quint16 bins[kBins];
    for (int k = 0; k < 50; ++k)
        QVERIFY(s.next(bins));
    // Bin 0 is included here, so energy folded down to DC would also be caught.
    const int peak = peakBin(bins, 0);
    QVERIFY2(bins[peak] <= 5, qPrintable(QStringLiteral("bin %1 reads %2").arg(peak).arg(bins[peak])));
}

void TestAnalysis::levelsReadAsDbfs()
{
    // The scale is 40·log10(level / 256): 256 is 0 dBFS, 128 gives 40 × log10(0.5) = -12.041, 64
    // gives -24.082, 2.56 gives -80, and 0 gives minus infinity.
    QCOMPARE(levelToDbfs(256), 0.0);
    QVERIFY(std::abs(levelToDbfs(64) - -24.082) < 0.001);
    QVERIFY(std::abs(levelToDbfs(128) - -12.041) < 0.001);
    QVERIFY(std::abs(levelToDbfs(2.56) - -80.0) < 0.001);
    QVERIFY(std::isinf(levelToDbfs(0)) && levelToDbfs(0) < 0);
}

void TestAnalysis::rewindRepeatsAndSeekLandsNear()
{
    const QString path = m_dir.file(QStringLiteral("sweep.ogg"));
    QVERIFY(Signal::write(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 3.0, Signal::sweep(100, 5000, 3.0)));
    SpectrumStream s;
    QVERIFY(s.open(path).ok());
    QList<QByteArray> straight;
    quint16 bins[kBins];
    while (s.next(bins))
        straight << QByteArray(reinterpret_cast<const char *>(bins), sizeof bins);
    // After a rewind the first 50 frames must be identical to the first pass, byte for byte.
    QVERIFY(s.rewind());
    for (int k = 0; k < 50; ++k) {
        QVERIFY(s.next(bins));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bins), sizeof bins), straight.at(k));
    }
    // The seeks go backward as well as forward; 299 is the last frame of 3 s, so the first pass
    // must have produced at least 300 frames.
    for (qint64 k : {qint64(3), qint64(200), qint64(120), qint64(299)}) {
        QVERIFY(s.seek(k));
        // The position must be exactly the frame asked for, even though a lossy codec may decode
        // slightly differently from there: only bins above 100 are compared, within 2 units, along
        // with the peak bin.
        QCOMPARE(s.position(), k);
        QVERIFY(s.next(bins));
        const quint16 *expected = reinterpret_cast<const quint16 *>(straight.at(int(k)).constData());
        QCOMPARE(peakBin(bins), peakBin(expected));
        for (int b = 0; b < kBins; ++b)
            if (expected[b] > 100)
                QVERIFY2(std::abs(int(bins[b]) - int(expected[b])) <= 2, qPrintable(QStringLiteral("frame %1 bin %2").arg(k).arg(b)));
    }
    // A negative frame is refused.
    QVERIFY(!s.seek(-1));
}

// The analysis needs no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAnalysis)
#include "tst_analysis.moc"
