// Device link throughput: the word scrambler over the program's transfer units, and
// whole commands through the transport lock against the virtual Orvel (no latency), so
// the numbers are the host side's own cost.

#include "device/usbtalix.h"
#include "device/wordscrambler.h"
#include "virtual/virtualorvel.h"

#include <QtTest>

class BenchDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodeWords_data();
    void decodeWords();
    void readFlash256K();
    void readConfig();
    void livePoll();
};

void BenchDevice::initTestCase()
{
    // The device link's debug lines would drown the results.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    VirtualOrvel::reset();
    VirtualOrvel::setLogging(false);
}

void BenchDevice::decodeWords_data()
{
    QTest::addColumn<int>("length");
    for (int length : {48, 1152, 2048, 256 * 1024})
        QTest::addRow("%d bytes", length) << length;
}

void BenchDevice::decodeWords()
{
    QFETCH(int, length);
    QByteArray buffer(length, '\x5A');
    QBENCHMARK {
        DecodeWords(buffer.data(), buffer.size());
    }
}

void BenchDevice::readFlash256K()
{
    USBTALIX device;
    QByteArray buffer(256 * 1024, '\0');
    QBENCHMARK {
        QCOMPARE(device.ReadFlash(buffer.data(), 0x08000000, buffer.size()), 0);
    }
}

void BenchDevice::readConfig()
{
    USBTALIX device;
    QByteArray set(16 * 1152, '\0');
    QBENCHMARK {
        QCOMPARE(device.ReadConfig(set.data(), 0), 0);
    }
}

void BenchDevice::livePoll()
{
    USBTALIX device;
    unsigned char spectrum[1024];
    unsigned char dmx[512];
    QBENCHMARK {
        unsigned char answer[2];
        device.ControlIn(0xFF, 0, 0, answer, 2);
        device.BulkRead(spectrum, sizeof spectrum, 0x81);
        device.BulkRead(dmx, sizeof dmx, 0x82);
        device.BulkRead(dmx, sizeof dmx, 0x83);
    }
}

QTEST_GUILESS_MAIN(BenchDevice)
#include "bench_device.moc"
