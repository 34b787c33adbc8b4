// The window while a device command runs as a job: it keeps turning its event loop and
// takes input, the command's controls show that it runs, and Cancel ends Get, Set and
// Send changed with a line that says what the Orvel holds.
#include <QAction>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "cfgtestsupport.h"
#include "service/upgradefile.h"
#include "service/upgradeimage.h"
#include "session/orvelsession.h"

using namespace CfgTest;

namespace {

QString logText(TestUi::WindowFixture &w)
{
    return w.log()->toPlainText();
}

} // namespace

class TestWindowJobs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        w = std::make_unique<TestUi::WindowFixture>();
        VirtualOrvel::setLatencyUs(3000); // a slow Orvel: a Get takes a while
    }
    void cleanup()
    {
        TestUi::waitForJobs();
        VirtualOrvel::setLatencyUs(0);
        w.reset();
    }

    // While a slow Get runs, timers fire, a click on a tab is handled and the window
    // repaints; Get and Set are locked until it ends, the Cancel button shows meanwhile.
    void windowTurnsWhileGetRuns()
    {
        const QByteArray held = patternImage(6);
        setDeviceStore(held);
        auto *orvel = w->window->findChild<OrvelSession *>();
        QVERIFY(orvel);
        auto *get = w->find<QPushButton>("pushButtonCfgGet");
        auto *set = w->find<QPushButton>("pushButtonCfgSet");
        auto *cancel = w->find<QPushButton>("pushButtonCancelJob");
        auto *tabs = w->find<QTabWidget>("tabWidget");
        QVERIFY(cancel && tabs);
        auto *tabBar = tabs->findChild<QTabBar *>();
        QVERIFY(!cancel->isVisible());
        w->show();

        // What the window did while the job was running, seen from inside its loop.
        int ticksWhileBusy = 0;
        bool tabClickedWhileBusy = false;
        bool lockedWhileBusy = true;
        bool cancelShownWhileBusy = false;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            if (!orvel->busy())
                return;
            ++ticksWhileBusy;
            lockedWhileBusy = lockedWhileBusy && !get->isEnabled() && !set->isEnabled();
            cancelShownWhileBusy = cancelShownWhileBusy || cancel->isVisible();
            if (ticksWhileBusy == 3) {
                QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(3).center());
                tabClickedWhileBusy = orvel->busy() && tabs->currentIndex() == 3;
            }
        });
        tick.start(1);
        get->click();
        QVERIFY(orvel->busy()); // the click returned before the Orvel was read
        QVERIFY(TestUi::waitForJobs());
        tick.stop();

        QVERIFY(ticksWhileBusy > 3);
        QVERIFY(tabClickedWhileBusy);
        QVERIFY(lockedWhileBusy);
        QVERIFY(cancelShownWhileBusy);
        QVERIFY(get->isEnabled() && set->isEnabled());
        QVERIFY(!cancel->isVisible());
        QCOMPARE(w->document.image(), held);
        QCOMPARE(logText(*w), QStringLiteral("Read 16 configurations from the Orvel"));
    }

    // Cancel during Get, Set and Send changed: the configuration in flight is finished,
    // the log says what was done and what the Orvel holds; a cancelled Set takes nothing up.
    void cancelSaysWhatTheOrvelHolds_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Get") << QStringLiteral("get");
        QTest::newRow("Set") << QStringLiteral("set");
        QTest::newRow("Send changed") << QStringLiteral("send changed");
    }

    void cancelSaysWhatTheOrvelHolds()
    {
        QFETCH(QString, command);
        const QByteArray held = patternImage(2);
        setDeviceStore(held);
        const QByteArray mine = patternImage(11);
        w->document.setImage(mine);
        if (command == QLatin1String("send changed"))
            for (int n = 0; n < CfgSet::kRecords; ++n)
                w->document.origins().loadedFromFile(n, w->dir.file(QStringLiteral("all.cfg731"))); // none on the Orvel
        auto *orvel = w->window->findChild<OrvelSession *>();
        auto *cancel = w->find<QPushButton>("pushButtonCancelJob");
        int asked = 0;
        connect(orvel, &OrvelSession::progress, this, [&](int step, int) {
            if (step == 2 && asked++ == 0)
                cancel->click();
        });
        VirtualOrvel::clearLog();
        if (command == QLatin1String("get"))
            w->find<QPushButton>("pushButtonCfgGet")->click();
        else if (command == QLatin1String("set"))
            w->find<QPushButton>("pushButtonCfgSet")->click();
        else
            w->find<QAction>("actionSendChanged")->trigger();
        QVERIFY(TestUi::waitForJobs());

        const QStringList lines = logText(*w).split(QLatin1Char('\n'));
        QVERIFY2(lines.size() >= 2, qPrintable(logText(*w)));
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("Cancelled"));
        const QString outcome = lines.last();
        if (command == QLatin1String("get")) {
            // Reads stopped after the one in flight; the set holds what was read.
            const int read = controlCount(5) / 3;
            QVERIFY(read >= 2 && read < 16);
            QCOMPARE(outcome, QStringLiteral("Read configurations 1-%1 of 16; reading stopped at %2").arg(read).arg(read + 1));
            QCOMPARE(w->document.image().left(read * kRecord), held.left(read * kRecord));
            QCOMPARE(w->document.image().mid(read * kRecord), mine.mid(read * kRecord));
            return;
        }
        const int written = controlCount(6) / 5;
        QVERIFY(written >= 2 && written < 16);
        QCOMPARE(VirtualOrvel::updateConfigCount(), 0);
        if (command == QLatin1String("set"))
            QCOMPARE(outcome, QStringLiteral("Wrote and verified configurations 1-%1 of 16; writing stopped at %2, and the "
                                             "Orvel did not take up the ones written")
                                  .arg(written)
                                  .arg(written + 1));
        else
            QVERIFY2(outcome.startsWith(QStringLiteral("Wrote and verified configurations "))
                         && outcome.endsWith(QStringLiteral("; writing stopped at %1, and the Orvel did not take up the "
                                                            "ones written")
                                                 .arg(written + 1)),
                     qPrintable(outcome));
        // No box about the Orvel not taking them up: the user asked for the stop.
        QCOMPARE(w->dialogs.records().size(), 0);
        QByteArray expected = held;
        expected.replace(0, written * kRecord, mine.left(written * kRecord));
        QCOMPARE(deviceStore(), scrambledPerRecord(expected));
    }

    // A service read and a firmware change run on the session's worker as well: the
    // window's timers fire meanwhile, every device command is locked, no Cancel shows
    // (neither stops half-way), and the file or the log's last line follows the end.
    void windowTurnsWhileServiceCommandsRun_data()
    {
        QTest::addColumn<bool>("firmware");
        QTest::newRow("service read") << false;
        QTest::newRow("firmware change") << true;
    }

    void windowTurnsWhileServiceCommandsRun()
    {
        QFETCH(bool, firmware);
        const int length = 0x10000;
        QByteArray flash(length, '\0');
        for (int i = 0; i < length; ++i)
            flash[i] = char(i * 7);
        VirtualOrvel::writeInternal(0x08000000, flash.left(0x4000));
        const QString upg = w->dir.file(QStringLiteral("new.upg"));
        if (firmware) {
            VirtualOrvel::setLatencyUs(1000);
            VirtualOrvel::setMode(VirtualOrvel::Mode::Bootloader);
            VirtualOrvel::setReenumerationDelay(5);
            QByteArray image = newUpgradeImage();
            stampChecksums(image);
            QVERIFY(writeUpgradeFile(upg, image).ok());
        }
        auto *orvel = w->window->findChild<OrvelSession *>();
        auto *get = w->find<QPushButton>("pushButtonCfgGet");
        auto *connectButton = w->find<QPushButton>("pushButtonConnect");
        auto *cancel = w->find<QPushButton>("pushButtonCancelJob");
        w->show();

        int ticksWhileBusy = 0;
        bool lockedWhileBusy = true;
        bool cancelShownWhileBusy = false;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            if (!orvel->busy())
                return;
            ++ticksWhileBusy;
            lockedWhileBusy = lockedWhileBusy && !get->isEnabled() && !connectButton->isEnabled();
            cancelShownWhileBusy = cancelShownWhileBusy || cancel->isVisible();
        });
        tick.start(1);
        if (firmware) {
            w->dialogs.chooseFile(upg);
            w->dialogs.pressButton(QMessageBox::Yes);
            w->window->slotpushButtonCHF(true);
        } else {
            w->dialogs.enterText(QStringLiteral("0x08000000"));
            w->dialogs.enterInt(length);
            w->window->slotpushButtonRead(true);
        }
        QVERIFY(orvel->busy()); // the command returned before the Orvel answered
        QVERIFY(TestUi::waitForJobs(120000));
        tick.stop();

        QVERIFY2(ticksWhileBusy > 3, qPrintable(QString::number(ticksWhileBusy)));
        QVERIFY(lockedWhileBusy);
        QVERIFY(!cancelShownWhileBusy);
        QVERIFY(get->isEnabled() && connectButton->isEnabled());
        if (firmware) {
            QVERIFY2(logText(*w).endsWith(QStringLiteral("Firmware 0.0 installed; the Orvel restarted in application mode")),
                     qPrintable(logText(*w)));
        } else {
            QFile read(w->dir.file(QStringLiteral("read.bin")));
            QVERIFY(read.open(QIODevice::ReadOnly));
            QCOMPARE(read.readAll(), VirtualOrvel::readInternal(0x08000000, length));
        }
    }

private:
    std::unique_ptr<TestUi::WindowFixture> w;
};

QTEST_MAIN(TestWindowJobs)
#include "tst_windowjobs.moc"
