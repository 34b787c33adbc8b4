// The window's two owners: the configuration session (records replaced by Get, the loads
// and undo; the timers in the undo history; what survives a language change) and the
// firmware run (the device commands lock once per run).
#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

#include "app/configsession.h"
#include "app/firmwarerun.h"
#include "cfgtestsupport.h"
#include "config/cfgfiles.h"
#include "helpers/shownwindow.h"
#include "service/upgradeimage.h"

using namespace CfgTest;

namespace {

struct TimerBox
{
    const char *box;
    CfgOrigins::Timer timer;
    quint16 (*deviceValue)(int);
    const char *stepText;
};

const TimerBox kTimerBoxes[] = {
    {"doubleSpinBoxDeviceOnTime", CfgOrigins::DeviceOnTime, VirtualOrvel::deviceOnTime, "Undo Device on time 2.5 s"},
    {"doubleSpinBoxStreamOnTime", CfgOrigins::StreamOnTime, VirtualOrvel::streamOnTime,
     "Undo Streams transition time 2.5 s"},
};

// The requests a command sent, without the poller's.
QVector<int> commandRequests()
{
    QVector<int> requests;
    for (const VirtualOrvel::Transfer &t : VirtualOrvel::controlLog())
        if (t.request != 0xFE && t.request != 0xFF)
            requests << t.request;
    return requests;
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VirtualOrvel::clearFaults(); }

    void replacementsSignalRecordsAndSources_data();
    void replacementsSignalRecordsAndSources();
    void timerChangeIsOneUndoStep_data();
    void timerChangeIsOneUndoStep();
    void languageChangeKeepsUndoLogAndTimers();
    void firmwareRunLocksCommandsOncePerRun_data();
    void firmwareRunLocksCommandsOncePerRun();
};

void TestSession::replacementsSignalRecordsAndSources_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("label");
    QTest::newRow("Get") << "get" << 0 << 16 << "read from the Orvel";
    QTest::newRow("load a whole set") << "load all" << 0 << 16 << "loaded from show.cfg731 · on the Orvel: not known";
    QTest::newRow("load a single configuration") << "load single" << 2 << 1
                                                 << "loaded from one.cfg731_Single · on the Orvel: not known";
}

// Each replacement signals the records it replaced and the change of sources once, the
// tables and the label follow; its undo signals the same records and puts back the label.
void TestSession::replacementsSignalRecordsAndSources()
{
    QFETCH(QString, command);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QString, label);
    Window w;
    selectConfiguration(w.window.get(), 3);
    auto *session = w.window->findChild<ConfigSession *>();
    QVERIFY(session);
    const QByteArray before = w.document.image();
    const QByteArray incoming = patternImage(5);
    QSignalSpy replaced(session, &ConfigSession::recordsReplaced);
    QSignalSpy sources(session, &ConfigSession::sourcesChanged);

    if (command == "get") {
        setDeviceStore(incoming);
        w.find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
    } else if (command == "load all") {
        CfgFiles::WholeSet content;
        content.set = incoming;
        const QString path = w.dir.file(QStringLiteral("show.cfg731"));
        QVERIFY(writeFile(path, CfgFiles::encodeWholeSet(content)));
        w.window->openFile(path);
    } else {
        const QString path = w.dir.file(QStringLiteral("one.cfg731_Single"));
        QVERIFY(writeFile(path, CfgFiles::encodeSingle(recordOf(incoming, 2))));
        w.window->openFile(path);
    }

    QCOMPARE(replaced.size(), 1);
    QCOMPARE(replaced.at(0), (QVariantList{first, count}));
    QCOMPARE(sources.size(), 1);
    QCOMPARE(w.document.image().mid(first * kRecord, count * kRecord), incoming.mid(first * kRecord, count * kRecord));
    QVERIFY(tablesShowRecord(w.window.get(), 2));
    QCOMPARE(w.find<QLabel>("configurationSourceLabel")->text(), label);
    QCOMPARE(w.dialogs.records().size(), 0);

    replaced.clear();
    sources.clear();
    w.find<QAction>("actionUndo")->trigger();
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(replaced.at(0), (QVariantList{first, count}));
    QCOMPARE(sources.size(), 1);
    QCOMPARE(w.document.image(), before);
    QVERIFY(tablesShowRecord(w.window.get(), 2));
    QCOMPARE(w.find<QLabel>("configurationSourceLabel")->text(), QStringLiteral("program defaults"));
}

void TestSession::timerChangeIsOneUndoStep_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("device on time") << 0;
    QTest::newRow("streams transition time") << 1;
}

// An entry in a timer box is one undo step; undo and redo show the value and send it as
// an entry does, and touch no record.
void TestSession::timerChangeIsOneUndoStep()
{
    QFETCH(int, which);
    const TimerBox &t = kTimerBoxes[which];
    Window w;
    auto *session = w.window->findChild<ConfigSession *>();
    auto *box = w.find<QDoubleSpinBox>(t.box);
    QAction *undo = w.find<QAction>("actionUndo");
    QAction *redo = w.find<QAction>("actionRedo");
    box->setValue(1.5);
    QCOMPARE(int(t.deviceValue(0)), 1500);
    box->setValue(2.5);
    QCOMPARE(int(t.deviceValue(0)), 2500);
    QCOMPARE(undo->text(), QLatin1String(t.stepText));
    QSignalSpy replaced(session, &ConfigSession::recordsReplaced);
    const QByteArray records = w.document.image();
    const int writeRequest = which == 0 ? 11 : 12;

    VirtualOrvel::clearLog();
    undo->trigger();
    QCOMPARE(box->value(), 1.5);
    QCOMPARE(session->timer(t.timer), 1.5);
    QCOMPARE(int(t.deviceValue(0)), 1500);
    QCOMPARE(commandRequests(), QVector<int>{writeRequest});
    QVERIFY(!w.document.origins().timerEdited(t.timer)); // the Orvel took it

    VirtualOrvel::clearLog();
    redo->trigger();
    QCOMPARE(box->value(), 2.5);
    QCOMPARE(int(t.deviceValue(0)), 2500);
    QCOMPARE(commandRequests(), QVector<int>{writeRequest});

    // Refused on the way back: shown, and marked as not on the Orvel.
    VirtualOrvel::FaultRule rule;
    rule.request = writeRequest;
    VirtualOrvel::addFault(rule);
    undo->trigger();
    QCOMPARE(box->value(), 1.5);
    QCOMPARE(int(t.deviceValue(0)), 2500);
    QVERIFY(w.document.origins().timerEdited(t.timer));
    QVERIFY(w.window->windowTitle().endsWith(QStringLiteral(" *")));

    QCOMPARE(replaced.size(), 0);
    QCOMPARE(w.document.image(), records);
}

// A language change rebuilds the window: the undo history, the timers and the log go on
// in the new one, and its Undo still sends what it puts back.
void TestSession::languageChangeKeepsUndoLogAndTimers()
{
    VirtualOrvel::reset();
    ScopedWorkDir dir(true);
    QTranslator translator;
    TestUi::DialogWatcher dialogs;
    double boxAfter = -1;
    QString logAfter;
    bool undoEnabledAfter = false;
    double boxAfterUndo = -1;
    QString boxTextAfterUndo;
    int deviceAfterUndo = -1;
    const auto deviceOnBox = [](Zerno_bootloader *win) {
        return win->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBoxDeviceOnTime"));
    };
    TestUi::WindowFollower follow;
    follow.steps << [&](Zerno_bootloader *win) {
        win->findChild<QPushButton *>(QStringLiteral("pushButtonConnect"))->click();
        deviceOnBox(win)->setValue(3.4);
        win->findChild<QAction *>(QStringLiteral("actionPolish"))->trigger();
    } << [&](Zerno_bootloader *win) {
        boxAfter = deviceOnBox(win)->value();
        logAfter = win->findChild<QTextBrowser *>(QStringLiteral("txt"))->toPlainText();
        QAction *undo = win->findChild<QAction *>(QStringLiteral("actionUndo"));
        undoEnabledAfter = undo->isEnabled();
        undo->trigger();
        boxAfterUndo = deviceOnBox(win)->value();
        boxTextAfterUndo = deviceOnBox(win)->findChild<QLineEdit *>()->text();
        deviceAfterUndo = VirtualOrvel::deviceOnTime();
        win->close();
    };
    QCOMPARE(follow.run(translator), 0);
    qApp->removeTranslator(&translator);

    QCOMPARE(follow.windows, 2);
    QCOMPARE(boxAfter, 3.4);
    QVERIFY2(logAfter.startsWith(QStringLiteral("Connect OK")), qPrintable(logAfter));
    QVERIFY(undoEnabledAfter);
    // Before the entry the timer was unknown: the undo makes it unknown again and sends
    // nothing, so the Orvel keeps the value entered.
    QCOMPARE(boxAfterUndo, 0.0);
    QCOMPARE(boxTextAfterUndo, QStringLiteral("nieznany")); // "unknown", in the Polish window
    QCOMPARE(deviceAfterUndo, 3400);
    QCOMPARE(dialogs.records().size(), 0); // nothing left unsent: the close asked nothing
}

void TestSession::firmwareRunLocksCommandsOncePerRun_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("installed") << false << "Firmware 0.0 installed; the Orvel restarted in application mode";
    QTest::newRow("damaged file") << true << "Firmware not installed; nothing was written to the Orvel";
}

// busyChanged comes once each way per run; the window disables the device commands on the
// first and enables them on the second, and the log ends with the outcome.
void TestSession::firmwareRunLocksCommandsOncePerRun()
{
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    // The window goes right after Qt ends the upgrader's thread; Qt's own hand-over at a
    // thread's end is not built with the sanitizer, which then takes the end of finished()
    // for a race with the deletion. The plain and AddressSanitizer runs keep this case.
    QSKIP("not under ThreadSanitizer: Qt's thread-end hand-over is invisible to it");
#endif
#endif
    QFETCH(bool, damaged);
    QFETCH(QString, lastLine);
    Window w;
    VirtualOrvel::setMode(VirtualOrvel::Mode::Bootloader);
    VirtualOrvel::setReenumerationDelay(5);
    VirtualOrvel::writeInternal(0x08003FE0, QByteArray("BL-1.07\0", 8));
    QByteArray image = newUpgradeImage();
    stampChecksums(image);
    const QString path = w.dir.file(QStringLiteral("new.upg"));
    QVERIFY(damaged ? writeFile(path, QByteArray("damaged")) : writeUpgradeFile(path, image).ok());
    auto *run = w.window->findChild<FirmwareRun *>();
    QVERIFY(run);
    QList<QPair<bool, bool>> seen; // busy, and whether Configuration Get was enabled after it
    auto *get = w.find<QPushButton>("pushButtonCfgGet");
    connect(run, &FirmwareRun::busyChanged, this, [&](bool busy) { seen << qMakePair(busy, get->isEnabled()); });

    w.dialogs.chooseFile(path);
    w.dialogs.pressButton(QMessageBox::Yes);
    w.find<QPushButton>("pushButtonCHF")->click();
    QVERIFY(run->isBusy());
    QVERIFY(!w.find<QWidget>("doubleSpinBoxDeviceOnTime")->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return !run->isBusy(); }, 30000));
    QCOMPARE(seen, (QList<QPair<bool, bool>>{{true, false}, {false, true}}));
    QVERIFY(w.find<QWidget>("doubleSpinBoxDeviceOnTime")->isEnabled());
    QVERIFY(w.find<QTextBrowser>("txt")->toPlainText().endsWith(lastLine));
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
