// What the window knows of the Orvel, and says: a timer nobody read, loaded or entered is
// unknown (shown so, never sent, read or asked about before a save); each configuration
// is as the Orvel holds it, differs from it, is not known (not read in this run), or is
// stored there without having been taken up.
#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "app/configurationstrip.h"
#include "cfgtestsupport.h"
#include "config/cfgfiles.h"

using namespace CfgTest;

namespace {

enum class Timers { Unknown, ReadByGet, Entered };
enum class Command { Nothing, Save, SaveSilentCancel, SaveSilentPlaceholder, Load };

constexpr int kReadDeviceOn = 13;
constexpr int kReadStream = 14;
constexpr int kWriteDeviceOn = 11;
constexpr int kWriteStream = 12;
constexpr int kUpdateConfig = 15;

QString logText(const Window &w)
{
    return w.find<QTextBrowser>("txt")->toPlainText();
}

QString sourceLabel(const Window &w)
{
    return w.find<QLabel>("configurationSourceLabel")->text();
}

// The configurations (1-based) the strip marks, with any mark or with the one given.
QList<int> stripMarks(const Window &w, std::optional<ConfigurationStrip::Mark> kind = std::nullopt)
{
    const auto *strip = w.find<ConfigurationStrip>("configurationStrip");
    QList<int> marked;
    for (int n = 0; n < 16; ++n)
        if (kind ? strip->mark(n) == *kind : strip->isMarked(n))
            marked << n + 1;
    return marked;
}

// The control requests of the log, without the poller's.
QList<int> requests()
{
    QList<int> list;
    for (const VirtualOrvel::Transfer &t : VirtualOrvel::controlLog())
        if (t.request != 0xFE && t.request != 0xFF)
            list << t.request;
    return list;
}

VirtualOrvel::FaultRule failAll(int request)
{
    VirtualOrvel::FaultRule r;
    r.request = request;
    r.kind = VirtualOrvel::FaultKind::Fail;
    r.times = -1;
    return r;
}

} // namespace

Q_DECLARE_METATYPE(Timers)
Q_DECLARE_METATYPE(Command)

class TestOrvelKnowledge : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        w = std::make_unique<Window>([] {
            VirtualOrvel::setDeviceOnTime(1000);
            VirtualOrvel::setStreamOnTime(500);
            VirtualOrvel::setTimeoutDelayMs(1);
        });
    }
    void cleanup()
    {
        w.reset();
        VirtualOrvel::clearFaults();
    }

    void timers_data();
    void timers();
    void orvelStates();

private:
    std::unique_ptr<Window> w;
};

void TestOrvelKnowledge::timers_data()
{
    QTest::addColumn<Timers>("before");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("line");      // a line the log must hold after the command
    QTest::addColumn<double>("fileDevice"); // the saved file's timers; < 0: no file
    QTest::addColumn<double>("fileStream");
    QTest::addColumn<int>("unitDevice");    // the unit's timers afterwards, in ms
    QTest::addColumn<int>("unitStream");
    QTest::addColumn<QString>("boxDevice"); // what the Globals tab's box shows

    QTest::newRow("start: unknown, nothing sent") << Timers::Unknown << Command::Nothing << QString() << -1.0 << -1.0
                                                  << 1000 << 500 << "unknown";
    QTest::newRow("Get reads both") << Timers::ReadByGet << Command::Nothing << QString() << -1.0 << -1.0 << 1000 << 500
                                    << "1.0[s]";
    QTest::newRow("save reads the unknown ones first")
        << Timers::Unknown << Command::Save << "Saved " << 1.0 << 0.5 << 1000 << 500 << "1.0[s]";
    QTest::newRow("save after Get") << Timers::ReadByGet << Command::Save << "Saved " << 1.0 << 0.5 << 1000 << 500
                                    << "1.0[s]";
    QTest::newRow("save of entered timers") << Timers::Entered << Command::Save << "Saved " << 2.5 << 0.5 << 2500 << 500
                                            << "2.5[s]";
    QTest::newRow("silent Orvel: save cancelled")
        << Timers::Unknown << Command::SaveSilentCancel
        << "Nothing was saved; not known: the device on time and the streams transition time" << -1.0 << -1.0 << 1000
        << 500 << "unknown";
    QTest::newRow("silent Orvel: placeholder saved")
        << Timers::Unknown << Command::SaveSilentPlaceholder
        << "with 0.0 s in place of the device on time and the streams transition time, which the Orvel did not tell"
        << 0.0 << 0.0 << 1000 << 500 << "unknown";
    QTest::newRow("load while unknown sends the file's")
        << Timers::Unknown << Command::Load
        << "The Orvel's timers are not known; sent the file's: device on time 0.0 s, streams transition time 3.0 s" << -1.0
        << -1.0 << 0 << 3000 << "0.0[s]";
    QTest::newRow("load after Get compares with what was read")
        << Timers::ReadByGet << Command::Load << "Sent the file's timers to the Orvel: device on time 0.0 s, streams "
                                                "transition time 3.0 s"
        << -1.0 << -1.0 << 0 << 3000 << "0.0[s]";
}

void TestOrvelKnowledge::timers()
{
    QFETCH(Timers, before);
    QFETCH(Command, command);
    QFETCH(QString, line);
    QFETCH(double, fileDevice);
    QFETCH(double, fileStream);
    QFETCH(int, unitDevice);
    QFETCH(int, unitStream);
    QFETCH(QString, boxDevice);
    auto *deviceBox = w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime");

    if (before == Timers::ReadByGet) {
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        // Both timers are read once, after the sixteen configurations, and nothing is written.
        const QList<int> sent = requests();
        QCOMPARE(sent.count(kReadDeviceOn), 1);
        QCOMPARE(sent.count(kReadStream), 1);
        QCOMPARE(sent.mid(sent.size() - 2), QList<int>({kReadDeviceOn, kReadStream}));
        QVERIFY(!sent.contains(kWriteDeviceOn) && !sent.contains(kWriteStream));
    } else if (before == Timers::Entered) {
        deviceBox->setValue(2.5); // an entry: sent at once
        QCOMPARE(int(VirtualOrvel::deviceOnTime()), 2500);
    }
    VirtualOrvel::clearLog();

    const QString path = w->dir.file(QStringLiteral("show.cfg731"));
    switch (command) {
    case Command::Nothing:
        break;
    case Command::Save:
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonSaveAll")->click();
        QVERIFY(w->dialogs.records().size() == 1); // the file dialog alone
        break;
    case Command::SaveSilentCancel:
    case Command::SaveSilentPlaceholder:
        VirtualOrvel::addFault(failAll(kReadDeviceOn));
        VirtualOrvel::addFault(failAll(kReadStream));
        w->dialogs.chooseFile(path);
        w->dialogs.pressButton(command == Command::SaveSilentCancel ? QMessageBox::Cancel : QMessageBox::Save);
        w->find<QPushButton>("pushButtonSaveAll")->click();
        QCOMPARE(w->dialogs.records().size(), 2);
        QCOMPARE(w->dialogs.records().at(1).text,
                 QStringLiteral("The Orvel did not tell the device on time and the streams transition time, so they are "
                                "not known. Save 0.0 s in their place?"));
        break;
    case Command::Load: {
        CfgFiles::WholeSet content;
        content.set = patternImage(4);
        content.deviceOnTime = 0.0;
        content.streamOnTime = 3.0;
        QVERIFY(writeFile(path, CfgFiles::encodeWholeSet(content)));
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonLoadAll")->click();
        break;
    }
    }

    if (!line.isEmpty())
        QVERIFY2(logText(*w).contains(line), qPrintable(logText(*w)));
    QVERIFY(!logText(*w).contains(QStringLiteral("equal those shown")));
    if (fileDevice >= 0) {
        CfgFiles::WholeSet saved;
        QVERIFY(CfgFiles::readWholeSetFile(path, &saved).ok());
        QCOMPARE(saved.deviceOnTime, fileDevice);
        QCOMPARE(saved.streamOnTime, fileStream);
    } else if (command != Command::Load) {
        QVERIFY(!QFile::exists(path));
    }
    QCOMPARE(int(VirtualOrvel::deviceOnTime()), unitDevice);
    QCOMPARE(int(VirtualOrvel::streamOnTime()), unitStream);
    // A placeholder is never sent.
    if (command != Command::Load && before != Timers::Entered)
        QVERIFY(!requests().contains(kWriteDeviceOn) && !requests().contains(kWriteStream));
    QCOMPARE(deviceBox->findChild<QLineEdit *>()->text(), boxDevice);
}

// Get, an edit, Send changed not taken up and then taken up, a save, and the show opened
// again in a new run: the label, the strip, the title mark and the close question follow.
void TestOrvelKnowledge::orvelStates()
{
    setDeviceStore(patternImage(6));
    w->window->setWindowTitle(QStringLiteral("Orvel"));
    w->find<QPushButton>("pushButtonCfgGet")->click();
    TestUi::waitForJobs();
    QCOMPARE(sourceLabel(*w), QStringLiteral("read from the Orvel"));
    QCOMPARE(stripMarks(*w), QList<int>());
    QCOMPARE(w->window->windowTitle(), QStringLiteral("Orvel"));

    // Differs.
    editFirstCell(w->window.get(), 7);
    QCOMPARE(sourceLabel(*w), QStringLiteral("read from the Orvel, edited · not on the Orvel"));
    QCOMPARE(stripMarks(*w, ConfigurationStrip::Mark::Differs), QList<int>({1}));
    QCOMPARE(stripMarks(*w), QList<int>({1}));
    QCOMPARE(w->window->windowTitle(), QStringLiteral("Orvel *"));

    // Written and verified, not taken up: a state of its own, kept after the warning.
    VirtualOrvel::addFault(failAll(kUpdateConfig));
    w->dialogs.pressButton(QMessageBox::Ok);
    w->find<QAction>("actionSendChanged")->trigger();
    TestUi::waitForJobs();
    QCOMPARE(sourceLabel(*w), QStringLiteral("sent to the Orvel · not taken up by the Orvel"));
    QCOMPARE(stripMarks(*w, ConfigurationStrip::Mark::NotTakenUp), QList<int>({1}));
    QCOMPARE(stripMarks(*w), QList<int>({1}));
    QCOMPARE(w->window->windowTitle(), QStringLiteral("Orvel * (not taken up)"));
    QCOMPARE(w->find<ConfigurationStrip>("configurationStrip")->accessibleDescription(),
             QStringLiteral("Configuration 1 is stored on the Orvel, but the Orvel did not take it up."));
    // Another edit elsewhere leaves the state as it is.
    selectConfiguration(w->window.get(), 2);
    editFirstCell(w->window.get(), 8);
    QCOMPARE(stripMarks(*w, ConfigurationStrip::Mark::NotTakenUp), QList<int>({1}));
    QCOMPARE(stripMarks(*w, ConfigurationStrip::Mark::Differs), QList<int>({2}));
    QCOMPARE(w->window->windowTitle(), QStringLiteral("Orvel * (not taken up)"));

    // Send changed again, taken up this time: the mark goes.
    VirtualOrvel::clearFaults();
    VirtualOrvel::clearLog();
    w->find<QAction>("actionSendChanged")->trigger();
    TestUi::waitForJobs();
    QCOMPARE(requests().count(kUpdateConfig), 1);
    QCOMPARE(sourceLabel(*w), QStringLiteral("sent to the Orvel"));
    QCOMPARE(stripMarks(*w), QList<int>());
    QCOMPARE(w->window->windowTitle(), QStringLiteral("Orvel"));

    // Saved, then opened again in a new run: nothing was read there, so nothing is known
    // of the Orvel; the close question says so apart from a configuration that differs.
    const QString path = w->dir.file(QStringLiteral("show.cfg731"));
    w->dialogs.chooseFile(path);
    w->find<QPushButton>("pushButtonSaveAll")->click();
    const QByteArray show = readFile(path);
    QVERIFY(!show.isEmpty());
    w.reset(); // the run ends
    Window reopened([] { VirtualOrvel::setTimeoutDelayMs(1); });
    const QString again = reopened.dir.file(QStringLiteral("show.cfg731"));
    QVERIFY(writeFile(again, show));
    setDeviceStore(patternImage(6));
    reopened.window->setWindowTitle(QStringLiteral("Orvel"));
    reopened.dialogs.chooseFile(again);
    reopened.find<QPushButton>("pushButtonLoadAll")->click();
    QCOMPARE(reopened.window->windowTitle(), QStringLiteral("Orvel *"));
    QCOMPARE(stripMarks(reopened, ConfigurationStrip::Mark::NotKnown),
             QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    QCOMPARE(sourceLabel(reopened), QStringLiteral("loaded from show.cfg731 · on the Orvel: not known"));
    reopened.dialogs.clickButton(QStringLiteral("Cancel"));
    reopened.window->show();
    reopened.window->close();
    QVERIFY(!reopened.dialogs.records().isEmpty());
    const QString question = reopened.dialogs.records().last().text;
    QCOMPARE(question, QStringLiteral("Configurations 1-16 were not read from the Orvel in this run; what the Orvel "
                                      "holds there is not known."));
    QVERIFY(!question.contains(QStringLiteral("are not on the Orvel")));

    // A Get there: configuration 1 differs from the unit only after an edit.
    reopened.find<QPushButton>("pushButtonCfgGet")->click();
    TestUi::waitForJobs();
    editFirstCell(reopened.window.get(), 9);
    reopened.dialogs.clickButton(QStringLiteral("Cancel"));
    reopened.window->close();
    QCOMPARE(reopened.dialogs.records().last().text, QStringLiteral("Configuration 1 is not on the Orvel."));
}

QTEST_MAIN(TestOrvelKnowledge)
#include "tst_orvelknowledge.moc"
