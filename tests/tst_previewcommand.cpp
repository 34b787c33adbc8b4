// orvelctl preview as a process: its outputs checked before the song is read, a song that
// is no file, values no editor allows, Ctrl-C and SIGTERM, the spectrum bins in JSON and
// CSV, and the timeline picture as a real browser draws it.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>

#include "cfgtestsupport.h"
#include "config/cfgfiles.h"
#include "helpers/bytecompare.h"
#include "helpers/signalfile.h"
#include "helpers/testdir.h"

namespace {

// Outcome of one orvelctl run: code stays -1 when the process did not finish in time, is -2 when
// it ended abnormally, and otherwise holds its exit code.
struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// Wraps a whole configuration set in the whole-set file format with fixed on-times of 1.0 and 0.5,
// so each test's configuration file differs only in its set.
QByteArray wholeSetFile(const QByteArray &set)
{
    CfgFiles::WholeSet content;
    content.set = set;
    content.deviceOnTime = 1.0;
    content.streamOnTime = 0.5;
    return CfgFiles::encodeWholeSet(content);
}

// The default set with DMX 1-4 on stream 1 and DMX 5 on stream 2 in configuration 1.
QByteArray showSet()
{
    QByteArray set = CfgTest::defaultImage();
    // The image's first bytes are read as one CfgRecord, so only the first configuration changes;
    // patch entries hold stream indexes from 0, so 0 means stream 1 and 1 means stream 2.
    CfgRecord *first = reinterpret_cast<CfgRecord *>(set.data());
    for (int k = 0; k < 4; ++k)
        first->patch[k] = 0;
    first->patch[4] = 1;
    return set;
}

// A fresh working directory per test with three inputs: a 3 s stereo song, the show configuration,
// and a text file named like a sound file; ok is true only when all three were written, since the
// && chain stops at the first failure.
class Folder
{
public:
    Folder()
    {
        // A kick at 0.7 plus a quiet 3 kHz sine puts sound in a low band and in one narrow high
        // band; the bin, CSV and browser tests below look for both.
        const auto kickAndTone = [](double t, int c) { return Signal::kick()(t, c) * 0.7 + Signal::sine(3000, 0.25)(t, c); };
        ok = Signal::write(file("song.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 3.0, kickAndTone)
             && CfgTest::writeFile(file("show.cfg731"), wholeSetFile(showSet()))
             && CfgTest::writeFile(file("notes.wav"), "not a sound file\n");
    }
    QString file(const QString &name) const { return m_dir.file(name); }
    QString path() const { return m_dir.path(); }

    // Runs orvelctl in the folder with standard input on the null device, so the tool never waits
    // for typed input, and collects the exit code and both outputs as text.
    Run run(const QStringList &args, int timeoutMs = 60000) const
    {
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(ORVELCTL_PATH), args);
        Run r;
        // On timeout the process is killed and reaped so none outlives the test; code is left at
        // -1 and err says why.
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished();
            r.err = QStringLiteral("(did not finish)");
            return r;
        }
        // An abnormal exit maps to -2, so a crash can never match an expected code such as 0.
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    bool ok = false;

private:
    ScopedWorkDir m_dir;
};

// The configuration is named relative to the folder, which run() makes the working directory.
QStringList previewOf(const QString &song, const QStringList &more)
{
    return QStringList{QStringLiteral("preview"), song, QStringLiteral("--config"), QStringLiteral("show.cfg731")} + more;
}

} // namespace

class TestPreviewCommand : public QObject
{
    Q_OBJECT

private slots:
    void outputsAreCheckedBeforeTheSong_data();
    void outputsAreCheckedBeforeTheSong();
    void songThatIsNoFileIsRefusedByName();
    void valuesNoEditorAllowsAreRefusedUnlessForced_data();
    void valuesNoEditorAllowsAreRefusedUnlessForced();
    void oneSignalEndsThePreview_data();
    void oneSignalEndsThePreview();
    void binsAddToJsonAndCsv();
    void svgToStandardOutputAlone();
    void browserDrawsTheLanesAndTheSpectrogram();
};

// Each row gives the song to preview, the extra arguments, the expected exit code and words
// standard error must contain.
void TestPreviewCommand::outputsAreCheckedBeforeTheSong_data()
{
    QTest::addColumn<QString>("song");
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("words");

    // A song that is not a sound file shows that the output was refused before it was read.
    QTest::newRow("the song itself") << "song.wav" << QStringList{"--svg", "song.wav"} << 64 << "song.wav: is also an input";
    // Every row but the first previews notes.wav: had the tool read the song before checking its
    // outputs it would have failed on that file, and the check on notes.wav below rules that out.
    QTest::newRow("the configuration") << "notes.wav" << QStringList{"--svg", "show.cfg731"} << 64
                                       << "show.cfg731: is also an input";
    QTest::newRow("a folder") << "notes.wav" << QStringList{"--svg", "pictures"} << 4 << "is a folder";
    QTest::newRow("a FIFO") << "notes.wav" << QStringList{"--svg", "pipe.svg"} << 4 << "is a FIFO";
    QTest::newRow("a device node") << "notes.wav" << QStringList{"--svg", "/dev/full"} << 4 << "is a device node";
    QTest::newRow("a missing folder") << "notes.wav" << QStringList{"--svg", "gone/show.svg"} << 4
                                      << "its folder does not exist";
    QTest::newRow("stdout beside JSON") << "notes.wav" << QStringList{"--svg", "-", "--json"} << 64
                                        << "standard output carries the JSON document";
    QTest::newRow("stdout beside CSV") << "notes.wav" << QStringList{"--svg", "-", "--csv"} << 64
                                       << "standard output carries the CSV";
    QTest::newRow("--bins with neither") << "notes.wav" << QStringList{"--bins"} << 64 << "--bins: adds the spectrum";
}

void TestPreviewCommand::outputsAreCheckedBeforeTheSong()
{
    QFETCH(QString, song);
    QFETCH(QStringList, more);
    QFETCH(int, code);
    QFETCH(QString, words);
    Folder f;
    QVERIFY(f.ok);
    // The folder and the FIFO are made for every row, so each row's output target exists exactly
    // as its name says.
    QVERIFY(QDir(f.path()).mkdir(QStringLiteral("pictures")));
    QCOMPARE(::mkfifo(QFile::encodeName(f.file(QStringLiteral("pipe.svg"))).constData(), 0600), 0);
    // The inputs' bytes before the run, to show below that a refused output never overwrote them.
    const QByteArray songBefore = Bytes::fileBytes(f.file(QStringLiteral("song.wav")));
    const QByteArray configBefore = Bytes::fileBytes(f.file(QStringLiteral("show.cfg731")));

    const Run r = f.run(previewOf(song, more));
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(words), qPrintable(r.err));
    // No message may name notes.wav, which proves the song was never opened.
    QVERIFY2(!r.err.contains(QLatin1String("notes.wav")), qPrintable(r.err));
    QCOMPARE(Bytes::fileBytes(f.file(QStringLiteral("song.wav"))), songBefore);
    QCOMPARE(Bytes::fileBytes(f.file(QStringLiteral("show.cfg731"))), configBefore);
    // Nothing that starts a picture may reach standard output on a refusal.
    QVERIFY(!r.out.contains(QLatin1String("<svg")));
}

// A FIFO gives no file to look into: refused with its name at once, not read as empty.
void TestPreviewCommand::songThatIsNoFileIsRefusedByName()
{
    Folder f;
    QVERIFY(f.ok);
    // Reading a FIFO with no writer could wait forever, so the limit is cut to ten seconds; a tool
    // that blocked there fails with code -1 instead of hanging the suite.
    QCOMPARE(::mkfifo(QFile::encodeName(f.file(QStringLiteral("live.wav"))).constData(), 0600), 0);
    const Run r = f.run(previewOf(QStringLiteral("live.wav"), {}), 10000);
    QCOMPARE(r.code, 4);
    QVERIFY2(r.err.contains(QLatin1String("orvelctl: live.wav: cannot be opened: it is a FIFO")), qPrintable(r.err));
    // The refusal must come from the file's kind, not from reading it and finding no data.
    QVERIFY(!r.err.contains(QLatin1String("empty")));
}

// Each row gives the configuration slot to preview, whether --force is passed, and the expected
// exit code.
void TestPreviewCommand::valuesNoEditorAllowsAreRefusedUnlessForced_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("code");
    QTest::newRow("configuration 3 refused") << 3 << false << 4;
    QTest::newRow("configuration 3 forced") << 3 << true << 0;
    QTest::newRow("configuration 1 has none") << 1 << false << 0;
}

void TestPreviewCommand::valuesNoEditorAllowsAreRefusedUnlessForced()
{
    QFETCH(int, slot);
    QFETCH(bool, force);
    QFETCH(int, code);
    Folder f;
    QVERIFY(f.ok);
    // odd.cfg731 carries the out-of-range image; the rows show that only configuration 3 holds the
    // offending values.
    QVERIFY(CfgTest::writeFile(f.file(QStringLiteral("odd.cfg731")), wholeSetFile(CfgTest::outOfRangeImage())));
    QStringList args{QStringLiteral("preview"), QStringLiteral("song.wav"), QStringLiteral("--config"),
                     QStringLiteral("odd.cfg731"), QStringLiteral("--slot"), QString::number(slot)};
    if (force)
        args << QStringLiteral("--force");
    const Run r = f.run(args);
    QCOMPARE(r.code, code);
    for (const QString &line : CfgTest::outOfRangeLines())
        QCOMPARE(r.err.contains(QStringLiteral("orvelctl: warning: ") + line), slot == 3);
    // The refusal line, with its count of five values, appears only when the run is refused.
    QCOMPARE(r.err.contains(QLatin1String("odd.cfg731: refused: 5 value(s) outside the editors' ranges")), code == 4);
    // The 3 s song gives 300 frames, one per 10 ms; the summary is printed only when the preview
    // ran.
    QCOMPARE(r.out.contains(QLatin1String("Frames: 300")), code == 0);
}

void TestPreviewCommand::oneSignalEndsThePreview_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("json");
    QTest::newRow("Ctrl-C, CSV") << int(SIGINT) << false;
    QTest::newRow("SIGTERM, CSV") << int(SIGTERM) << false;
    QTest::newRow("SIGTERM, JSON") << int(SIGTERM) << true;
}

// Twenty minutes of sound, stopped once frames flow: exit 130 at once, the JSON document
// closed and saying so, and no picture (nor any part of one) left behind.
void TestPreviewCommand::oneSignalEndsThePreview()
{
    QFETCH(int, signal);
    QFETCH(bool, json);
    Folder f;
    QVERIFY(f.ok);
    // Twenty minutes at 8000 Hz mono is long enough that the run cannot end on its own before the
    // signal lands.
    QVERIFY(Signal::write(f.file(QStringLiteral("long.wav")), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1200.0,
                          Signal::sine(440)));
    QProcess p;
    p.setWorkingDirectory(f.path());
    p.start(QStringLiteral(ORVELCTL_PATH),
            previewOf(QStringLiteral("long.wav"), {json ? QStringLiteral("--json") : QStringLiteral("--csv"),
                                                   QStringLiteral("--svg"), QStringLiteral("long.svg")}));
    // Waiting for the first output makes the signal arrive while frames are flowing, not during
    // start-up.
    QVERIFY(p.waitForReadyRead(30000));
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(p.processId()), signal);
    QVERIFY(p.waitForFinished(30000));
    // The clock starts just before the signal, so this bounds how long the tool takes to stop,
    // here five seconds.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 130);
    const QByteArray out = p.readAllStandardOutput();
    QVERIFY(p.readAllStandardError().contains("orvelctl: interrupted preview"));
    if (json) {
        QJsonParseError error;
        // The JSON must still parse whole, so the interrupted run closed its document.
        const QJsonObject doc = QJsonDocument::fromJson(out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc.value(QStringLiteral("exitCode")).toInt(), 130);
        QCOMPARE(doc.value(QStringLiteral("error")).toObject().value(QStringLiteral("kind")).toString(),
                 QStringLiteral("interrupted"));
    }
    // Any file whose name begins with long.svg counts, so a partly written or temporary picture
    // also fails the test.
    const QStringList left = QDir(f.path()).entryList(QDir::Files);
    for (const QString &name : left)
        QVERIFY2(!name.startsWith(QLatin1String("long.svg")), qPrintable(name));
}

// --bins adds the 512 bins of each frame; every other field stays as it was.
void TestPreviewCommand::binsAddToJsonAndCsv()
{
    Folder f;
    QVERIFY(f.ok);
    const Run plain = f.run(previewOf(QStringLiteral("song.wav"), {QStringLiteral("--json")}));
    const Run withBins = f.run(previewOf(QStringLiteral("song.wav"), {QStringLiteral("--json"), QStringLiteral("--bins")}));
    QCOMPARE(plain.code, 0);
    QCOMPARE(withBins.code, 0);
    const QJsonObject a = QJsonDocument::fromJson(plain.out.toUtf8()).object();
    const QJsonObject b = QJsonDocument::fromJson(withBins.out.toUtf8()).object();
    // 15.625 Hz a bin times 512 bins spans 8000 Hz.
    QCOMPARE(b.value(QStringLiteral("binHz")).toDouble(), 15.625);
    const QJsonArray framesA = a.value(QStringLiteral("frames")).toArray();
    const QJsonArray framesB = b.value(QStringLiteral("frames")).toArray();
    QCOMPARE(framesA.size(), 300);
    QCOMPARE(framesB.size(), framesA.size());
    // All top-level fields but frames and seconds must match between the two runs; frames are
    // compared one by one below.
    for (const QString &key : a.keys())
        if (key != QLatin1String("frames") && key != QLatin1String("seconds"))
            QCOMPARE(b.value(key), a.value(key));
    for (int k = 0; k < framesA.size(); ++k) {
        QJsonObject frame = framesB.at(k).toObject();
        // take() removes the bins from the copy, so what is left must equal the frame of the run
        // without --bins.
        const QJsonArray bins = frame.take(QStringLiteral("bins")).toArray();
        QCOMPARE(bins.size(), 512);
        QCOMPARE(frame, framesA.at(k).toObject());
    }
    // The steady 3 kHz tone peaks on bin 192 once the window is full of it.
    const QJsonArray bins = framesB.at(150).toObject().value(QStringLiteral("bins")).toArray();
    // The search starts at bin 100 (1562.5 Hz), so the kick's strong low bins cannot win; 3000 Hz
    // divided by 15.625 is bin 192. Frame 150 lies at 1.5 s, mid-song.
    int peak = 100;
    for (int i = 100; i < 512; ++i)
        if (bins.at(i).toInt() > bins.at(peak).toInt())
            peak = i;
    QCOMPARE(peak, 192);

    const Run csv = f.run(previewOf(QStringLiteral("song.wav"), {QStringLiteral("--csv"), QStringLiteral("--bins")}));
    QCOMPARE(csv.code, 0);
    // One header line plus one line per frame gives 301.
    const QStringList lines = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 301);
    const QStringList header = lines.first().split(QLatin1Char(','));
    // One first column, eight and five more columns, then 512 bins, so bin0 sits at index 1 + 8 +
    // 5 = 14.
    QCOMPARE(header.size(), 1 + 8 + 5 + 512);
    QCOMPARE(header.at(14), QStringLiteral("bin0"));
    QCOMPARE(header.last(), QStringLiteral("bin511"));
    const QStringList row = lines.at(151).split(QLatin1Char(','));
    QCOMPARE(row.size(), header.size());
    QCOMPARE(row.at(14 + 192).toInt(), bins.at(192).toInt());
}

// `--svg -` alone: the picture is standard output, the summary goes to standard error.
void TestPreviewCommand::svgToStandardOutputAlone()
{
    Folder f;
    QVERIFY(f.ok);
    // With only --svg -, standard output must be the picture alone, so the summary has to move to
    // standard error.
    const Run r = f.run(previewOf(QStringLiteral("song.wav"), {QStringLiteral("--svg"), QStringLiteral("-")}));
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(QLatin1String("<?xml")));
    QVERIFY(r.out.trimmed().endsWith(QLatin1String("</svg>")));
    QVERIFY2(r.err.contains(QLatin1String("Frames: 300")), qPrintable(r.err));
}

namespace {

// A rectangle as read from an element's x, y, width and height attributes; any attribute that is
// absent reads as 0.
struct Box
{
    double x = 0, y = 0, w = 0, h = 0;
};

// The lanes and the spectrogram as the picture places them.
bool readLayout(const QByteArray &svg, QList<Box> *lanes, Box *spectrogram, Box *image)
{
    // Walks every start element in document order; lane rectangles are appended in the order they
    // appear, while the spectrogram and image keep the last match.
    QXmlStreamReader xml(svg);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        const Box box{a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble(),
                      a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble()};
        if (xml.name() == QLatin1String("rect") && a.value(QLatin1String("class")) == QLatin1String("lane"))
            lanes->append(box);
        else if (xml.name() == QLatin1String("rect") && a.value(QLatin1String("class")) == QLatin1String("spectrogram"))
            *spectrogram = box;
        else if (xml.name() == QLatin1String("image"))
            *image = box;
        // Stops at the first parse error rather than reading on past it.
        if (xml.hasError())
            return false;
    }
    // Any parse error except a premature end of the document makes the layout unreadable.
    return !xml.hasError() || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
}

} // namespace

// Headless Chromium draws the picture; the lanes show their streams' colours where the
// music drives them, the spectrogram shows the tone's row bright and the empty top dark.
void TestPreviewCommand::browserDrawsTheLanesAndTheSpectrogram()
{
    // Without a chromium executable on the path the test is skipped, not failed.
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        QSKIP("chromium is not installed (scripts/deps.sh installs it)");
    Folder f;
    QVERIFY(f.ok);
    const Run r = f.run(previewOf(QStringLiteral("song.wav"), {QStringLiteral("--svg"), QStringLiteral("show.svg")}));
    QCOMPARE(r.code, 0);
    const QByteArray svg = Bytes::fileBytes(f.file(QStringLiteral("show.svg")));
    QList<Box> lanes;
    Box spectrogram;
    Box image;
    QVERIFY(readLayout(svg, &lanes, &spectrogram, &image));
    // Eight lane rectangles, one per stream; the spectrogram is 128 rows high, and 128 rows of
    // 62.5 Hz reach 8000 Hz.
    QCOMPARE(lanes.size(), 8);
    QVERIFY(spectrogram.h == 128 && image.w > 0);
    QVERIFY(svg.contains("Stream 1 \xe2\x86\x92 DMX 1-4") && svg.contains("Stream 2 \xe2\x86\x92 DMX 5")
            && svg.contains("Stream 3 \xe2\x86\x92 not patched"));
    // Labels at 1.0 s and 3.0 s show the time axis covers the whole 3 s song.
    QVERIFY(svg.contains(">0:01.0</text>") && svg.contains(">0:03.0</text>"));

    // The first width and height pair in the text is taken as the picture's size and sizes the
    // browser window, so at scale factor 1 the screenshot's pixels match the SVG's units.
    const QRegularExpression size(QStringLiteral("width=\"(\\d+)\" height=\"(\\d+)\""));
    const auto m = size.match(QString::fromUtf8(svg));
    QVERIFY(m.hasMatch());
    const QString png = f.file(QStringLiteral("show.png"));
    QProcess browser;
    browser.setWorkingDirectory(f.path());
    browser.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                             QStringLiteral("--hide-scrollbars"), QStringLiteral("--force-device-scale-factor=1"),
                             QStringLiteral("--user-data-dir=") + f.file(QStringLiteral("profile")),
                             QStringLiteral("--screenshot=") + png,
                             QStringLiteral("--window-size=%1,%2").arg(m.captured(1), m.captured(2)),
                             QUrl::fromLocalFile(f.file(QStringLiteral("show.svg"))).toString()});
    QVERIFY(browser.waitForFinished(120000));
    QImage shot(png);
    QVERIFY2(!shot.isNull(), browser.readAllStandardError().right(2000).constData());
    // The screenshot must be exactly as wide as the picture, or the pixel positions below would be
    // off.
    QCOMPARE(shot.width(), m.captured(1).toInt());

    // A pixel of a lane's colour: its hue, strong or light, against the lane's grey.
    const QColor colours[8] = {QColor(0xff0000), QColor(0xffaa00), QColor(0xaaff00), QColor(0x00ff00),
                               QColor(0x00ffaa), QColor(0x00aaff), QColor(0x0000ff), QColor(0xaa00ff)};
    // Matches on hue within 12 degrees, measured around the circle: hues 350 and 0 differ by
    // min(350, 10) = 10, a match. Saturation above 40 keeps the lane's grey from ever counting.
    const auto ofColour = [](QRgb pixel, const QColor &colour) {
        const QColor p = QColor::fromRgb(pixel);
        const int hueGap = std::abs(p.hsvHue() - colour.hsvHue());
        return p.hsvSaturation() > 40 && std::min(hueGap, 360 - hueGap) < 12;
    };
    // Stream 1 (the kick's band, 15-500 Hz) and stream 7 (the tone's, 2.9-3.4 kHz) light;
    // stream 4 (1.5-1.9 kHz, where nothing sounds) never does.
    for (int lane : {0, 6, 3}) {
        // Lane indexes 0, 6 and 3 are streams 1, 7 and 4.
        const Box &box = lanes.at(lane);
        int hits = 0;
        // Scans one row three pixels above the lane's bottom edge, leaving out one column at each
        // side so the border is not counted.
        for (int x = int(box.x) + 1; x < int(box.x + box.w) - 1; ++x)
            if (ofColour(shot.pixel(x, int(box.y + box.h) - 3), colours[lane]))
                ++hits;
        // The kick lights its lane in six short peaks, the steady tone all along.
        const int fewest = lane == 0 ? 12 : int(box.w * 0.9);
        // Stream 4's band holds no sound, so even a single lit pixel fails.
        if (lane == 3)
            QCOMPARE(hits, 0);
        else
            QVERIFY2(hits >= fewest, qPrintable(QStringLiteral("lane %1: %2").arg(lane + 1).arg(hits)));
    }
    // The spectrogram: the 3 kHz row bright across, the 7.5 kHz row dark.
    // A row is 62.5 Hz, 8 kHz at the top: 3 kHz is row 48 from the bottom.
    const int toneRow = int(spectrogram.y + spectrogram.h - 1 - 3000.0 / 62.5);
    const int emptyRow = int(spectrogram.y + spectrogram.h - 1 - 7500.0 / 62.5);
    // The middle column of the embedded image falls at mid-song, where the tone is steady.
    const int middle = int(image.x + image.w / 2);
    // The red channel over 200 marks the bright tone row; under 60 marks the dark row with no
    // sound.
    QVERIFY2(qRed(shot.pixel(middle, toneRow)) > 200, qPrintable(QString::number(shot.pixel(middle, toneRow), 16)));
    QVERIFY2(qRed(shot.pixel(middle, emptyRow)) < 60, qPrintable(QString::number(shot.pixel(middle, emptyRow), 16)));
}

QTEST_MAIN(TestPreviewCommand)
#include "tst_previewcommand.moc"
