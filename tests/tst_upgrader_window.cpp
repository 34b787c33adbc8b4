#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>

#include "helpers/ownsettings.h"
#include "app/zerno_bootloader.h"
#include "helpers/dialogwatcher.h"
#include "helpers/testdir.h"
#include "service/upgradeimage.h"
#include "virtual/virtualorvel.h"

namespace V = VirtualOrvel;
using TestUi::DialogWatcher;

// The Firmware Change button comes back once the run has ended.
static bool upgraderRunning(Zerno_bootloader &window)
{
    return !TestUi::find<QPushButton>(&window, QStringLiteral("pushButtonCHF"))->isEnabled();
}

// "Firmware Change" in the window: file dialog, remembered path, log view and bars.
class TestUpgraderWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firmwareChangeFillsLogAndBars();
    void cancelledDialogStartsNothing();
    void applicationThatDoesNotStartIsNotInstalled();

private:
    static QSettings settings() { return QSettings(QStringLiteral("Orvel"), QStringLiteral("Orvel configurator")); }
};

void TestUpgraderWindow::initTestCase()
{
    TestUi::useOwnSettingsStore();
    settings().clear();
}

void TestUpgraderWindow::firmwareChangeFillsLogAndBars()
{
    V::reset();
    V::setMode(V::Mode::Bootloader);
    V::writeInternal(0x08003FE0, QByteArray("BL-1.07\0", 8));
    ScopedWorkDir dir;
    QByteArray image = newUpgradeImage();
    for (int i = UpgradeImage::AppOffset; i < UpgradeImage::AppOffset + 5000; ++i)
        image[i] = char(i);
    image.replace(UpgradeImage::BrandOffset + 8, 8, QByteArray::fromHex("0200000005000000")); // version 2.5
    stampChecksums(image);
    const QString path = dir.file(QStringLiteral("new.upg"));
    QVERIFY(writeUpgradeFile(path, image).ok());

    Zerno_bootloader window;
    auto *txt = TestUi::find<QTextBrowser>(&window, QStringLiteral("txt"));
    auto *flash = TestUi::find<QProgressBar>(&window, QStringLiteral("progressBarFlash"));
    auto *extWr = TestUi::find<QProgressBar>(&window, QStringLiteral("progressBarExtFlashWr"));
    auto *extRd = TestUi::find<QProgressBar>(&window, QStringLiteral("progressBarExtFlashRd"));
    flash->setValue(40);
    DialogWatcher dialogs;
    dialogs.chooseFile(path);
    dialogs.pressButton(QMessageBox::Yes);
    window.slotpushButtonCHF(true);
    QCOMPARE(dialogs.records().size(), 2);
    QCOMPARE(dialogs.records().at(0).nameFilters, QStringList{QStringLiteral("Upg (*.upg)")});
    QCOMPARE(settings().value(QStringLiteral("Firmware file")).toString(), path);

    // A second press while the upgrade runs starts no second run and asks nothing.
    window.slotpushButtonCHF(true);
    QCOMPARE(dialogs.records().size(), 2);

    // The run ends once the new application answered (or did not).
    QVERIFY(QTest::qWaitFor([&] { return !upgraderRunning(window); }, 30000));
    QCOMPARE(txt->toPlainText().split(QLatin1Char('\n')),
             QStringList({path, QStringLiteral("240500017b"), QStringLiteral("BL-1.07"), QStringLiteral("Bootloader mode"),
                          QStringLiteral("Writting firmware ... "), QStringLiteral("Application section"),
                          QStringLiteral("OK"), QStringLiteral("Writting External Flash ... "), QStringLiteral("OK"),
                          QStringLiteral("Verify External Flash ...  "), QStringLiteral("OK"),
                          QStringLiteral("Firmware 2.5 installed; the Orvel restarted in application mode")}));
    QCOMPARE(flash->value(), 100);
    QCOMPARE(extWr->value(), 100);
    QCOMPARE(extRd->value(), 100);
    QCOMPARE(V::modeSwitches(), 1);

    // The next dialog opens where the last file was.
    dialogs.clear();
    dialogs.cancel();
    window.slotpushButtonCHF(true);
    QCOMPARE(dialogs.records().at(0).fileDirectory, dir.path());
    QCOMPARE(flash->value(), 0);
    QCOMPARE(extWr->value(), 0);
    QCOMPARE(extRd->value(), 0);
}

void TestUpgraderWindow::cancelledDialogStartsNothing()
{
    V::reset();
    ScopedWorkDir dir;
    Zerno_bootloader window;
    DialogWatcher dialogs;
    dialogs.cancel();
    V::clearLog();
    window.slotpushButtonCHF(true);
    QVERIFY(!upgraderRunning(window));
    QCOMPARE(TestUi::find<QTextBrowser>(&window, QStringLiteral("txt"))->toPlainText(), QString());
    QCOMPARE(V::controlLog().size(), 0);
}

// The start request refused: everything was written and verified, but the log says the
// Orvel stays in its bootloader, never that the firmware is installed.
void TestUpgraderWindow::applicationThatDoesNotStartIsNotInstalled()
{
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    // The window goes right after Qt ends the upgrader's thread; Qt's own hand-over at a
    // thread's end is not built with the sanitizer, which then takes the end of finished()
    // for a race with the deletion. The plain and AddressSanitizer runs keep this case.
    QSKIP("not under ThreadSanitizer: Qt's thread-end hand-over is invisible to it");
#endif
#endif
    V::reset();
    V::setReenumerationDelay(5);
    V::setMode(V::Mode::Bootloader);
    V::FaultRule rule;
    rule.request = 4;
    V::addFault(rule);
    ScopedWorkDir dir;
    QByteArray image = newUpgradeImage();
    stampChecksums(image);
    const QString path = dir.file(QStringLiteral("new.upg"));
    QVERIFY(writeUpgradeFile(path, image).ok());

    Zerno_bootloader window;
    auto *txt = TestUi::find<QTextBrowser>(&window, QStringLiteral("txt"));
    DialogWatcher dialogs;
    dialogs.chooseFile(path);
    dialogs.pressButton(QMessageBox::Yes);
    window.slotpushButtonCHF(true);
    QVERIFY(QTest::qWaitFor([&] { return upgraderRunning(window); }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return !upgraderRunning(window); }, 30000));
    const QStringList log = txt->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(log.at(log.size() - 2), QStringLiteral("OK"));
    QCOMPARE(log.last(), QStringLiteral("The firmware was written and verified, but the Orvel did not restart in its "
                                        "application; it stays in bootloader mode. Re-plug it or install again."));
    QVERIFY(!txt->toPlainText().contains(QStringLiteral("installed;")));
    QCOMPARE(V::mode(), V::Mode::Bootloader);
}

QTEST_MAIN(TestUpgraderWindow)
#include "tst_upgrader_window.moc"
