// What the window holds and guards: where each configuration came from and whether the
// Orvel holds it, the title marker and the strip's marks, the question before a Set that
// would write defaults, Send changed, the close question, the outcome lines, the firmware
// change's question and lock, and committed timer entries.
#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include "app/configurationstrip.h"
#include "helpers/shownwindow.h"
#include "helpers/ownsettings.h"
#include "app/windowcycle.h"
#include "cfgtestsupport.h"
#include "config/cfgfiles.h"
#include "service/upgradeimage.h"

using namespace CfgTest;
using VirtualOrvel::FaultKind;
using VirtualOrvel::FaultRule;

namespace {

// Base window title, set on every fresh window in init, so a trailing " *" can be checked against
// a known string, e.g. "Orvel v3.03 *" while something is off the Orvel.
const QString kTitle = QStringLiteral("Orvel v3.03");

// Builds the exact question text a Set is expected to show before writing defaults. The flag picks
// the wording: ("16", true) gives "Configuration 16 holds the program's defaults, …" and ("1-16",
// false) gives "Configurations 1-16 hold …". The numbers string is used as given, so the rows
// spell ranges as the window must.
QString defaultsQuestion(const QString &numbers, bool one)
{
    return (one ? QStringLiteral("Configuration %1 holds") : QStringLiteral("Configurations %1 hold"))
               .arg(numbers)
        + QStringLiteral(" the program's defaults, not data read from the Orvel or a file. "
                         "Sending writes these defaults over what the Orvel holds.");
}

// A fault rule on request 5 that lets the first chunks matching requests through and fails the
// ones after. The outcome rows expect three chunks per configuration: 3 good chunks read
// configuration 1 and stop at 2, and 18 read 1-6 and stop at 7.
FaultRule failReadsAfter(int chunks)
{
    FaultRule r;
    r.request = 5;
    r.kind = FaultKind::Fail;
    r.skip = chunks;
    r.times = -1;
    return r;
}

// Finds the patch table as the first child table, in findChildren order, whose row count is 52. It
// returns nullptr when no table has that count. editCell dereferences the result, so the window
// must hold such a table.
QTableWidget *patchTable(Zerno_bootloader *window)
{
    for (QTableWidget *t : window->findChildren<QTableWidget *>())
        if (t->rowCount() == 52)
            return t;
    return nullptr;
}

// An edit as the user makes it: through a cell of the patch table.
void editCell(Zerno_bootloader *window, quint32 value = 5)
{
    // Sets kCfgValueRole on row 0, column 0, which edits whichever configuration is current. The
    // default 5 makes a change in the tests that expect one. Passing PatchEntry::ownInput(0)
    // writes the original back.
    patchTable(window)->item(0, 0)->setData(kCfgValueRole, value);
}

QString logText(const Window &w)
{
    // The whole log as plain text, one line per outcome; tests compare it whole, by its end or
    // line by line.
    return w.find<QTextBrowser>("txt")->toPlainText();
}

QString lastLogLine(const Window &w)
{
    // split keeps empty parts, so an empty log yields a list with one empty string and last()
    // returns an empty string rather than failing.
    return logText(w).split(QLatin1Char('\n')).last();
}

// The configurations (1-based) the strip marks as not on the Orvel.
QList<int> stripMarks(const Window &w)
{
    // isMarked takes a 0-based index, and n + 1 turns it into the 1-based numbers the rows use, so
    // a mark at index 0 comes back as 1.
    QList<int> marked;
    for (int n = 0; n < 16; ++n)
        if (w.find<ConfigurationStrip>("configurationStrip")->isMarked(n))
            marked << n + 1;
    return marked;
}

// Edits the given configurations (1-based) through the patch table, each to its own value.
void editConfigurations(Zerno_bootloader *window, const QList<int> &numbers)
{
    // Each configuration gets its own number as its value. For example {2, 5} puts 2 into
    // configuration 2 and 5 into configuration 5, so the two edits differ from each other in the
    // image.
    for (int number : numbers) {
        selectConfiguration(window, number);
        editCell(window, quint32(number));
    }
}

// The general form of failReadsAfter for any request. sendChanged uses (15, 0, -1) for the update
// request and (6, 5, 5 * 101) for the writes.
FaultRule failRequest(int request, int skip, int times)
{
    FaultRule r;
    r.request = request;
    r.kind = FaultKind::Fail;
    r.skip = skip;
    r.times = times;
    return r;
}

// One value per starting state of the Set guard rows; prepare turns each value into the window
// actions that reach it before the Set is clicked.
enum class Setup { Fresh, EditedFirst, GetStoppedAt7, SingleLoadedInto3, AllButLastEdited, FullGet, WholeFileLoaded, SentOnce };

} // namespace

// QTest::addColumn and QFETCH need the enum registered with Qt's meta-type system.
Q_DECLARE_METATYPE(Setup)

class TestCfgState : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test function.
    void initTestCase() { TestUi::useOwnSettingsStore(); }
    void init()
    {
        // A new Window is made before every test function and every data row, so no row sees
        // another's edits, sources or dialog records.
        w = std::make_unique<Window>();
        w->window->setWindowTitle(kTitle);
    }
    void cleanup()
    {
        // Checked before the window is destroyed; a nonzero pending count fails the test even when
        // its own checks passed.
        QCOMPARE(w->dialogs.pending(), 0);
        w.reset();
        // Fault rules are removed so the next row starts with none on the virtual device.
        VirtualOrvel::clearFaults();
    }

    // Configuration Set asks only while some configuration still holds the program's
    // defaults; Cancel sends nothing at all.
    void setGuard_data()
    {
        // Each row gives the starting state, the exact question text, the answer given, and
        // whether the Orvel ends up holding the image shown.
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<bool>("sendAll");     // the answer, when asked
        QTest::addColumn<bool>("written");

        const QString all = defaultsQuestion(QStringLiteral("1-16"), false);
        QTest::newRow("fresh, Cancel") << Setup::Fresh << all << false << false;
        QTest::newRow("fresh, Send all") << Setup::Fresh << all << true << true;
        QTest::newRow("one edit") << Setup::EditedFirst << defaultsQuestion(QStringLiteral("2-16"), false) << false << false;
        QTest::newRow("Get stopped at 7") << Setup::GetStoppedAt7 << defaultsQuestion(QStringLiteral("7-16"), false)
                                          << false << false;
        // Only configuration 3 came from a file, so the question names the rest as "1-2, 4-16".
        // The next row leaves only 16 and uses the singular wording.
        QTest::newRow("single file into 3") << Setup::SingleLoadedInto3
                                            << defaultsQuestion(QStringLiteral("1-2, 4-16"), false) << false << false;
        QTest::newRow("only 16 left") << Setup::AllButLastEdited << defaultsQuestion(QStringLiteral("16"), true) << true
                                      << true;
        // Rows with nothing left at defaults ask no question and write all sixteen. FullGet edits
        // after its Get, so an edit of read data does not bring the question back.
        QTest::newRow("all read") << Setup::FullGet << QString() << false << true;
        QTest::newRow("whole file loaded") << Setup::WholeFileLoaded << QString() << false << true;
        // SentOnce first answers a fresh window's question with Send all, so after one full Set no
        // configuration counts as defaults any more.
        QTest::newRow("sent once before") << Setup::SentOnce << QString() << false << true;
    }

    void setGuard()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, question);
        QFETCH(bool, sendAll);
        QFETCH(bool, written);
        prepare(setup);
        // The image shown before the Set, later compared with the Orvel's store. storeBefore lets
        // the cancelled rows prove the store did not change.
        const QByteArray set = w->document.image();
        const QByteArray storeBefore = deviceStore();
        // Clearing the control log and dialog records makes the counts below cover only this Set,
        // not what prepare did.
        VirtualOrvel::clearLog();
        w->dialogs.clear();
        // The answer is queued before the click because the question opens inside click(); rows
        // without a question queue nothing.
        if (!question.isEmpty())
            w->dialogs.clickButton(sendAll ? QStringLiteral("Send all") : QStringLiteral("Cancel"));
        w->find<QPushButton>("pushButtonCfgSet")->click();
        // Waits for the background write, if one started, before the log and store are read.
        TestUi::waitForJobs();

        if (question.isEmpty()) {
            QCOMPARE(w->dialogs.records().size(), 0);
        } else {
            // The guard is one box with exactly two buttons, and Cancel is the default, so a plain
            // Enter sends nothing.
            QCOMPARE(w->dialogs.records().size(), 1);
            const TestUi::DialogRecord &box = w->dialogs.records().at(0);
            QCOMPARE(box.text, question);
            QCOMPARE(box.buttons.size(), 2);
            QCOMPARE(box.defaultButton, QStringLiteral("Cancel"));
        }
        if (written) {
            // The store keeps each record in the form scrambledPerRecord gives, so the shown image
            // goes through it before the comparison.
            QCOMPARE(deviceStore(), scrambledPerRecord(set));
            QVERIFY(logText(*w).endsWith(QStringLiteral("Wrote and verified 16 configurations; the Orvel took them up")));
        } else {
            // Cancel sends no request at all, not even one that would leave the store unchanged.
            QCOMPARE(VirtualOrvel::controlLog().size(), 0);
            QCOMPARE(deviceStore(), storeBefore);
            QVERIFY(logText(*w).endsWith(QStringLiteral("Configuration Set cancelled; nothing was sent")));
        }
    }

    void getOutcomeLines_data()
    {
        // The sentinels -1 and -2 select no fault and an unplugged Orvel. Zero or more means that
        // many chunk requests succeed before reads fail.
        QTest::addColumn<int>("goodChunks"); // read chunks that succeed; -1 all, -2 no device
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("label7"); // source of configuration 7 afterwards
        QTest::newRow("all") << -1 << QStringLiteral("Read 16 configurations from the Orvel")
                             << QStringLiteral("read from the Orvel");
        // 6 * 3 = 18 good chunks at three per configuration read 1-6. Configuration 7, checked
        // below, keeps the program defaults.
        QTest::newRow("stopped at 7") << 6 * 3 << QStringLiteral("Read configurations 1-6 of 16; reading stopped at 7")
                                      << QStringLiteral("program defaults");
        QTest::newRow("stopped at 2") << 3 << QStringLiteral("Read configuration 1 of 16; reading stopped at 2")
                                      << QStringLiteral("program defaults");
        QTest::newRow("stopped at 1") << 0
                                      << QStringLiteral("Read no configuration from the Orvel; reading stopped at 1")
                                      << QStringLiteral("program defaults");
        QTest::newRow("no device") << -2 << QStringLiteral("Nothing was read: the Orvel did not answer")
                                   << QStringLiteral("program defaults");
    }

    void getOutcomeLines()
    {
        QFETCH(int, goodChunks);
        QFETCH(QString, line);
        QFETCH(QString, label7);
        // A pattern in the store makes configurations that were read differ from the defaults, so
        // the label of 7 tells the two cases apart.
        setDeviceStore(patternImage(3));
        if (goodChunks >= 0) {
            // A stopped read opens a question, answered No, and an unplugged device opens a box,
            // answered Ok. The full read opens nothing, so nothing is queued for it.
            VirtualOrvel::addFault(failReadsAfter(goodChunks));
            w->dialogs.pressButton(QMessageBox::No);
        } else if (goodChunks == -2) {
            VirtualOrvel::setPlugged(false);
            w->dialogs.pressButton(QMessageBox::Ok);
        }
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        // The whole log must equal the one outcome line, so a Get writes no other line.
        QCOMPARE(logText(*w), line);
        selectConfiguration(w->window.get(), 7);
        QCOMPARE(sourceLabel(), label7);
        // No Get, full or partial, puts the marker on: unread configurations stay untouched
        // defaults, which do not count as changes.
        QVERIFY(!w->window->windowTitle().endsWith(QStringLiteral(" *")));
    }

    // The label follows the current configuration through edits, Get, saves and loads,
    // and says whether the Orvel holds it; the title carries " *" exactly while something
    // is not on the Orvel (a save keeps it), and the strip marks those configurations.
    // Names typed without an extension get the filter's.
    void sourceLabelAndTitleMarker()
    {
        const QString marked = kTitle + QStringLiteral(" *");
        QCOMPARE(sourceLabel(), QStringLiteral("program defaults"));
        QCOMPARE(w->window->windowTitle(), kTitle);
        // The first edit of configuration 1 comes before any Get, so the label calls the Orvel's
        // copy not known.
        editCell(w->window.get());
        QCOMPARE(sourceLabel(), QStringLiteral("program defaults, edited · on the Orvel: not known"));
        QCOMPARE(w->window->windowTitle(), marked);
        QCOMPARE(stripMarks(*w), QList<int>{1});
        // Writing the cell's own input back clears the marker and the strip mark. They follow the
        // difference from the known state, not the fact that an edit happened.
        editCell(w->window.get(), PatchEntry::ownInput(0)); // back to what it was
        QCOMPARE(w->window->windowTitle(), kTitle);
        QCOMPARE(stripMarks(*w), QList<int>());
        editCell(w->window.get());

        // Get replaces the edited configuration 1 with the Orvel's pattern 4, so the label reads
        // as read data and the marker goes.
        setDeviceStore(patternImage(4));
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        QCOMPARE(sourceLabel(), QStringLiteral("read from the Orvel"));
        QCOMPARE(w->window->windowTitle(), kTitle);
        editCell(w->window.get());
        QCOMPARE(sourceLabel(), QStringLiteral("read from the Orvel, edited · not on the Orvel"));

        // "show" has no extension; the save adds ".cfg731", as QFile::exists on the extended name
        // checks.
        const QString show = w->dir.file(QStringLiteral("show"));
        w->dialogs.chooseFile(show);
        w->find<QPushButton>("pushButtonSaveAll")->click();
        QVERIFY(QFile::exists(show + QStringLiteral(".cfg731")));
        QCOMPARE(sourceLabel(), QStringLiteral("saved to show.cfg731 · not on the Orvel"));
        QCOMPARE(w->window->windowTitle(), marked); // the Orvel still lacks the edit
        selectConfiguration(w->window.get(), 2);
        // The label takes the file name as its source for every configuration the save wrote, and
        // still judges each against the Orvel on its own.
        QCOMPARE(sourceLabel(), QStringLiteral("saved to show.cfg731 · on the Orvel")); // unchanged since the Get

        const QString one = w->dir.file(QStringLiteral("one"));
        w->dialogs.chooseFile(one);
        // Saves the current configuration, 2, to a single file. It is then loaded into 3, which
        // marks 3 beside 1 because the pattern differs between configurations.
        w->find<QPushButton>("pushButtonCfgSave")->click();
        QVERIFY(QFile::exists(one + QStringLiteral(".cfg731_Single")));
        selectConfiguration(w->window.get(), 3);
        w->dialogs.chooseFile(one + QStringLiteral(".cfg731_Single"));
        w->find<QPushButton>("pushButtonCfgLoad")->click();
        QCOMPARE(sourceLabel(), QStringLiteral("loaded from one.cfg731_Single · not on the Orvel"));
        QCOMPARE(stripMarks(*w), (QList<int>{1, 3}));

        // A refused file changes nothing and says so.
        const QString bad = w->dir.file(QStringLiteral("bad.cfg731"));
        // The refused file carries a .cfg731 name, so only its content causes the refusal; Ok
        // answers the error box.
        QVERIFY(writeFile(bad, QByteArray("not a configuration")));
        w->dialogs.chooseFile(bad);
        w->dialogs.pressButton(QMessageBox::Ok);
        w->find<QPushButton>("pushButtonLoadAll")->click();
        QCOMPARE(sourceLabel(), QStringLiteral("loaded from one.cfg731_Single · not on the Orvel"));
        // mid(1) drops the first log line, written by the Get before the saves. What is left is
        // one line per save or load, the refused load included, with paths in native separators.
        QCOMPARE(logText(*w).split(QLatin1Char('\n')).mid(1),
                 QStringList({QStringLiteral("Saved %1.cfg731").arg(QDir::toNativeSeparators(show)),
                              QStringLiteral("Saved %1.cfg731_Single").arg(QDir::toNativeSeparators(one)),
                              QStringLiteral("Loaded %1.cfg731_Single").arg(QDir::toNativeSeparators(one)),
                              QStringLiteral("Could not load %1").arg(QDir::toNativeSeparators(bad))}));

        // Send changed brings the two onto the Orvel; the file still holds configuration 3.
        w->find<QAction>("actionSendChanged")->trigger();
        // Only configurations 1 and 3 are marked, and the outcome line names just those two,
        // joined by "and".
        TestUi::waitForJobs();
        QCOMPARE(lastLogLine(*w), QStringLiteral("Wrote and verified configurations 1 and 3; the Orvel took them up"));
        QCOMPARE(sourceLabel(), QStringLiteral("loaded from one.cfg731_Single · on the Orvel"));
        QCOMPARE(w->window->windowTitle(), kTitle);
        QCOMPARE(stripMarks(*w), QList<int>());

        // A timer the Orvel did not take is a change; one it took is not.
        auto *timer = w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime");
        // With the device unplugged, the write of 2.5 fails and the title gains the marker. Once
        // plugged, 3.0 is written and the Orvel reports 3000, the box's value times 1000.
        VirtualOrvel::setPlugged(false);
        timer->setValue(2.5);
        QCOMPARE(w->window->windowTitle(), marked);
        VirtualOrvel::setPlugged(true);
        timer->setValue(3.0);
        QCOMPARE(int(VirtualOrvel::deviceOnTime()), 3000);
        // A taken timer write clears the marker, even though an earlier write of the same box
        // failed.
        QCOMPARE(w->window->windowTitle(), kTitle);
    }

    // A click on the strip selects that configuration, as the selector does.
    void stripSelectsConfiguration()
    {
        // Showing the window at a fixed size gives the strip a real geometry, so cellRect returns
        // the spot where the cell is drawn.
        QVERIFY(w->show(1024, 700));
        auto *strip = w->find<ConfigurationStrip>("configurationStrip");
        // Where cell 5 lies: in one row of sixteen or in two rows of eight.
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->cellRect(4).center().toPoint());
        // cellRect takes a 0-based index: cell 4 is configuration 5 in the 1-based spin box and
        // index 4 in the document.
        QCOMPARE(w->find<QSpinBox>("spinBoxCurrentCfg")->value(), 5);
        QCOMPARE(w->document.current(), 4);
    }

    // Send changed writes only the configurations the Orvel does not hold as shown, each
    // read back, with one UpdateConfig; its outcome line names them, and what failed stays
    // marked. Untouched defaults are not among them, so nothing asks about defaults.
    void sendChanged_data()
    {
        QTest::addColumn<bool>("get");        // the Orvel's configurations read first
        QTest::addColumn<QList<int>>("edits"); // 1-based
        QTest::addColumn<int>("fault");        // 0 none, 1 UpdateConfig fails, 2 the second write fails
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("left"); // marked afterwards
        QTest::newRow("nothing to send") << true << QList<int>() << 0
                                         << "The Orvel holds every configuration as shown; nothing was sent" << QList<int>();
        QTest::newRow("one") << true << QList<int>{2} << 0 << "Wrote and verified configuration 2; the Orvel took it up"
                             << QList<int>();
        QTest::newRow("two") << true << QList<int>{2, 5} << 0
                             << "Wrote and verified configurations 2 and 5; the Orvel took them up" << QList<int>();
        QTest::newRow("edited defaults only") << false << QList<int>{3} << 0
                                              << "Wrote and verified configuration 3; the Orvel took it up" << QList<int>();
        // Written, but not taken up: they stay marked until a write is taken up.
        QTest::newRow("not taken up") << true << QList<int>{2, 5} << 1
                                      << "Wrote and verified configurations 2 and 5, but the Orvel did not take them up"
                                      << QList<int>{2, 5};
        // With edits 2, 5 and 6 and the second write failing, 2 reaches the Orvel. 5 and 6 stay
        // marked, and the store keeps its earlier records for them.
        QTest::newRow("second write fails") << true << QList<int>{2, 5, 6} << 2
                                            << "Wrote and verified configuration 2; writing stopped at 5, the Orvel keeps "
                                               "what it held for configurations 5-6"
                                            << QList<int>{5, 6};
    }

    void sendChanged()
    {
        QFETCH(bool, get);
        QFETCH(QList<int>, edits);
        QFETCH(int, fault);
        QFETCH(QString, line);
        QFETCH(QList<int>, left);
        // Pattern 12 goes into the store when a Get runs first. Otherwise the store holds the
        // defaults, so edits to defaults are measured against defaultImage.
        const QByteArray held = patternImage(12);
        setDeviceStore(get ? held : defaultImage());
        if (get) {
            w->find<QPushButton>("pushButtonCfgGet")->click();
            TestUi::waitForJobs();
        }
        editConfigurations(w->window.get(), edits);
        // The image after the edits; every configuration counted as sent must match it in the
        // store.
        const QByteArray shown = w->document.image();
        // The log is cleared so controlCount below sees only the Send changed requests.
        VirtualOrvel::clearLog();
        if (fault == 1) {
            // Request 15, the one controlCount(15) counts below, fails from its first occurrence.
            // Ok answers the warning that follows.
            VirtualOrvel::addFault(failRequest(15, 0, -1));
            w->dialogs.pressButton(QMessageBox::Ok); // the warning names the outcome
        } else if (fault == 2) {
            // Each configuration goes out in 5 chunks; every attempt at the second fails.
            VirtualOrvel::addFault(failRequest(6, 5, 5 * 101));
            // No answers the box that asks whether to continue after the failed write, so writing
            // stops there.
            w->dialogs.pressButton(QMessageBox::No);
        }

        w->find<QAction>("actionSendChanged")->trigger();
        TestUi::waitForJobs();
        QCOMPARE(lastLogLine(*w), line);
        QCOMPARE(stripMarks(*w), left);
        // Exactly one request 15 whenever anything was edited, including the rows whose writes
        // fail; none when nothing was sent.
        QCOMPARE(controlCount(15), edits.isEmpty() ? 0 : 1);
        const QByteArray base = get ? held : defaultImage();
        for (int n = 0; n < 16; ++n) {
            // A configuration counts as sent when it was edited and either the update failed, so
            // its data went out but stays marked, or it is no longer marked. Trace for "second
            // write fails": 2 is edited and not left, so its record must match shown; 5 and 6 are
            // left, so they must match base.
            const bool sent = edits.contains(n + 1) && (fault == 1 || !left.contains(n + 1));
            QCOMPARE(deviceStore().mid(n * kRecord, kRecord),
                     scrambledPerRecord(sent ? shown : base).mid(n * kRecord, kRecord));
        }
        // With the update failing, the warning box repeats the outcome line word for word.
        if (fault == 1)
            QCOMPARE(w->dialogs.records().last().text, line);
        if (fault == 2)
            QCOMPARE(w->dialogs.records().last().text, QStringLiteral("Configuration 4 Set - Error\nCheck USB Cable!\nContinue?"));
        // A clean send, or one with nothing to send, opens no box.
        if (fault == 0)
            QCOMPARE(w->dialogs.records().size(), 0);
    }

    // Undo of a load or a Get puts back where the configurations came from, so the Set
    // guard asks about the defaults again; redo brings the step's source back.
    void undoPutsBackSources_data()
    {
        QTest::addColumn<int>("step"); // 0 whole-set load, 1 single load, 2 Get
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("marked"); // the title's marker after the step
        QTest::newRow("whole-set load") << 0 << QStringLiteral("loaded from set.cfg731 · on the Orvel: not known") << true;
        QTest::newRow("single load") << 1 << QStringLiteral("loaded from one.cfg731_Single · on the Orvel: not known") << true;
        QTest::newRow("Get") << 2 << QStringLiteral("read from the Orvel") << false;
    }

    void undoPutsBackSources()
    {
        QFETCH(int, step);
        QFETCH(QString, after);
        QFETCH(bool, marked);
        const QByteArray pattern = patternImage(6);
        // Step 0 writes a whole-set file, step 1 a single file, and step 2 puts the pattern in the
        // store and reads it; all three use pattern 6.
        if (step == 0) {
            CfgFiles::WholeSet content;
            content.set = pattern;
            // The timers as the boxes show them: this row is about the configurations.
            content.deviceOnTime = w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime")->value();
            content.streamOnTime = w->find<QDoubleSpinBox>("doubleSpinBoxStreamOnTime")->value();
            const QString path = w->dir.file(QStringLiteral("set.cfg731"));
            QVERIFY(writeFile(path, CfgFiles::encodeWholeSet(content)));
            w->dialogs.chooseFile(path);
            w->find<QPushButton>("pushButtonLoadAll")->click();
        } else if (step == 1) {
            const QString path = w->dir.file(QStringLiteral("one.cfg731_Single"));
            // pattern.left(CfgRecord::kSize) is the pattern's first record, loaded into the
            // current configuration, which is 1 in a fresh window.
            QVERIFY(writeFile(path, CfgFiles::encodeSingle(pattern.left(CfgRecord::kSize))));
            w->dialogs.chooseFile(path);
            w->find<QPushButton>("pushButtonCfgLoad")->click();
        } else {
            setDeviceStore(pattern);
            w->find<QPushButton>("pushButtonCfgGet")->click();
            TestUi::waitForJobs();
        }
        // After the step, the label names that step's source.
        QCOMPARE(sourceLabel(), after);

        w->find<QAction>("actionUndo")->trigger();
        // Undo returns the label to program defaults with no marker, as before the step.
        QCOMPARE(sourceLabel(), QStringLiteral("program defaults"));
        QCOMPARE(w->window->windowTitle(), kTitle);
        VirtualOrvel::clearLog();
        w->dialogs.clear();
        // The Set question naming all 16 again shows that undo restored the sources, not only the
        // bytes; Cancel keeps the store untouched.
        w->dialogs.clickButton(QStringLiteral("Cancel"));
        w->find<QPushButton>("pushButtonCfgSet")->click();
        TestUi::waitForJobs();
        QCOMPARE(w->dialogs.records().size(), 1);
        QCOMPARE(w->dialogs.records().at(0).text, defaultsQuestion(QStringLiteral("1-16"), false));
        QCOMPARE(VirtualOrvel::controlLog().size(), 0);

        w->find<QAction>("actionRedo")->trigger();
        QCOMPARE(sourceLabel(), after);
        // After redo, the file loads carry "not known" and mark the title, while the Get marks
        // nothing.
        QCOMPARE(w->window->windowTitle(), marked ? kTitle + QStringLiteral(" *") : kTitle);
    }

    // Undoing a whole-set load puts the timer boxes back without sending them: they then
    // differ from what the Orvel holds, and the title says so until redo. The file holds
    // what the Orvel holds, so its configurations leave the title alone.
    void undoOfLoadedTimersShowsAsChange()
    {
        // The store is given the document's own image and then read, so the Orvel and the window
        // start equal and known.
        setDeviceStore(w->document.image());
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        auto *deviceOn = w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime");
        const double before = deviceOn->value();
        CfgFiles::WholeSet content;
        content.set = w->document.image();
        // The file holds the same configurations as the Orvel but a device on time 2.5 above the
        // box's value.
        content.deviceOnTime = before + 2.5;
        content.streamOnTime = w->find<QDoubleSpinBox>("doubleSpinBoxStreamOnTime")->value();
        const QString path = w->dir.file(QStringLiteral("timers.cfg731"));
        QVERIFY(writeFile(path, CfgFiles::encodeWholeSet(content)));
        w->dialogs.chooseFile(path);
        w->find<QPushButton>("pushButtonLoadAll")->click();
        // The title stays unmarked after the load, so the loaded timer counts as held by the
        // Orvel.
        QCOMPARE(w->window->windowTitle(), kTitle);
        QCOMPARE(sourceLabel(), QStringLiteral("loaded from timers.cfg731 · on the Orvel"));

        VirtualOrvel::clearLog();
        // The log is cleared first, so an empty log after undo shows that undo sent nothing.
        w->find<QAction>("actionUndo")->trigger();
        QCOMPARE(deviceOn->value(), before);
        QCOMPARE(VirtualOrvel::controlLog().size(), 0);
        QCOMPARE(w->window->windowTitle(), kTitle + QStringLiteral(" *"));
        w->find<QAction>("actionRedo")->trigger();
        QCOMPARE(deviceOn->value(), before + 2.5);
        QCOMPARE(w->window->windowTitle(), kTitle);
    }

    // The four answers of the close question; Send and Save close only when they succeeded.
    void closeQuestion_data()
    {
        // Answers are the button texts the dialog helper clicks, matched exactly.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("trouble"); // 0 none, 1 device unplugged, 2 save dialog cancelled
        QTest::addColumn<bool>("closed");
        QTest::newRow("Cancel") << QStringLiteral("Cancel") << 0 << false;
        QTest::newRow("Discard") << QStringLiteral("Discard") << 0 << true;
        QTest::newRow("Send") << QStringLiteral("Send to the Orvel") << 0 << true;
        QTest::newRow("Send, Orvel gone") << QStringLiteral("Send to the Orvel") << 1 << false;
        QTest::newRow("Save") << QStringLiteral("Save to file...") << 0 << true;
        QTest::newRow("Save cancelled") << QStringLiteral("Save to file...") << 2 << false;
    }

    void closeQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(int, trouble);
        QFETCH(bool, closed);
        // A Get and then one edit of configuration 1 leave exactly one configuration off the Orvel
        // and in no file, as the question text below expects.
        setDeviceStore(patternImage(5));
        w->find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        editCell(w->window.get());
        const QByteArray edited = w->document.image();
        // The window is shown so that isVisible after close() tells whether the close went
        // through.
        w->window->show();

        // Answers are queued in order before close(): the button first, then for Save the file
        // dialog's outcome, then for a failed Send the box answered Ok.
        w->dialogs.clickButton(answer);
        const QString file = w->dir.file(QStringLiteral("kept.cfg731"));
        if (answer == QStringLiteral("Save to file...")) {
            if (trouble == 2)
                w->dialogs.cancel();
            else
                w->dialogs.chooseFile(file);
        }
        // Unplugging makes the Send fail; its error box keeps the window open.
        if (trouble == 1) {
            VirtualOrvel::setPlugged(false);
            w->dialogs.pressButton(QMessageBox::Ok); // "USB Connection problem"
        }
        w->window->close();

        // The first record is the close question in every row, whatever boxes follow it.
        const TestUi::DialogRecord &box = w->dialogs.records().at(0);
        QCOMPARE(box.text, QStringLiteral("Configuration 1 is not on the Orvel."));
        QCOMPARE(box.informativeText, QStringLiteral("Configuration 1 is in no file: Discard loses it."));
        QCOMPARE(box.buttons.size(), 4);
        for (const char *b : {"Send to the Orvel", "Save to file...", "Discard", "Cancel"})
            QVERIFY(box.buttons.contains(QLatin1String(b)));
        QCOMPARE(box.defaultButton, QStringLiteral("Cancel"));
        QCOMPARE(w->window->isVisible(), !closed);
        // The document keeps the edit in all six rows, closed or not; Cancel, Discard and Save
        // also leave the marker, and only a closed Send clears it.
        QCOMPARE(w->document.image(), edited); // nothing lost either way
        // Only a Send that went through leaves nothing off the Orvel.
        QCOMPARE(w->window->windowTitle().endsWith(QStringLiteral(" *")),
                 !closed || answer != QStringLiteral("Send to the Orvel"));
        if (answer == QStringLiteral("Send to the Orvel") && closed)
            QCOMPARE(deviceStore(), scrambledPerRecord(edited));
        if (answer == QStringLiteral("Save to file...") && closed)
            QCOMPARE(readFile(file).mid(60, kSet), edited);
    }

    // The close question names what the Orvel does not hold and, apart, which of it a
    // file holds: a saved file counts only for what it holds as shown.
    void closeQuestionNamesWhatIsOff_data()
    {
        // Setup 0 edits 2 and 5. Setup 1 saves a whole set between those edits. Setup 2 saves
        // configuration 2 to a single file and changes the timer while unplugged. Setup 3 loads a
        // whole file.
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("details"); // %1: the work folder, as the system writes it
        QTest::newRow("edits in 2 and 5") << 0 << "Configurations 2 and 5 are not on the Orvel."
                                          << "Configurations 2 and 5 are in no file: Discard loses them.";
        QTest::newRow("saved, then one more edit")
            << 1 << "Configurations 2 and 5 are not on the Orvel."
            << "Configuration 2 is saved in %1show.cfg731.\nConfiguration 5 is in no file: Discard loses it.";
        QTest::newRow("a single file and a timer")
            << 2 << "Configuration 2 is not on the Orvel. The device on time is not on the Orvel as shown."
            << "Configuration 2 is saved in %1one.cfg731_Single.\nThe device on time is in no file: Discard loses it.";
        // Loaded, never read in this run: what the Orvel holds is not known, not different.
        QTest::newRow("a whole set loaded")
            << 3 << "Configurations 1-16 were not read from the Orvel in this run; what the Orvel holds there is not known."
                                            << "Configurations 1-16 are saved in %1all.cfg731.";
    }

    void closeQuestionNamesWhatIsOff()
    {
        QFETCH(int, setup);
        QFETCH(QString, text);
        QFETCH(QString, details);
        // The native path of "x" in the work folder, with its last character chopped, leaves the
        // folder with a trailing separator, in the form the details text uses.
        const QString folder = QDir::toNativeSeparators(w->dir.file(QStringLiteral("x"))).chopped(1);
        if (setup == 3) {
            prepare(Setup::WholeFileLoaded);
        } else {
            // Pattern 13 is read first, so edits differ from a known Orvel state instead of
            // unknown defaults.
            setDeviceStore(patternImage(13));
            w->find<QPushButton>("pushButtonCfgGet")->click();
            TestUi::waitForJobs();
            editConfigurations(w->window.get(), {2});
            if (setup == 1) {
                w->dialogs.chooseFile(w->dir.file(QStringLiteral("show.cfg731")));
                w->find<QPushButton>("pushButtonSaveAll")->click();
            } else if (setup == 2) {
                w->dialogs.chooseFile(w->dir.file(QStringLiteral("one.cfg731_Single")));
                w->find<QPushButton>("pushButtonCfgSave")->click();
                // Unplugging makes the timer write fail, so the timer itself is off the Orvel.
                // Replugging afterwards leaves later requests unaffected.
                VirtualOrvel::setPlugged(false);
                w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime")->setValue(2.5);
                VirtualOrvel::setPlugged(true);
            }
            if (setup != 2)
                editConfigurations(w->window.get(), {5});
        }
        w->window->show();
        // Cancel keeps the window open, so the question stays the last record.
        w->dialogs.clickButton(QStringLiteral("Cancel"));
        w->window->close();
        QVERIFY(w->window->isVisible());
        const TestUi::DialogRecord &box = w->dialogs.records().last();
        QCOMPARE(box.title, QStringLiteral("Unsent changes"));
        QCOMPARE(box.text, text);
        QCOMPARE(box.informativeText, details.arg(folder));
    }

    // A language change rebuilds the window without a question; the edit, its marker
    // and label survive, and Qt's own buttons speak the new language.
    void languageChangeKeepsChangesAndAsksNothing()
    {
        // The member window is dropped because WindowFollower builds the windows itself; a new one
        // is made at the end so cleanup has one.
        w.reset();
        ScopedWorkDir dir(true);
        QTranslator translator;
        TestUi::DialogWatcher dialogs;
        QString titleAfter;
        QString labelAfter;
        // Each step runs on the next window the follower sees: the first edits and switches
        // language, and the second reads what survived and then closes.
        TestUi::WindowFollower follow;
        follow.steps << [&](Zerno_bootloader *win) {
            editCell(win);
            win->findChild<QAction *>(QStringLiteral("actionPolish"))->trigger();
        } << [&](Zerno_bootloader *win) {
            titleAfter = win->windowTitle();
            labelAfter = win->findChild<QLabel *>(QStringLiteral("configurationSourceLabel"))->text();
            // The stuck status bit makes the Get fail, which opens an error box with Qt's standard
            // buttons in the new language; No answers it.
            VirtualOrvel::setStatusBit0StuckClear(true);
            dialogs.pressButton(QMessageBox::No);
            win->findChild<QPushButton *>(QStringLiteral("pushButtonCfgGet"))->click();
            TestUi::waitForJobs();
            // The close question is answered through its translated Discard button, so the second
            // window can close and the run finish.
            dialogs.clickButton(QStringLiteral("Odrzuć"));
            win->close();
        };
        // The run must return 0. The translator is removed afterwards so later tests see
        // untranslated texts.
        QCOMPARE(follow.run(translator), 0);
        qApp->removeTranslator(&translator);
        const int windows = follow.windows;
        // The stuck bit is released so later tests' Gets succeed.
        VirtualOrvel::setStatusBit0StuckClear(false);

        // Two windows: the one before the language change and the one rebuilt after it.
        QCOMPARE(windows, 2);
        QCOMPARE(titleAfter, kTitle + QStringLiteral(" *"));
        QCOMPARE(labelAfter, QStringLiteral("ustawienia domyślne programu, po zmianach · w urządzeniu Orvel: nie wiadomo"));
        // Only two boxes appear because the rebuild asks nothing; the first is the Get error box
        // with two translated standard buttons.
        QCOMPARE(dialogs.records().size(), 2); // the Get error box and the close; nothing before
        QCOMPARE(dialogs.records().at(0).buttons.size(), 2);
        QVERIFY(dialogs.records().at(0).buttons.contains(QStringLiteral("&Tak")));
        QVERIFY(dialogs.records().at(0).buttons.contains(QStringLiteral("&Nie")));
        // Edited defaults never read in this run: what the Orvel holds there is not known.
        QCOMPARE(dialogs.records().at(1).text,
                 QStringLiteral("Konfiguracji 1 nie odczytano z urządzenia Orvel w tej sesji; nie wiadomo, co "
                                "urządzenie w niej przechowuje."));
        // A fresh Window for cleanup, which checks its dialog helper and then resets it.
        w = std::make_unique<Window>();
    }

    // Firmware Change asks before any request; while it runs the device commands are
    // disabled and the window refuses to close; the log ends with the outcome.
    void firmwareChangeAsksAndLocks()
    {
        // Bootloader mode is set before connecting, and the log is cleared afterwards so the
        // checks see only Firmware Change lines.
        VirtualOrvel::setMode(VirtualOrvel::Mode::Bootloader);
        w->find<QPushButton>("pushButtonConnect")->click();
        TestUi::waitForJobs();
        w->find<QTextBrowser>("txt")->clear();
        QByteArray image = newUpgradeImage();
        // Checksums are stamped into the image before it is written, so the first install is
        // accepted.
        stampChecksums(image);
        const QString path = w->dir.file(QStringLiteral("new.upg"));
        QVERIFY(writeUpgradeFile(path, image).ok());
        const QString question = QStringLiteral("Install %1 on the Orvel 240500017b? Do not unplug it until the log says "
                                                "the firmware is installed.")
                                     .arg(QDir::toNativeSeparators(path));
        auto *chf = w->find<QPushButton>("pushButtonCHF");
        auto *get = w->find<QPushButton>("pushButtonCfgGet");

        // First run: the chosen file, with No queued for the question.
        w->dialogs.chooseFile(path);
        w->dialogs.pressButton(QMessageBox::No);
        VirtualOrvel::clearLog();
        chf->click();
        QVERIFY(chf->isEnabled()); // no run started
        QCOMPARE(w->dialogs.records().at(1).text, question);
        // The default button is compared with Qt's own text for No, taken from a reference box, so
        // the check follows whatever language Qt uses.
        QMessageBox reference;
        reference.setStandardButtons(QMessageBox::No);
        QCOMPARE(w->dialogs.records().at(1).defaultButton, reference.button(QMessageBox::No)->text());
        // No request and no log line before the question is answered.
        QCOMPARE(VirtualOrvel::controlLog().size(), 0);
        QCOMPARE(logText(*w), QString());

        // Shown so that the close attempt below can be observed as refused while the run goes on.
        w->window->show();
        w->dialogs.chooseFile(path);
        w->dialogs.pressButton(QMessageBox::Yes);
        chf->click();
        // Right after Yes, Get and Change are both disabled, before any wait.
        QVERIFY(!get->isEnabled());
        QVERIFY(!chf->isEnabled());
        // Ok is queued for the box that the refused close opens.
        w->dialogs.pressButton(QMessageBox::Ok);
        w->window->close();
        QVERIFY(w->window->isVisible());
        // The fifth record carries the Firmware Change title.
        QCOMPARE(w->dialogs.records().at(4).title, QStringLiteral("Firmware Change"));
        // The run may take up to 30 seconds; Get turning enabled again marks its end, and Change
        // is enabled too.
        QVERIFY(QTest::qWaitFor([&] { return get->isEnabled(); }, 30000));
        QVERIFY(chf->isEnabled());
        QVERIFY(logText(*w).endsWith(QStringLiteral("Firmware 0.0 installed; the Orvel restarted in application mode")));

        // A damaged file ends before anything is written, and says so.
        QVERIFY(writeFile(path, QByteArray("damaged")));
        // The same path now holds the bytes "damaged". After Yes, the run ends by itself,
        // re-enables Change, and the log states that nothing was written.
        w->dialogs.chooseFile(path);
        w->dialogs.pressButton(QMessageBox::Yes);
        chf->click();
        QVERIFY(QTest::qWaitFor([&] { return chf->isEnabled(); }, 5000));
        QVERIFY(QTest::qWaitFor(
            [&] { return logText(*w).endsWith(QStringLiteral("Firmware not installed; nothing was written to the Orvel")); },
            5000));
    }

    // A timer box writes once per committed entry, not per keystroke.
    void timerWritesCommittedEntriesOnly()
    {
        auto *box = w->find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime");
        // Selecting all makes the typed text replace the box's value rather than add to it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("12.5"));
        // Typing alone issues no request 11, however many keys are typed.
        QCOMPARE(controlCount(11), 0);
        QTest::keyClick(box, Qt::Key_Return);
        // Return commits: one request, and 12.5 reaches the Orvel as 12500.
        QCOMPARE(controlCount(11), 1);
        QCOMPARE(int(VirtualOrvel::deviceOnTime()), 12500);
        // The Up arrow steps 12.5 to 12.6 and writes at once, so the second request leaves 12600
        // on the Orvel.
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(controlCount(11), 2);
        QCOMPARE(int(VirtualOrvel::deviceOnTime()), 12600);
    }

private:
    // The source label's text, used by most tests to read where the current configuration came
    // from.
    QString sourceLabel() const { return w->find<QLabel>("configurationSourceLabel")->text(); }

    // Each case leaves the window in one starting state for setGuard and
    // closeQuestionNamesWhatIsOff.
    void prepare(Setup setup)
    {
        switch (setup) {
        case Setup::Fresh:
            break;
        case Setup::EditedFirst:
            editCell(w->window.get());
            break;
        case Setup::GetStoppedAt7:
            setDeviceStore(patternImage(7));
            // 18 good chunks stop the Get at configuration 7; No answers its question.
            VirtualOrvel::addFault(failReadsAfter(6 * 3));
            w->dialogs.pressButton(QMessageBox::No);
            w->find<QPushButton>("pushButtonCfgGet")->click();
            TestUi::waitForJobs();
            // The fault is cleared before returning so the Set that follows runs without it.
            VirtualOrvel::clearFaults();
            break;
        case Setup::SingleLoadedInto3: {
            const QString path = w->dir.file(QStringLiteral("one.cfg731_Single"));
            // The single file holds record 0 of pattern 8, loaded into configuration 3, which
            // leaves 1-2 and 4-16 at defaults.
            QVERIFY(writeFile(path, CfgFiles::encodeSingle(recordOf(patternImage(8), 0))));
            selectConfiguration(w->window.get(), 3);
            w->dialogs.chooseFile(path);
            w->find<QPushButton>("pushButtonCfgLoad")->click();
            break;
        }
        case Setup::AllButLastEdited: {
            QByteArray set = patternImage(9);
            // Record 15, configuration 16, gets the default bytes, and the image goes straight
            // into the document without the patch table; the row expects the question to name 16
            // alone.
            set.replace(15 * kRecord, kRecord, recordOf(defaultImage(), 15));
            w->document.setImage(set);
            break;
        }
        case Setup::FullGet:
            setDeviceStore(patternImage(10));
            w->find<QPushButton>("pushButtonCfgGet")->click();
            TestUi::waitForJobs();
            editCell(w->window.get());
            break;
        case Setup::WholeFileLoaded: {
            const QString path = w->dir.file(QStringLiteral("all.cfg731"));
            CfgFiles::WholeSet content;
            // Only the set is given; the timers keep WholeSet's own values.
            content.set = patternImage(11);
            QVERIFY(writeFile(path, CfgFiles::encodeWholeSet(content)));
            w->dialogs.chooseFile(path);
            w->find<QPushButton>("pushButtonLoadAll")->click();
            break;
        }
        case Setup::SentOnce:
            // Send all answers the defaults question that a fresh window asks on its first Set.
            w->dialogs.clickButton(QStringLiteral("Send all"));
            w->find<QPushButton>("pushButtonCfgSet")->click();
            TestUi::waitForJobs();
            break;
        }
    }

    // The window under test, replaced in init and reset in cleanup.
    std::unique_ptr<Window> w;
};

QTEST_MAIN(TestCfgState)
#include "tst_cfgstate.moc"
