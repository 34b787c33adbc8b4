// The four configuration file commands of the window: what they write, what they load,
// the dialogs they show, and that refusals, cancels and failed saves change nothing.
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "cfgtestsupport.h"
#include "config/cfgfiles.h"
#include "helpers/filesizelimit.h"
#include "helpers/lockedfolder.h"

using namespace CfgTest;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Builds a complete 18508-byte whole-set image through the codec. Tests can then write files with
// a chosen set and chosen timers, including timers the decoder refuses.
QByteArray wholeFile(const QByteArray &set, double deviceOnTime, double streamOnTime)
{
    CfgFiles::WholeSet content;
    content.set = set;
    content.deviceOnTime = deviceOnTime;
    content.streamOnTime = streamOnTime;
    return CfgFiles::encodeWholeSet(content);
}

// What a refused load or a cancelled dialog must leave exactly as it was.
struct Snapshot
{
    // Reads the document image, the current index and both timer boxes. operator== compares the
    // doubles exactly, so any rounding by a box counts as a change.
    explicit Snapshot(const Window &w)
        : set(w.document.image()), current(w.document.current()),
          deviceOnTime(w.find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime")->value()),
          streamOnTime(w.find<QDoubleSpinBox>("doubleSpinBoxStreamOnTime")->value())
    {
    }
    bool operator==(const Snapshot &o) const
    {
        return set == o.set && current == o.current && deviceOnTime == o.deviceOnTime
               && streamOnTime == o.streamOnTime;
    }
    QByteArray set;
    int current;
    double deviceOnTime;
    double streamOnTime;
};

} // namespace

class TestCfgFiles : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a new Window.
    void init() { w = std::make_unique<Window>(); }
    void cleanup()
    {
        // Fails if dialogs still reports pending entries. An answer queued for a dialog that never
        // opened therefore fails the test that queued it.
        QCOMPARE(w->dialogs.pending(), 0);
        w.reset();
    }

    void saveAllRightAfterStartUp()
    {
        const QString path = w->dir.file(QStringLiteral("all.cfg731"));
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonSaveAll")->click();

        // Exactly one dialog, the file dialog; no message box follows a good save.
        QCOMPARE(w->dialogs.records().size(), 1);
        const TestUi::DialogRecord &d = w->dialogs.records().first();
        QCOMPARE(d.kind, QStringLiteral("QFileDialog"));
        QCOMPARE(d.title, QStringLiteral("Save File"));
        QCOMPARE(d.fileName, QStringLiteral("Orvel_Cfg"));
        QCOMPARE(d.nameFilters, QStringList{QStringLiteral("Orvel Configuration (*.cfg731)")});
        QCOMPARE(d.fileMode, 1);

        const QByteArray file = readFile(path);
        // 18508 = 60 header bytes + 18432 set bytes + 16 timer bytes.
        QCOMPARE(file.size(), 18508);
        QCOMPARE(file.left(4), hex("00000034"));
        QCOMPARE(file.mid(60, kSet), defaultImage());
        // The timers were unknown: read from the unit first (1.0 s, 0.5 s), never saved as 0.0.
        QCOMPARE(file.right(16), hex("3FF00000000000003FE0000000000000"));
        // Two control requests, the reads that supplied the timer values. Saving sends nothing
        // else.
        QCOMPARE(VirtualOrvel::controlLog().size(), 2);
    }

    void saveAllStoresTimersInSeconds()
    {
        w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime")->setValue(2.5);
        w->find<QDoubleSpinBox>("doubleSpinBoxStreamOnTime")->setValue(0.3);
        const QString path = w->dir.file(QStringLiteral("timers.cfg731"));
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonSaveAll")->click();

        const QByteArray file = readFile(path);
        // 2.5 s is stored as the double 2.5, not as milliseconds. 3FD3333333333333 is the double
        // nearest 0.3, the box value as it stands.
        QCOMPARE(file.mid(18492, 8), hex("4004000000000000"));
        QCOMPARE(file.mid(18500, 8), hex("3FD3333333333333"));
    }

    void singleSaveAndLoadIntoAnotherConfiguration()
    {
        const QByteArray pattern = patternImage(3);
        w->document.setImage(pattern);
        // selectConfiguration takes the on-screen number 1-16. The document index is one less, so
        // 3 selects index 2.
        selectConfiguration(w->window.get(), 3);
        QCOMPARE(w->document.current(), 2);

        const QString path = w->dir.file(QStringLiteral("three.cfg731_Single"));
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonCfgSave")->click();
        QCOMPARE(w->dialogs.records().size(), 1);
        QCOMPARE(w->dialogs.records()[0].title, QStringLiteral("Save File"));
        // The offered name carries the on-screen number 3, not the index 2.
        QCOMPARE(w->dialogs.records()[0].fileName, QStringLiteral("Orvel_SingleCfg03"));
        QCOMPARE(w->dialogs.records()[0].nameFilters,
                 QStringList{QStringLiteral("Orvel Single Configuration (*.cfg731_Single)")});
        const QByteArray file = readFile(path);
        QCOMPARE(file.size(), 1226);
        // Record 2 of the pattern sits at offset 74 of the 1226-byte file.
        QCOMPARE(file.mid(74), recordOf(pattern, 2));

        selectConfiguration(w->window.get(), 9);
        QCOMPARE(w->document.current(), 8);
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonCfgLoad")->click();
        QCOMPARE(w->dialogs.records().size(), 2);
        QCOMPARE(w->dialogs.records()[1].title, QStringLiteral("Load File"));
        QCOMPARE(w->dialogs.records()[1].fileMode, 0);

        // Only record 8 (on-screen 9) changes: its kRecord bytes take record 2's bytes, and every
        // other byte stays as in the pattern.
        QByteArray expected = pattern;
        expected.replace(8 * kRecord, kRecord, recordOf(pattern, 2));
        QCOMPARE(w->document.image(), expected);
        QCOMPARE(w->document.current(), 8);
        QVERIFY(tablesShowRecord(w->window.get(), 8));
        // Single save and single load send nothing to the unit.
        QCOMPARE(VirtualOrvel::controlLog().size(), 0);
    }

    // Configuration numbers on screen are two-digit in the offered name.
    void singleSaveOffersTwoDigitNumbers_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 1 << QStringLiteral("Orvel_SingleCfg01");
        QTest::newRow("last") << 16 << QStringLiteral("Orvel_SingleCfg16");
    }

    void singleSaveOffersTwoDigitNumbers()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        selectConfiguration(w->window.get(), number);
        w->dialogs.cancel();
        w->find<QPushButton>("pushButtonCfgSave")->click();
        // With the dialog cancelled only the offered name matters. value(0) yields an empty record
        // if no dialog opened, which fails the comparison instead of reading out of range.
        QCOMPARE(w->dialogs.records().value(0).fileName, name);
    }

    void loadAllKeepsCurrentIndexAndReservedBytes()
    {
        const QByteArray pattern = patternImage(7);
        const QString path = w->dir.file(QStringLiteral("pattern.cfg731"));
        // The file holds timers of 0.0. The boxes were never touched, so the timers count as
        // unknown and the file's are sent, giving the 2 control requests checked below.
        QVERIFY(writeFile(path, wholeFile(pattern, 0.0, 0.0)));
        selectConfiguration(w->window.get(), 5);

        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonLoadAll")->click();
        QCOMPARE(w->dialogs.records().value(0).title, QStringLiteral("Load File"));
        QCOMPARE(w->dialogs.records().value(0).nameFilters, QStringList{QStringLiteral("Orvel Configuration (*.cfg731)")});
        // Canonical paths are compared, so symbolic links in the temporary folder path do not
        // matter.
        QCOMPARE(QDir(w->dialogs.records().value(0).fileDirectory).canonicalPath(), QDir(w->dir.path()).canonicalPath());

        QCOMPARE(w->document.image(), pattern);
        // For each record n and stream s, the byte at reservedByteOffset must hold the file's byte
        // after loading.
        for (int n = 0; n < CfgSet::kRecords; ++n)
            for (int s = 0; s < CfgRecord::kStreams; ++s)
                QCOMPARE(w->document.data()[reservedByteOffset(n, s)], uchar(pattern[reservedByteOffset(n, s)]));
        // On-screen 5 is index 4; loading the whole set keeps it selected.
        QCOMPARE(w->document.current(), 4);
        QVERIFY(tablesShowRecord(w->window.get(), 4));
        QCOMPARE(VirtualOrvel::controlLog().size(), 2); // the timers were unknown: the file's are sent

        // What was loaded saves back byte for byte.
        const QString again = w->dir.file(QStringLiteral("again.cfg731"));
        w->dialogs.chooseFile(again);
        w->find<QPushButton>("pushButtonSaveAll")->click();
        // The comparison covers the 0.0 timers and the reserved bytes too.
        QCOMPARE(readFile(again), readFile(path));
    }

    // The timers go to the Orvel at once (a box that already shows the file's value sends
    // nothing), and the log names what was sent.
    void loadAllSendsChangedTimersAtOnce_data()
    {
        QTest::addColumn<double>("boxDevice");
        QTest::addColumn<double>("boxStream");
        QTest::addColumn<double>("fileDevice");
        QTest::addColumn<double>("fileStream");
        // The sent values are in milliseconds: 2.5 s becomes 2500, 0.3 s becomes 300 and 20.0 s
        // becomes 20000.
        QTest::addColumn<int>("sentDevice"); // -1: request 11 not sent
        QTest::addColumn<int>("sentStream"); // -1: request 12 not sent
        QTest::addColumn<QStringList>("logged");

        const QString sent = QStringLiteral("Sent the file's timers to the Orvel: ");
        const QString equal = QStringLiteral("The file's timers equal those shown, nothing was sent for them: ");
        // Boxes entered as 0.0 with a file also at 0.0 send nothing. A box nobody touched would
        // take and send the file's 0.0 instead (see loadAllKeepsCurrentIndexAndReservedBytes).
        QTest::newRow("equal zeros") << 0.0 << 0.0 << 0.0 << 0.0 << -1 << -1
                                     << QStringList{equal + "device on time 0.0 s, streams transition time 0.0 s"};
        QTest::newRow("equal values") << 1.5 << 4.0 << 1.5 << 4.0 << -1 << -1
                                      << QStringList{equal + "device on time 1.5 s, streams transition time 4.0 s"};
        // Only request 11 is sent. The log has a "sent" line for the device on time and an "equal"
        // line for the stream time.
        QTest::newRow("device on time differs")
            << 0.0 << 0.0 << 2.5 << 0.0 << 2500 << -1
            << QStringList{sent + "device on time 2.5 s", equal + "streams transition time 0.0 s"};
        QTest::newRow("both differ") << 1.0 << 1.0 << 0.3 << 20.0 << 300 << 20000
                                     << QStringList{sent + "device on time 0.3 s, streams transition time 20.0 s"};
    }

    void loadAllSendsChangedTimersAtOnce()
    {
        QFETCH(double, boxDevice);
        QFETCH(double, boxStream);
        QFETCH(double, fileDevice);
        QFETCH(double, fileStream);
        QFETCH(int, sentDevice);
        QFETCH(int, sentStream);
        QFETCH(QStringList, logged);

        auto *device = w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime");
        auto *stream = w->find<QDoubleSpinBox>("doubleSpinBoxStreamOnTime");
        // Entered, so known (a box nobody touched is unknown and takes the file's).
        device->setValue(boxDevice + 1.0);
        // Setting boxDevice + 1.0 first makes this second setValue a real change, even when
        // boxDevice equals what the box already shows.
        device->setValue(boxDevice);
        stream->setValue(boxStream + 1.0);
        stream->setValue(boxStream);
        // Both unit timers start at 7, so a request that was not sent leaves 7. The log is cleared
        // so that controlCount sees only this load.
        VirtualOrvel::setDeviceOnTime(7);
        VirtualOrvel::setStreamOnTime(7);
        VirtualOrvel::clearLog();
        auto *log = w->find<QTextBrowser>("txt");
        log->clear();

        const QString path = w->dir.file(QStringLiteral("timers.cfg731"));
        QVERIFY(writeFile(path, wholeFile(w->document.image(), fileDevice, fileStream)));
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonLoadAll")->click();

        // Request 11 carries the device on time and request 12 the streams transition time; each
        // is sent at most once.
        QCOMPARE(controlCount(11), sentDevice < 0 ? 0 : 1);
        QCOMPARE(controlCount(12), sentStream < 0 ? 0 : 1);
        QCOMPARE(int(VirtualOrvel::deviceOnTime()), sentDevice < 0 ? 7 : sentDevice);
        QCOMPARE(int(VirtualOrvel::streamOnTime()), sentStream < 0 ? 7 : sentStream);
        QCOMPARE(device->value(), fileDevice);
        QCOMPARE(stream->value(), fileStream);
        // The log must hold exactly the row's timer lines followed by "Loaded <path>" with native
        // separators, one entry per line.
        QCOMPARE(log->toPlainText(),
                 (logged + QStringList{QStringLiteral("Loaded %1").arg(QDir::toNativeSeparators(path))}).join(QLatin1Char('\n')));
    }

    // Where the Orvel does not take a timer the log says so instead.
    void loadAllSaysWhichTimersTheOrvelRefused()
    {
        // Only request 12, the streams transition time, fails; request 11 still goes through.
        VirtualOrvel::FaultRule refuse;
        refuse.request = 12;
        refuse.kind = VirtualOrvel::FaultKind::Fail;
        VirtualOrvel::addFault(refuse);
        auto *log = w->find<QTextBrowser>("txt");
        log->clear();
        const QString path = w->dir.file(QStringLiteral("timers.cfg731"));
        QVERIFY(writeFile(path, wholeFile(w->document.image(), 2.5, 3.0)));
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonLoadAll")->click();
        // The fault is cleared right after the click so it cannot reach requests made by later
        // tests.
        VirtualOrvel::clearFaults();

        // The device on time of 2.5 s arrived as 2500. The stream time stays at 500 because the
        // refused request changed nothing.
        QCOMPARE(int(VirtualOrvel::deviceOnTime()), 2500);
        QCOMPARE(int(VirtualOrvel::streamOnTime()), 500);
        const QStringList lines = log->toPlainText().split(QLatin1Char('\n'));
        // The boxes were never touched, so the first line says the timers were unknown and names
        // only the one that was sent. The second line names the refused one.
        QCOMPARE(lines.mid(0, 2), (QStringList{QStringLiteral("The Orvel's timers are not known; sent the file's: device on time 2.5 s"),
                                               QStringLiteral("The Orvel did not take the file's timers: streams "
                                                              "transition time 3.0 s")}));
    }

    // Values no editor allows load as they are and are named in the log.
    void loadNamesValuesOutsideTheEditors()
    {
        auto *log = w->find<QTextBrowser>("txt");
        log->clear();
        const QString path = w->dir.file(QStringLiteral("odd.cfg731"));
        QVERIFY(writeFile(path, wholeFile(outOfRangeImage(), 0.0, 0.0)));
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonLoadAll")->click();
        QCOMPARE(w->document.image(), outOfRangeImage());
        QStringList lines = log->toPlainText().split(QLatin1Char('\n'));
        // Only the tail is compared: the last outOfRangeLines().size() lines must match, whatever
        // comes before them.
        QCOMPARE(lines.mid(lines.size() - outOfRangeLines().size()), outOfRangeLines());
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("save all") << QStringLiteral("pushButtonSaveAll");
        QTest::newRow("load all") << QStringLiteral("pushButtonLoadAll");
        QTest::newRow("save single") << QStringLiteral("pushButtonCfgSave");
        QTest::newRow("load single") << QStringLiteral("pushButtonCfgLoad");
    }

    void cancelChangesNothing()
    {
        QFETCH(QString, button);
        w->document.setImage(patternImage(2));
        // On-screen 6 is index 5, which tablesShowRecord checks below.
        selectConfiguration(w->window.get(), 6);
        w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime")->setValue(1.2);
        VirtualOrvel::clearLog();
        const Snapshot before(*w);
        // The file list is taken first, so a cancelled save must create no file, not even an empty
        // one.
        const QStringList filesBefore = QDir(w->dir.path()).entryList(QDir::Files);

        w->dialogs.cancel();
        w->find<QPushButton>(button.toLatin1().constData())->click();

        // Only the file dialog; no warning follows a cancel.
        QCOMPARE(w->dialogs.records().size(), 1);
        QVERIFY(Snapshot(*w) == before);
        QVERIFY(tablesShowRecord(w->window.get(), 5));
        QCOMPARE(QDir(w->dir.path()).entryList(QDir::Files), filesBefore);
        QCOMPARE(VirtualOrvel::controlLog().size(), 0);
    }

    void refusedFileChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
        QTest::addColumn<QString>("reason");

        const QByteArray whole = wholeFile(patternImage(4), 3.0, 4.0);
        const QByteArray single = CfgFiles::encodeSingle(recordOf(patternImage(4), 1));
        const QString all = QStringLiteral("pushButtonLoadAll");
        const QString one = QStringLiteral("pushButtonCfgLoad");
        QTest::newRow("whole set: missing") << all << QByteArray() << QStringLiteral("It cannot be opened");
        QTest::newRow("whole set: truncated") << all << whole.left(9000) << QStringLiteral("It is incomplete.");
        // 18500 cuts right after the device on time, inside the 16 timer bytes. That is
        // incomplete, not an older file without timers.
        QTest::newRow("whole set: cut inside the timers") << all << whole.left(18500) << QStringLiteral("It is incomplete.");
        QTest::newRow("whole set: foreign")
            << all << QByteArray("<?xml version=\"1.0\"?><orvel/>") << QStringLiteral("It is not an Orvel configuration file.");
        QTest::newRow("whole set: single file") << all << single << QStringLiteral("It is not an Orvel configuration file.");
        QTest::newRow("whole set: device on time beyond 20 s")
            << all << wholeFile(patternImage(4), 35.0, 4.0) << QStringLiteral("Its device on time of 35 s lies outside 0-20 s.");
        QTest::newRow("whole set: negative streams transition time")
            << all << wholeFile(patternImage(4), 3.0, -2.0)
            << QStringLiteral("Its streams transition time of -2 s lies outside 0-20 s.");
        QTest::newRow("whole set: short array")
            << all << QByteArray(whole).replace(56, 4, hex("00000480"))
            << QStringLiteral("It holds 1152 bytes of configuration data instead of 18432.");
        QTest::newRow("single: missing") << one << QByteArray() << QStringLiteral("It cannot be opened");
        QTest::newRow("single: truncated") << one << single.left(600) << QStringLiteral("It is incomplete.");
        QTest::newRow("single: whole-set file")
            << one << whole << QStringLiteral("It is not an Orvel single configuration file.");
        QTest::newRow("single: long array")
            << one << CfgFiles::encodeSingle(QByteArray(1200, 'x'))
            << QStringLiteral("It holds 1200 bytes of configuration data instead of 1152.");
    }

    void refusedFileChangesNothing()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);

        w->document.setImage(patternImage(1));
        selectConfiguration(w->window.get(), 2);
        w->find<QDoubleSpinBox>("doubleSpinBoxStreamOnTime")->setValue(0.7);
        VirtualOrvel::clearLog();
        const Snapshot before(*w);

        // The name has a space and no .cfg731 suffix. The path is used as chosen, and the warning
        // must quote it.
        const QString path = w->dir.file(QStringLiteral("bad file.cfg"));
        // Empty content means the file is never written, which is what the "missing" rows rely on.
        if (!content.isEmpty())
            QVERIFY(writeFile(path, content));
        w->dialogs.chooseFile(path);
        // Ok is queued for the warning that every row expects.
        w->dialogs.pressButton(QMessageBox::Ok);
        w->find<QPushButton>(button.toLatin1().constData())->click();

        // Two dialogs: the file dialog and the warning.
        QCOMPARE(w->dialogs.records().size(), 2);
        const TestUi::DialogRecord &box = w->dialogs.records()[1];
        QCOMPARE(box.kind, QStringLiteral("QMessageBox"));
        QCOMPARE(box.icon, int(QMessageBox::Warning));
        QCOMPARE(box.title, QStringLiteral("Load File"));
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(path)), qPrintable(box.text));
        // The reasons quote the decoded values: 35 s and -2 s for the timers, and the decoded
        // length against 18432 or 1152 for the arrays.
        QVERIFY2(box.text.contains(reason), qPrintable(box.text));
        QVERIFY(Snapshot(*w) == before);
        QVERIFY(tablesShowRecord(w->window.get(), 1));
        QCOMPARE(VirtualOrvel::controlLog().size(), 0);
    }

    // Files of older tools (no timer values) and of newer ones (more after the known part).
    void olderAndLongerFilesLoad_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("timersFromFile"); // false: the boxes keep their values, a log line says so

        const QByteArray whole = wholeFile(patternImage(4), 3.0, 4.0);
        const QByteArray single = CfgFiles::encodeSingle(recordOf(patternImage(4), 1));
        const QString all = QStringLiteral("pushButtonLoadAll");
        QTest::newRow("whole set without timers") << all << whole.left(18492) << false;
        QTest::newRow("whole set with more after the timers") << all << whole + QByteArray(100, 'n') << true;
        // 9 extra bytes follow the record; they must be skipped, with no warning.
        QTest::newRow("single with more after the record")
            << QStringLiteral("pushButtonCfgLoad") << single + QByteArray("\0\0\0\x08newer", 9) << false;
    }

    void olderAndLongerFilesLoad()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, content);
        QFETCH(bool, timersFromFile);

        auto *device = w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime");
        auto *stream = w->find<QDoubleSpinBox>("doubleSpinBoxStreamOnTime");
        device->setValue(1.2);
        stream->setValue(0.7);
        // On-screen 2 is index 1. The single load writes that record, and tablesShowRecord(…, 1)
        // checks it.
        selectConfiguration(w->window.get(), 2);
        VirtualOrvel::clearLog();
        auto *log = w->find<QTextBrowser>("txt");
        // Only text that this load adds to the log is inspected below.
        const QString logBefore = log->toPlainText();

        const QString path = w->dir.file(QStringLiteral("from another tool"));
        QVERIFY(writeFile(path, content));
        w->dialogs.chooseFile(path);
        w->find<QPushButton>(button.toLatin1().constData())->click();

        // No warning box appears, so neither extra bytes nor missing timers count as errors.
        QCOMPARE(w->dialogs.records().size(), 1); // the file dialog, no warning
        QByteArray expected = patternImage(4);
        if (button == QLatin1String("pushButtonCfgLoad")) {
            // A single load starts from the default image and replaces only record 1, with record
            // 1 of patternImage(4).
            expected = defaultImage();
            expected.replace(kRecord, kRecord, recordOf(patternImage(4), 1));
        }
        QCOMPARE(w->document.image(), expected);
        QVERIFY(tablesShowRecord(w->window.get(), 1));

        const bool wholeSet = button == QLatin1String("pushButtonLoadAll");
        // Only a whole-set file with timers sets the boxes to 3.0 and 4.0 and sends requests 11
        // and 12. Otherwise 1.2 and 0.7 remain and nothing is sent.
        QCOMPARE(device->value(), wholeSet && timersFromFile ? 3.0 : 1.2);
        QCOMPARE(stream->value(), wholeSet && timersFromFile ? 4.0 : 0.7);
        QCOMPARE(controlCount(11), wholeSet && timersFromFile ? 1 : 0);
        QCOMPARE(controlCount(12), wholeSet && timersFromFile ? 1 : 0);
        const QString added = log->toPlainText().mid(logBefore.size());
        // The "no timer values" line appears only for the whole set without timers, never for a
        // single file.
        QCOMPARE(added.contains(QLatin1String("The file holds no timer values; the timers were left as they were")),
                 wholeSet && !timersFromFile);
    }

    void failedSaveIsReportedAndKeepsEarlierFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("diskFull"); // false: the folder does not exist
        QTest::newRow("whole set, no such folder") << QStringLiteral("pushButtonSaveAll") << false;
        QTest::newRow("whole set, disk full") << QStringLiteral("pushButtonSaveAll") << true;
        QTest::newRow("single, no such folder") << QStringLiteral("pushButtonCfgSave") << false;
        QTest::newRow("single, disk full") << QStringLiteral("pushButtonCfgSave") << true;
    }

    void failedSaveIsReportedAndKeepsEarlierFile()
    {
        QFETCH(QString, button);
        QFETCH(bool, diskFull);

        // Disk-full rows save over an existing file in the test folder. The other rows aim at a
        // folder that does not exist.
        const QString path = diskFull ? w->dir.file(QStringLiteral("earlier.cfg"))
                                      : w->dir.file(QStringLiteral("missing/folder/new.cfg"));
        const QByteArray earlier("an earlier good file");
        if (diskFull)
            QVERIFY(writeFile(path, earlier));
        // Listed with Hidden so that a temporary file left by the save would be caught.
        const QStringList filesBefore = QDir(w->dir.path()).entryList(QDir::Files | QDir::Hidden);

        w->dialogs.chooseFile(path);
        w->dialogs.pressButton(QMessageBox::Ok);
        {
            // FileSizeLimit(1000) is held only for the click and is destroyed when the block ends.
            // Both images, 18508 and 1226 bytes, are over 1000.
            std::unique_ptr<FileSizeLimit> limit;
            if (diskFull)
                limit = std::make_unique<FileSizeLimit>(1000);
            w->find<QPushButton>(button.toLatin1().constData())->click();
        }

        QCOMPARE(w->dialogs.records().size(), 2);
        const TestUi::DialogRecord &box = w->dialogs.records()[1];
        QCOMPARE(box.icon, int(QMessageBox::Warning));
        QCOMPARE(box.title, QStringLiteral("Save File"));
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(path)), qPrintable(box.text));
        if (diskFull) {
            // The 20-byte earlier file keeps its contents. In the missing-folder rows the file
            // must not appear at all.
            QCOMPARE(readFile(path), earlier);
        } else {
            QVERIFY(!QFileInfo::exists(path));
        }
        QCOMPARE(QDir(w->dir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore); // no temporary left
    }

    // Saving over a file in a folder where no new file can be made works as before the
    // safe save; a failure there says that the file may be incomplete.
    void saveInFolderWithoutNewFiles_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<int>("savedBytes"); // 0: a warning is shown
        QTest::newRow("whole set") << QStringLiteral("pushButtonSaveAll") << false << 18508;
        QTest::newRow("single") << QStringLiteral("pushButtonCfgSave") << false << 1226;
        QTest::newRow("whole set, disk full") << QStringLiteral("pushButtonSaveAll") << true << 0;
    }

    void saveInFolderWithoutNewFiles()
    {
        QFETCH(QString, button);
        QFETCH(bool, diskFull);
        QFETCH(int, savedBytes);

        // The earlier file is writable (the last argument is true), so the save can go over it in
        // place.
        const LockedFolder locked(w->dir.path(), QStringLiteral("earlier.cfg"), QByteArray("an earlier file"), true);
        if (!locked.ok())
            QSKIP("the earlier file cannot be handed to an unprivileged user here");
        w->dialogs.chooseFile(locked.file());
        // Ok is queued only for the disk-full row, the only one that shows a warning. An unused
        // answer would fail cleanup.
        if (diskFull)
            w->dialogs.pressButton(QMessageBox::Ok);
        {
            const LockedFolder::AsUser user;
            if (!user.ok() || !locked.refusesNewFiles())
                QSKIP("no folder refuses new files to this process here");
            std::unique_ptr<FileSizeLimit> limit;
            if (diskFull)
                limit = std::make_unique<FileSizeLimit>(1000);
            w->find<QPushButton>(button.toLatin1().constData())->click();
        }

        // A good save shows only the file dialog and leaves exactly 18508 or 1226 bytes in place
        // of the 15-byte earlier file.
        if (savedBytes > 0) {
            QCOMPARE(w->dialogs.records().size(), 1);
            QCOMPARE(readFile(locked.file()).size(), savedBytes);
        } else {
            QCOMPARE(w->dialogs.records().size(), 2);
            const TestUi::DialogRecord &box = w->dialogs.records()[1];
            QCOMPARE(box.icon, int(QMessageBox::Warning));
            QVERIFY2(box.text.contains(QLatin1String("The file may now be incomplete.")), qPrintable(box.text));
        }
        // The folder still holds only earlier.cfg, so no other file was made there.
        QCOMPARE(QDir(locked.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("earlier.cfg")});
    }

private:
    // The window under test, created in init and destroyed in cleanup.
    std::unique_ptr<Window> w;
};

QTEST_MAIN(TestCfgFiles)
#include "tst_cfgfiles.moc"
