// The virtual Orvel fed a sound file (setAudioFile, as ORVEL_VIRTUAL_AUDIO does): it sends
// the frames the preview computes for the same file and configuration, byte for byte,
// and loops the file.

#include <QTest>

#include <cstring>

#include "analysis/preview.h"
#include "device/usbtalix.h"
#include "device/wordscrambler.h"
#include "helpers/signalfile.h"
#include "helpers/testdir.h"
#include "virtual/virtualorvel.h"

namespace V = VirtualOrvel;

namespace {

// Streams on their defaults but for two, and every output channel on a stream.
CfgRecord showRecord()
{
    CfgRecord r;
    std::memset(static_cast<void *>(&r), 0, sizeof r);
    CfgSet::fillDefaults(r);
    for (int k = 0; k < CfgRecord::kPatchEntries; ++k)
        r.patch[k] = quint16(k % 8);
    r.streams[0].integration = 40;
    r.streams[2].avg = 1;
    r.streams[2].characteristic = 2;
    return r;
}

// The device stores the record as configuration 1 and takes it up.
void runOnDevice(const CfgRecord &r)
{
    QByteArray stored(reinterpret_cast<const char *>(&r), sizeof r);
    WordScrambler::encode(stored.data(), int(stored.size()));
    V::writeExternal(CfgSet::kDeviceBase, stored);
    USBTALIX device;
    QCOMPARE(device.UpdateConfig(), 0);
}

QByteArray spectrumBytes(const quint16 *bins)
{
    QByteArray bytes(2 * Analysis::kBins, '\0');
    for (int b = 0; b < Analysis::kBins; ++b) {
        bytes[2 * b] = char(bins[b] & 0xFF);
        bytes[2 * b + 1] = char(bins[b] >> 8);
    }
    return bytes;
}

} // namespace

class TestPreviewVirtual : public QObject
{
    Q_OBJECT

private slots:
    void init() { V::reset(); }
    void cleanupTestCase() { V::reset(); }
    void virtualOrvelSendsThePreviewsFrames();
    void fileLoopsAndBadFileKeepsTheSynthetic();

private:
    ScopedWorkDir m_dir;
};

void TestPreviewVirtual::virtualOrvelSendsThePreviewsFrames()
{
    const QString path = m_dir.file(QStringLiteral("song.flac"));
    const Signal::Wave music = [kick = Signal::kick(), melody = Signal::sweep(300, 3000, 3.0, 0.2)](double t, int c) {
        return 0.6 * kick(t, c) + melody(t, c);
    };
    QVERIFY(Signal::write(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 3.0, music));
    const CfgRecord record = showRecord();
    runOnDevice(record);
    QVERIFY(V::setAudioFile(path));

    Analysis::Preview preview;
    QVERIFY(preview.open(path).ok());
    preview.setRecord(record);
    Analysis::PreviewFrame f;
    int frames = 0;
    int lit = 0;
    USBTALIX device;
    QByteArray spectrum(1024, '\0');
    QByteArray dmx(512, '\0');
    while (preview.next(&f)) {
        // One poll at the frame's moment: the spectrum and the DMX output pipes.
        V::freezeLiveClock(f.index * 10);
        QCOMPARE(device.BulkRead(spectrum.data(), 1024, 0x81), 1024);
        QCOMPARE(device.BulkRead(dmx.data(), 512, 0x82), 512);
        QCOMPARE(spectrum, spectrumBytes(f.spectrum));
        QCOMPARE(dmx, QByteArray(reinterpret_cast<const char *>(f.dmxOut), 512));
        lit += f.dmxOut[0] > 0 ? 1 : 0;
        ++frames;
    }
    QCOMPARE(frames, 300);
    QVERIFY(lit > 20 && lit < 280); // the frames compared carry a show, not a constant
}

void TestPreviewVirtual::fileLoopsAndBadFileKeepsTheSynthetic()
{
    const QString path = m_dir.file(QStringLiteral("tone.wav"));
    QVERIFY(Signal::write(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16000, 1, 1.0, Signal::sweep(200, 2000, 1.0)));
    V::freezeLiveClock(1230);
    const QByteArray synthetic = V::spectrumFrame();
    QVERIFY(!V::setAudioFile(m_dir.file(QStringLiteral("missing.wav"))));
    QCOMPARE(V::spectrumFrame(), synthetic);

    QVERIFY(V::setAudioFile(path));
    QList<QByteArray> pass;
    for (qint64 ms = 0; ms < 1000; ms += 10) {
        V::freezeLiveClock(ms);
        pass << V::spectrumFrame();
    }
    QVERIFY(QSet<QByteArray>(pass.begin(), pass.end()).size() > 90);
    // Past the end it starts again: 100 frames a pass; a moment inside a frame gives that frame.
    for (qint64 ms : {qint64(1000), qint64(1237), qint64(5995), qint64(20), qint64(4550)}) {
        V::freezeLiveClock(ms);
        QCOMPARE(V::spectrumFrame(), pass.at(int(ms / 10 % 100)));
    }
    QVERIFY(V::setAudioFile(QString()));
    V::freezeLiveClock(1230);
    QCOMPARE(V::spectrumFrame(), synthetic);
}

QTEST_GUILESS_MAIN(TestPreviewVirtual)
#include "tst_previewvirtual.moc"
