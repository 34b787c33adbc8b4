// Configuration Get and Set against the virtual Orvel: the requests they send, what they
// store, and every failure box with what follows it.
#include <QPushButton>
#include <QTextBrowser>
#include <QTranslator>
#include <QtEndian>
#include <QtTest>

#include "cfgtestsupport.h"
#include "config/versionblock.h"

using namespace CfgTest;
using VirtualOrvel::FaultKind;
using VirtualOrvel::FaultRule;

namespace {

constexpr quint32 kVersionBlock = 0x0803FFD0;

QString buttonText(QMessageBox::StandardButton button)
{
    QMessageBox box;
    box.setStandardButtons(button);
    return box.button(button)->text();
}

const QString kGetErrorText = QStringLiteral("GetMusicConfiguration Error! \nCheck USB Cable\nRepeat? ");

QString setErrorText(int n)
{
    return QStringLiteral("Configuration %1 Set - Error\nCheck USB Cable!\nContinue?").arg(n);
}

// The control requests of the log without the identity requests each opening sends.
QVector<int> commandRequests()
{
    QVector<int> codes;
    for (const VirtualOrvel::Transfer &t : VirtualOrvel::controlLog())
        if (t.request != 0xFE && t.request != 0xFF)
            codes << t.request;
    return codes;
}

FaultRule rule(int request, FaultKind kind, int skip, int times)
{
    FaultRule r;
    r.request = request;
    r.kind = kind;
    r.skip = skip;
    r.times = times;
    return r;
}

QByteArray versionBlock(const QByteArray &revisionText, qint32 major, qint32 minor)
{
    QByteArray block(48, '\0');
    block.replace(0, revisionText.size(), revisionText);
    qToLittleEndian(major, block.data() + 8);
    qToLittleEndian(minor, block.data() + 12);
    return block;
}

// Error box answered No at once, or Yes (the same record again) and then No.
void addRetryRows()
{
    QTest::addColumn<bool>("retryFirst");
    QTest::newRow("No at once") << false;
    QTest::newRow("Yes, then No") << true;
}

} // namespace

class TestCfgTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init() { w = std::make_unique<Window>(); }
    void cleanup()
    {
        QCOMPARE(w->dialogs.pending(), 0);
        w.reset();
        VirtualOrvel::clearFaults();
    }

    void noDeviceShowsBothBoxesAndSendsNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Get") << QStringLiteral("pushButtonCfgGet");
        QTest::newRow("Set") << QStringLiteral("pushButtonCfgSet");
    }

    void noDeviceShowsBothBoxesAndSendsNothing()
    {
        QFETCH(QString, button);
        VirtualOrvel::setPlugged(false);
        const QByteArray before = w->document.image();
        const bool set = button == QStringLiteral("pushButtonCfgSet");
        if (set)
            w->dialogs.clickButton(QStringLiteral("Send all")); // the set still holds the defaults
        w->dialogs.pressButton(QMessageBox::Ok);
        w->find<QPushButton>(button.toLatin1().constData())->click();
        TestUi::waitForJobs();

        // A device that does not answer is a connection problem, not a reason to upgrade.
        const QList<TestUi::DialogRecord> boxes = w->dialogs.records().mid(set ? 1 : 0);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, int(QMessageBox::Critical));
        QCOMPARE(boxes[0].title, QStringLiteral("USB"));
        QCOMPARE(boxes[0].text, QStringLiteral("USB Connection problem"));
        QCOMPARE(boxes[0].buttons, QStringList{buttonText(QMessageBox::Ok)});
        // Nothing but the failed version read on the link that was open before the unplug.
        const QVector<VirtualOrvel::Transfer> log = VirtualOrvel::controlLog();
        QVERIFY(log.size() <= 1);
        for (const VirtualOrvel::Transfer &t : log) {
            QCOMPARE(t.request, 1);
            QVERIFY(t.result < 0);
        }
        QCOMPARE(w->document.image(), before);
    }

    void versionBlockFields_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::newRow("all zero") << versionBlock("", 0, 0) << 0 << 0 << 0;
        QTest::newRow("revision text") << versionBlock("1234", 3, 3) << 3 << 3 << 1234;
        QTest::newRow("eight digits, no end mark") << versionBlock("12345678", 1, -2) << 1 << -2 << 12345678;
        QTest::newRow("not a number") << versionBlock("12ab", 2, 7) << 2 << 7 << 0;
    }

    void versionBlockFields()
    {
        QFETCH(QByteArray, block);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        const DeviceVersion v = parseVersionBlock(reinterpret_cast<const unsigned char *>(block.constData()));
        QCOMPARE(v.major, major);
        QCOMPARE(v.minor, minor);
        QCOMPARE(v.revision, revision);
    }

    // Any version block that can be read lets the transfer go on; its numbers reach
    // only the debug output.
    void zeroVersionBlockIsAccepted()
    {
        VirtualOrvel::writeInternal(kVersionBlock, QByteArray(48, '\0'));
        setDeviceStore(patternImage(8));
        QTest::ignoreMessage(QtDebugMsg, "v.version_major=0, v.version_minor=0, rev_nr=0, ");
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        QCOMPARE(w->dialogs.records().size(), 0);
        QCOMPARE(w->document.image(), patternImage(8));
    }

    // A whole Get and then a whole Set send exactly the requests that the version check,
    // the handshake and the chunking make, and leave the set in the device's store.
    void fullGetThenSet()
    {
        const QByteArray onDevice = patternImage(5);
        setDeviceStore(onDevice);
        selectConfiguration(w->window.get(), 12);
        VirtualOrvel::clearLog();

        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        QCOMPARE(w->dialogs.records().size(), 0);
        QCOMPARE(w->document.image(), onDevice);
        QCOMPARE(w->document.current(), 11);
        QVERIFY(tablesShowRecord(w->window.get(), 11));

        // Version block; then per record: status (clear), set bit 0, status (set), three
        // chunks, clear bit 0; then the two timers.
        QVector<int> expected{1};
        for (int n = 0; n < 16; ++n)
            expected << 9 << 7 << 9 << 5 << 5 << 5 << 8;
        expected << 13 << 14;
        QCOMPARE(commandRequests(), expected);
        const QVector<VirtualOrvel::Transfer> log = VirtualOrvel::controlLog();
        int chunk = 0;
        for (const VirtualOrvel::Transfer &t : log) {
            if (t.request != 5)
                continue;
            const quint32 address = CfgSet::deviceAddress(chunk / 3) + quint32(chunk % 3) * 512;
            QCOMPARE(t.value, int(address & 0xFFFF));
            QCOMPARE(t.index, int(address >> 16));
            QCOMPARE(t.length, chunk % 3 == 2 ? 128 : 512);
            ++chunk;
        }
        QCOMPARE(VirtualOrvel::updateConfigCount(), 0);

        const QByteArray edited = patternImage(6);
        w->document.setImage(edited);
        VirtualOrvel::clearLog();
        w->find<QPushButton>("pushButtonCfgSet")->click();
        TestUi::waitForJobs();
        QCOMPARE(w->dialogs.records().size(), 0);

        expected = {1};
        for (int n = 0; n < 16; ++n) {
            expected << 9 << 7 << 9 << 6 << 6 << 6 << 6 << 6 << 8; // write
            expected << 9 << 7 << 9 << 5 << 5 << 5 << 8;          // read back
        }
        expected << 15;
        QCOMPARE(commandRequests(), expected);
        int writes = 0;
        for (const VirtualOrvel::Transfer &t : VirtualOrvel::controlLog()) {
            if (t.request != 6)
                continue;
            const quint32 address = CfgSet::deviceAddress(writes / 5) + quint32(writes % 5) * 256;
            QCOMPARE(t.value, int(address & 0xFFFF));
            QCOMPARE(t.index, int(address >> 16));
            QCOMPARE(t.length, writes % 5 == 4 ? 128 : 256);
            ++writes;
        }
        QCOMPARE(deviceStore(), scrambledPerRecord(edited));
        QCOMPARE(w->document.image(), edited);
        QCOMPARE(VirtualOrvel::updateConfigCount(), 1);
        QCOMPARE(w->find<QTextBrowser>("txt")->toPlainText(),
                 QStringLiteral("Read 16 configurations from the Orvel\n"
                                "Wrote and verified 16 configurations; the Orvel took them up"));
    }

    void getWithStatusBitNeverSet()
    {
        QFETCH(bool, retryFirst);
        VirtualOrvel::setStatusBit0StuckClear(true);
        const QByteArray before = w->document.image();
        if (retryFirst)
            w->dialogs.pressButton(QMessageBox::Yes);
        w->dialogs.pressButton(QMessageBox::No);
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();

        const int boxes = retryFirst ? 2 : 1;
        QCOMPARE(w->dialogs.records().size(), boxes);
        for (const TestUi::DialogRecord &box : w->dialogs.records()) {
            QCOMPARE(box.icon, int(QMessageBox::Critical));
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.text, kGetErrorText);
            QCOMPARE(box.buttons.size(), 2);
            QVERIFY(box.buttons.contains(buttonText(QMessageBox::Yes)));
            QVERIFY(box.buttons.contains(buttonText(QMessageBox::No)));
            QCOMPARE(box.defaultButton, buttonText(QMessageBox::Yes));
        }
        // 100 attempts per box, each with 11 status reads and 11 set requests.
        QCOMPARE(controlCount(9), boxes * 100 * 11);
        QCOMPARE(controlCount(7), boxes * 100 * 11);
        QCOMPARE(controlCount(5), 0);
        QCOMPARE(controlCount(15), 0);
        QCOMPARE(w->document.image(), before);
    }

    void getWithStatusBitNeverSet_data() { addRetryRows(); }

    void setWithStatusBitNeverSet()
    {
        QFETCH(bool, retryFirst);
        VirtualOrvel::setStatusBit0StuckClear(true);
        const QByteArray store = deviceStore();
        w->dialogs.clickButton(QStringLiteral("Send all")); // the set still holds the defaults
        if (retryFirst)
            w->dialogs.pressButton(QMessageBox::Yes);
        w->dialogs.pressButton(QMessageBox::No);
        w->find<QPushButton>("pushButtonCfgSet")->click();
        TestUi::waitForJobs();

        const int boxes = retryFirst ? 2 : 1;
        QCOMPARE(w->dialogs.records().size(), 1 + boxes);
        for (const TestUi::DialogRecord &box : w->dialogs.records().mid(1)) {
            QCOMPARE(box.icon, int(QMessageBox::Critical));
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.text, setErrorText(0));
            QCOMPARE(box.buttons.size(), 2);
            QCOMPARE(box.defaultButton, buttonText(QMessageBox::No));
        }
        const QString expectedLog = (QStringList(boxes, QStringLiteral("Configuration 0 Set - Error"))
                                     << QStringLiteral("Wrote no configuration; writing stopped at 1, the Orvel keeps what it held"))
                                        .join(QLatin1Char('\n'));
        QCOMPARE(w->find<QTextBrowser>("txt")->toPlainText(), expectedLog);
        // 5 write attempts per box, each with 11 status reads and 11 set requests.
        QCOMPARE(controlCount(9), boxes * 5 * 11);
        QCOMPARE(controlCount(7), boxes * 5 * 11);
        QCOMPARE(controlCount(6), 0);
        QCOMPARE(controlCount(15), 1);
        QCOMPARE(commandRequests().last(), 15);
        QCOMPARE(deviceStore(), store);
    }

    void setWithStatusBitNeverSet_data() { addRetryRows(); }

    // A device that already shows the access flag is not asked to set it, and is still
    // asked to clear it after the record.
    void statusBitAlreadySet()
    {
        VirtualOrvel::setStatus(1);
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        QVector<int> requests = commandRequests();
        QCOMPARE(requests.mid(0, 6), (QVector<int>{1, 9, 5, 5, 5, 8}));
        QCOMPARE(controlCount(8), 16);

        VirtualOrvel::setStatus(1);
        VirtualOrvel::clearLog();
        w->find<QPushButton>("pushButtonCfgSet")->click();
        TestUi::waitForJobs();
        requests = commandRequests();
        QCOMPARE(requests.mid(0, 8), (QVector<int>{1, 9, 6, 6, 6, 6, 6, 8}));
        QCOMPARE(controlCount(8), 32);
        QCOMPARE(w->dialogs.records().size(), 0);
    }

    // One byte of a read-back that differs from the set once: the record is read again,
    // found as written, and neither written again nor reported.
    void readBackDifferingInOneByte_data()
    {
        QTest::addColumn<int>("chunk");  // which of the three read-back chunks
        QTest::addColumn<int>("offset"); // byte within that chunk
        QTest::newRow("first patch byte") << 0 << 0;
        QTest::newRow("byte 15 of stream 1") << 2 << 15;
        QTest::newRow("byte 15 of stream 8") << 2 << 127;
    }

    void readBackDifferingInOneByte()
    {
        QFETCH(int, chunk);
        QFETCH(int, offset);
        const QByteArray set = patternImage(9);
        w->document.setImage(set);
        FaultRule corrupt = rule(5, FaultKind::Corrupt, chunk, 1);
        corrupt.offset = offset;
        VirtualOrvel::addFault(corrupt);

        w->find<QPushButton>("pushButtonCfgSet")->click();
        TestUi::waitForJobs();

        QCOMPARE(w->dialogs.records().size(), 0);
        QCOMPARE(w->find<QTextBrowser>("txt")->toPlainText(),
                 QStringLiteral("Wrote and verified 16 configurations; the Orvel took them up"));
        QCOMPARE(controlCount(6), 16 * 5); // every record written once
        QCOMPARE(controlCount(5), 17 * 3); // record 0 read back twice
        QCOMPARE(controlCount(15), 1);
        QCOMPARE(deviceStore(), scrambledPerRecord(set));
        QCOMPARE(w->document.image(), set);
    }

    void noToSetBoxAtSevenLeavesLaterSlots()
    {
        const QByteArray storeBefore = deviceStore();
        const QByteArray set = patternImage(10);
        w->document.setImage(set);
        // Every external-flash write after those of records 0 to 6 fails.
        VirtualOrvel::addFault(rule(6, FaultKind::Fail, 7 * 5, -1));

        w->dialogs.pressButton(QMessageBox::No);
        w->find<QPushButton>("pushButtonCfgSet")->click();
        TestUi::waitForJobs();

        QCOMPARE(w->dialogs.records().size(), 1);
        QCOMPARE(w->dialogs.records()[0].text, setErrorText(7));
        QCOMPARE(w->find<QTextBrowser>("txt")->toPlainText(),
                 QStringLiteral("Configuration 7 Set - Error\n"
                                "Wrote and verified configurations 1-7 of 16; writing stopped at 8, "
                                "the Orvel keeps what it held from there on"));
        const QByteArray store = deviceStore();
        QCOMPARE(store.left(7 * kRecord), scrambledPerRecord(set).left(7 * kRecord));
        QCOMPARE(store.mid(7 * kRecord), storeBefore.mid(7 * kRecord));
        QCOMPARE(controlCount(15), 1);
        QCOMPARE(commandRequests().last(), 15);
        QCOMPARE(VirtualOrvel::updateConfigCount(), 1);
    }

    void noToGetBoxAtThreeKeepsLaterRecords()
    {
        const QByteArray onDevice = patternImage(11);
        const QByteArray inMemory = patternImage(12);
        setDeviceStore(onDevice);
        w->document.setImage(inMemory);
        selectConfiguration(w->window.get(), 5);
        // Every external-flash read after the three chunks of records 0 to 2 fails.
        VirtualOrvel::addFault(rule(5, FaultKind::Fail, 3 * 3, -1));

        w->dialogs.pressButton(QMessageBox::No);
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();

        QCOMPARE(w->dialogs.records().size(), 1);
        QCOMPARE(w->dialogs.records()[0].text, kGetErrorText);
        QCOMPARE(w->document.image().left(3 * kRecord), onDevice.left(3 * kRecord));
        QCOMPARE(w->document.image().mid(3 * kRecord), inMemory.mid(3 * kRecord));
        QCOMPARE(w->document.current(), 4);
        QVERIFY(tablesShowRecord(w->window.get(), 4));
        QCOMPARE(controlCount(15), 0);
    }

    // Byte 15 of a stream record is never written by the program: whatever the device
    // held comes back unchanged through Get, a file and Set.
    void reservedBytesSurviveGetFileAndSet()
    {
        const QByteArray original = patternImage(13);
        setDeviceStore(original);
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        QCOMPARE(w->document.image(), original);

        const QString path = w->dir.file(QStringLiteral("kept.cfg731"));
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonSaveAll")->click();
        w->document.setImage(defaultImage());
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonLoadAll")->click();
        QCOMPARE(w->document.image(), original);

        setDeviceStore(defaultImage());
        w->find<QPushButton>("pushButtonCfgSet")->click();
        TestUi::waitForJobs();
        QByteArray stored = deviceStore();
        for (int n = 0; n < CfgSet::kRecords; ++n)
            WordScrambler::decode(stored.data() + n * kRecord, kRecord);
        for (int n = 0; n < CfgSet::kRecords; ++n)
            for (int s = 0; s < CfgRecord::kStreams; ++s)
                QCOMPARE(stored[reservedByteOffset(n, s)], original[reservedByteOffset(n, s)]);
        QCOMPARE(stored, original);
        QCOMPARE(w->dialogs.records().size(), 2);
    }

    // The boxes and the log line come from the catalogues, placeholders included.
    void boxesInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("usbText");
        QTest::addColumn<QString>("setText");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QString>("sendAll");
        QTest::newRow("pl") << QStringLiteral("pl") << QStringLiteral("Problem z połączeniem USB")
                            << QStringLiteral("Konfiguracja 0 - błąd zapisu\nSprawdź kabel USB!\nKontynuować?")
                            << QStringLiteral("Konfiguracja 0 - błąd zapisu") << QStringLiteral("Wyślij wszystkie");
        QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("USB-Verbindungsproblem")
                            << QStringLiteral("Konfiguration 0 schreiben - Fehler\nUSB-Kabel prüfen!\nFortfahren?")
                            << QStringLiteral("Konfiguration 0 schreiben - Fehler") << QStringLiteral("Alle senden");
    }

    void boxesInTheUsersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, usbText);
        QFETCH(QString, setText);
        QFETCH(QString, logLine);
        QFETCH(QString, sendAll);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(ORVEL_QM_DIR "/orvel_") + language));
        QCoreApplication::installTranslator(&translator);

        VirtualOrvel::setStatusBit0StuckClear(true);
        w->dialogs.clickButton(sendAll); // the set still holds the defaults
        w->dialogs.pressButton(QMessageBox::No);
        w->find<QPushButton>("pushButtonCfgSet")->click();
        TestUi::waitForJobs();
        VirtualOrvel::setPlugged(false);
        w->dialogs.pressButton(QMessageBox::Ok);
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        QCoreApplication::removeTranslator(&translator);

        QCOMPARE(w->dialogs.records().size(), 3);
        QCOMPARE(w->dialogs.records()[1].text, setText);
        QCOMPARE(w->find<QTextBrowser>("txt")->toPlainText().split(QLatin1Char('\n')).first(), logLine);
        QCOMPARE(w->dialogs.records()[2].text, usbText);
    }

    // Set reads UpdateConfig's result: written and verified, but not taken up, is said
    // so in the log and in a box.
    void setSaysWhenTheOrvelDidNotTakeThemUp()
    {
        const QByteArray set = patternImage(14);
        w->document.setImage(set);
        VirtualOrvel::addFault(rule(15, FaultKind::Fail, 0, -1));
        w->dialogs.pressButton(QMessageBox::Ok);
        w->find<QPushButton>("pushButtonCfgSet")->click();
        TestUi::waitForJobs();

        QCOMPARE(w->dialogs.records().size(), 1);
        QCOMPARE(w->dialogs.records()[0].icon, int(QMessageBox::Warning));
        const QString outcome = QStringLiteral("Wrote and verified 16 configurations, but the Orvel did not take them up");
        QCOMPARE(w->dialogs.records()[0].text, outcome);
        QCOMPARE(w->find<QTextBrowser>("txt")->toPlainText(), outcome);
        QCOMPARE(deviceStore(), scrambledPerRecord(set));
        QCOMPARE(VirtualOrvel::updateConfigCount(), 0);
    }

    // Values no editor allows are kept as read and named in the log after a Get; Set asks
    // before writing them (Cancel the default) and sends nothing when cancelled.
    void valuesOutsideTheEditors_data()
    {
        QTest::addColumn<bool>("write");
        QTest::newRow("Cancel") << false;
        QTest::newRow("write them as they are") << true;
    }

    void valuesOutsideTheEditors()
    {
        QFETCH(bool, write);
        const QByteArray odd = outOfRangeImage();
        setDeviceStore(odd);
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        QCOMPARE(w->document.image(), odd);
        QTextBrowser *txt = w->find<QTextBrowser>("txt");
        QCOMPARE(txt->toPlainText(), (QStringList{QStringLiteral("Read 16 configurations from the Orvel")} + outOfRangeLines())
                                         .join(QLatin1Char('\n')));

        setDeviceStore(defaultImage());
        txt->clear();
        VirtualOrvel::clearLog();
        w->dialogs.pressButton(write ? QMessageBox::Yes : QMessageBox::Cancel);
        w->find<QPushButton>("pushButtonCfgSet")->click();
        TestUi::waitForJobs();
        QCOMPARE(w->dialogs.records().size(), 1);
        const TestUi::DialogRecord &question = w->dialogs.records()[0];
        QCOMPARE(question.defaultButton, buttonText(QMessageBox::Cancel));
        for (const QString &line : outOfRangeLines())
            QVERIFY2(question.text.contains(line), qPrintable(question.text));
        if (write) {
            QCOMPARE(deviceStore(), scrambledPerRecord(odd));
            QCOMPARE(txt->toPlainText(), QStringLiteral("Wrote and verified 16 configurations; the Orvel took them up"));
        } else {
            QCOMPARE(VirtualOrvel::controlLog().size(), 0);
            QCOMPARE(deviceStore(), scrambledPerRecord(defaultImage()));
            QVERIFY(txt->toPlainText().endsWith(QLatin1String("Configuration Set cancelled; nothing was sent")));
        }
        QCOMPARE(w->document.image(), odd);
    }

    // An Orvel that stops answering in the middle of a Get: the command gives up after
    // ten seconds without a successful transfer (not after the hours the retries would
    // take on a real device), with the USB box and a log line, asks nothing, and keeps
    // the configurations read before.
    void getGivesUpWhenTheOrvelStopsAnswering()
    {
        setDeviceStore(patternImage(15));
        VirtualOrvel::setTimeoutDelayMs(200);
        // The fourth configuration's reads never come back.
        VirtualOrvel::addFault(rule(5, FaultKind::Timeout, 3 * 3, -1));
        w->dialogs.pressButton(QMessageBox::Ok);
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();

        QCOMPARE(w->dialogs.records().size(), 1);
        QCOMPARE(w->dialogs.records()[0].title, QStringLiteral("USB"));
        // With what to do about it.
        QCOMPARE(w->dialogs.records()[0].text,
                 QStringLiteral("The Orvel stopped answering. Check the USB cable, then unplug the Orvel and plug it "
                                "in again."));
        QCOMPARE(w->find<QTextBrowser>("txt")->toPlainText(),
                 QStringLiteral("The Orvel stopped answering. Check the USB cable, then unplug the Orvel and plug it "
                                "in again.\n"
                                "Read configurations 1-3 of 16; reading stopped at 4"));
        QCOMPARE(recordOf(w->document.image(), 2), recordOf(patternImage(15), 2));
        QCOMPARE(recordOf(w->document.image(), 3), recordOf(defaultImage(), 3));
        // Far fewer than the 100 attempts x 101 chunk reads the retries allow.
        QVERIFY(controlCount(5) < 3 * 3 + 101);
    }

private:
    std::unique_ptr<Window> w;
};

QTEST_MAIN(TestCfgTransfer)
#include "tst_cfgtransfer.moc"
