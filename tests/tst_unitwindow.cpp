// Several Orvels in one window: the unit selector, the question a device command asks
// while several are attached and none is chosen, and each unit's own configurations.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTranslator>
#include <QtTest>

#include "app/configsession.h"
#include "app/unitrig.h"
#include "app/zerno_bootloader.h"
#include "cfgtestsupport.h"
#include "config/cfgdocument.h"
#include "helpers/dialogwatcher.h"
#include "helpers/ownsettings.h"
#include "helpers/shownwindow.h"
#include "helpers/testdir.h"
#include "virtual/virtualorvel.h"

using namespace CfgTest;

namespace {

const QByteArray kFirst = "240500017";

QByteArray serialOf(int unit)
{
    return QByteArray::number(kFirst.toLongLong() + unit);
}

// The virtual bus with n units in factory state, serials counting up from kFirst.
void attachUnits(int n)
{
    VirtualOrvel::reset();
    if (n == 0)
        VirtualOrvel::setPlugged(false, 0);
    for (int i = 1; i < n; ++i)
        VirtualOrvel::setSerial(serialOf(i), VirtualOrvel::addDevice());
}

// The bus positions the logged control requests went to, less the identity requests an
// opening search sends every unit to find the one it wants.
QSet<int> devicesAddressed()
{
    QSet<int> devices;
    for (const VirtualOrvel::Transfer &t : VirtualOrvel::controlLog())
        if (t.event == VirtualOrvel::Event::Control && t.request != 0xFE && t.request != 0xFF)
            devices << t.device;
    return devices;
}

QString statusText(Zerno_bootloader *w)
{
    return w->findChild<QLabel *>(QStringLiteral("deviceStatusLabel"))->text();
}

} // namespace

class TestUnitWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestUi::useOwnSettingsStore(); }

    // With 0 or 1 unit the window works as it always has: no selector, no question. With
    // several, Get first asks which unit, and every request of it goes to that unit only;
    // the set edited before becomes the chosen unit's, and the title and the status bar
    // name it.
    void commandAsksWhichUnit_data()
    {
        QTest::addColumn<int>("units");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
    }

    void commandAsksWhichUnit()
    {
        QFETCH(int, units);
        ScopedWorkDir dir;
        attachUnits(units);
        UnitRig rig;
        TestUi::DialogWatcher dialogs;
        auto window = std::make_unique<Zerno_bootloader>(nullptr, rig.current());
        window->setWindowTitle(rig.title());
        window->setUnits(&rig);
        QVERIFY(TestUi::waitForJobs());

        auto *selector = window->findChild<QComboBox *>(QStringLiteral("unitSelector"));
        QVERIFY(selector);
        QCOMPARE(selector->isVisibleTo(window.get()), units > 1);
        if (units > 1) {
            QCOMPARE(statusText(window.get()), QStringLiteral("%1 Orvels attached, none chosen").arg(units));
            QCOMPARE(selector->count(), units + 1);
            QCOMPARE(selector->itemText(0), QStringLiteral("Choose an Orvel..."));
            for (int i = 0; i < units; ++i)
                QCOMPARE(selector->itemText(i + 1), QStringLiteral("Orvel %1 · application").arg(QString::fromLatin1(serialOf(i))));
        }
        // An edit before the choice stays with the unit chosen.
        window->configDocument()->setCurrent(3);
        editFirstCell(window.get(), 9);

        const int wanted = units > 1 ? units - 1 : 0;
        const QString wantedText = QStringLiteral("Orvel %1 · application").arg(QString::fromLatin1(serialOf(wanted)));
        if (units > 1)
            dialogs.enterText(wantedText);
        else if (units == 0)
            dialogs.pressButton(QMessageBox::No); // Get's own box when nothing answers
        VirtualOrvel::clearLog();
        window->findChild<QPushButton *>(QStringLiteral("pushButtonCfgGet"))->click();
        QVERIFY(TestUi::waitForJobs());

        const bool asked = !dialogs.records().isEmpty() && dialogs.records().first().title == QStringLiteral("Orvel unit");
        QCOMPARE(asked, units > 1);
        if (units == 0) {
            QCOMPARE(rig.chosen(), QByteArray());
        } else if (units == 1) {
            QCOMPARE(rig.chosen(), QByteArray());
            QCOMPARE(devicesAddressed(), QSet<int>{0});
            QCOMPARE(window->windowTitle(), QStringLiteral("Orvel v3.03"));
        } else {
            QCOMPARE(dialogs.records().first().value, QStringLiteral("Orvel %1 · application").arg(QString::fromLatin1(kFirst)));
            QCOMPARE(rig.chosen(), serialOf(wanted));
            QCOMPARE(devicesAddressed(), QSet<int>{wanted});
            QCOMPARE(window->windowTitle(), QStringLiteral("Orvel v3.03 — Orvel %1").arg(QString::fromLatin1(serialOf(wanted))));
            QVERIFY2(statusText(window.get()).startsWith(QStringLiteral("Orvel %1").arg(QString::fromLatin1(serialOf(wanted)))),
                     qPrintable(statusText(window.get())));
            QCOMPARE(selector->currentData().toByteArray(), serialOf(wanted));
            // The log's lines from then on name the unit.
            auto *log = window->findChild<QTextBrowser *>(QStringLiteral("txt"));
            const QString named = QString::fromLatin1(serialOf(wanted)) + QStringLiteral(": Read 16 configurations from the Orvel");
            QTRY_VERIFY2(log->toPlainText().split(QLatin1Char('\n')).contains(named), qPrintable(log->toPlainText()));
        }
        // The Get replaced the edit with what the unit holds; the set is that unit's.
        if (units > 0)
            QVERIFY(!rig.current()->hasChanges());
        rig.current()->document()->startFromDefaults();
        window->close();
    }

    // Send to all units writes the set shown to every attached unit in turn, read back,
    // with one outcome line each; a unit the window met learns what its Orvel now holds.
    void sendToAllUnits()
    {
        ScopedWorkDir dir;
        attachUnits(3);
        for (int d = 0; d < 3; ++d)
            setDeviceStore(patternImage(20 + d), d);
        UnitRig rig;
        TestUi::DialogWatcher dialogs;
        auto window = std::make_unique<Zerno_bootloader>(nullptr, rig.current());
        window->setUnits(&rig);
        QVERIFY(TestUi::waitForJobs());
        auto *sendAll = window->findChild<QAction *>(QStringLiteral("actionSendToAllUnits"));
        QVERIFY(sendAll && sendAll->isEnabled());
        editFirstCell(window.get(), 4);
        const QByteArray shown = window->configDocument()->image();

        dialogs.pressButton(QMessageBox::Yes);
        sendAll->trigger();
        QVERIFY(TestUi::waitForJobs());
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records().first().text,
                 QStringLiteral("Write configurations 1-16 as shown to Orvel 240500017, Orvel 240500018, Orvel 240500019?"));
        const QStringList lines = window->findChild<QTextBrowser *>(QStringLiteral("txt"))->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.mid(lines.size() - 3),
                 QStringList({QStringLiteral("Orvel 240500017: Wrote and verified 16 configurations; the Orvel took them up"),
                              QStringLiteral("Orvel 240500018: Wrote and verified 16 configurations; the Orvel took them up"),
                              QStringLiteral("Orvel 240500019: Wrote and verified 16 configurations; the Orvel took them up")}));
        for (int d = 0; d < 3; ++d)
            QCOMPARE(deviceStore(d), scrambledPerRecord(shown));
        QVERIFY(sendAll->isEnabled());
        rig.current()->document()->startFromDefaults();
        window->close();
    }

    // Each unit keeps its own edits: choosing another unit rebuilds the window over that
    // unit's set and back; the close question names the other unit's unsent edits.
    void eachUnitKeepsItsEdits()
    {
        ScopedWorkDir dir(true);
        attachUnits(2);
        QTranslator translator;
        TestUi::DialogWatcher dialogs;
        const auto choose = [](Zerno_bootloader *w, const QByteArray &serial) {
            auto *selector = w->findChild<QComboBox *>(QStringLiteral("unitSelector"));
            const int index = selector->findData(serial);
            QVERIFY(index >= 0);
            selector->setCurrentIndex(index);
            emit selector->activated(index);
        };
        QString secondTitle;
        bool secondEdited = true;
        QByteArray firstRecord;
        QString copiedLabel;
        bool copied = false;
        bool undone = false;
        QString thirdTitle;
        bool thirdEdited = false;
        TestUi::WindowFollower follow;
        follow.ready = [] { return TestUi::waitForJobs(0); };
        follow.steps << [&](Zerno_bootloader *w) {
            choose(w, serialOf(0)); // the first choice keeps this window
            editFirstCell(w, 7);
            firstRecord = w->configDocument()->recordImage(0);
            choose(w, serialOf(1)); // the second rebuilds it
        } << [&](Zerno_bootloader *w) {
            secondTitle = w->windowTitle();
            secondEdited = w->configDocument()->origins().edited(0);
            // Configuration 1 copied from the other unit's set, as one undo step.
            const QByteArray before = w->configDocument()->recordImage(0);
            dialogs.enterText(QStringLiteral("Orvel %1: configuration 1").arg(QString::fromLatin1(serialOf(0))));
            w->findChild<QAction *>(QStringLiteral("actionCopyFromUnit"))->trigger();
            copied = w->configDocument()->recordImage(0) == firstRecord;
            copiedLabel = w->findChild<QLabel *>(QStringLiteral("configurationSourceLabel"))->text();
            w->findChild<QAction *>(QStringLiteral("actionUndo"))->trigger();
            undone = w->configDocument()->recordImage(0) == before;
            w->configDocument()->setCurrent(1);
            editFirstCell(w, 5);
            choose(w, serialOf(0));
        } << [&](Zerno_bootloader *w) {
            thirdTitle = w->windowTitle();
            thirdEdited = w->configDocument()->origins().edited(0);
            dialogs.clickButton(QStringLiteral("Discard")); // the other unit's edits
            dialogs.clickButton(QStringLiteral("Discard")); // this unit's
            w->close();
        };
        QCOMPARE(follow.run(translator), 0);
        QCOMPARE(follow.windows, 3);
        QCOMPARE(secondTitle, QStringLiteral("Orvel v3.03 — Orvel %1").arg(QString::fromLatin1(serialOf(1))));
        QVERIFY(!secondEdited);
        QVERIFY(copied);
        QCOMPARE(copiedLabel, QStringLiteral("copied from Orvel %1 · on the Orvel: not known").arg(QString::fromLatin1(serialOf(0))));
        QVERIFY(undone);
        QCOMPARE(thirdTitle, QStringLiteral("Orvel v3.03 — Orvel %1 *").arg(QString::fromLatin1(serialOf(0))));
        QVERIFY(thirdEdited);
        QVERIFY(dialogs.records().size() >= 3);
        QCOMPARE(dialogs.records().at(1).title, QStringLiteral("Unsent changes"));
        QCOMPARE(dialogs.records().at(1).text,
                 QStringLiteral("Other Orvels have edits that are not on them:\nOrvel %1: configuration 2 is not on it as shown.")
                     .arg(QString::fromLatin1(serialOf(1))));
    }
};

QTEST_MAIN(TestUnitWindow)
#include "tst_unitwindow.moc"
