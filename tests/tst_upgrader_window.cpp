#include <QMessageBox>
#include <QProgressBar>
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

// "Firmware Change" in the window: file dialog, remembered path, log view and bars.
class TestUpgraderWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firmwareChangeFillsLogAndBars();
    void cancelledDialogStartsNothing();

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
    stampChecksums(image);
    const QString path = dir.file(QStringLiteral("new.upg"));
    QVERIFY(writeUpgradeFile(path, image));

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

    QVERIFY(QTest::qWaitFor([&] { return txt->toPlainText().count(QStringLiteral("OK")) == 3; }, 30000));
    QTest::qWait(1200); // the final start request and its pause
    QCOMPARE(txt->toPlainText().split(QLatin1Char('\n')),
             QStringList({path, QStringLiteral("240500017b"), QStringLiteral("BL-1.07"), QStringLiteral("Bootloader mode"),
                          QStringLiteral("Writting firmware ... "), QStringLiteral("Application section"),
                          QStringLiteral("OK"), QStringLiteral("Writting External Flash ... "), QStringLiteral("OK"),
                          QStringLiteral("Verify External Flash ...  "), QStringLiteral("OK"),
                          QStringLiteral("Firmware installed; the Orvel restarted in application mode")}));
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
    QTest::qWait(50);
    QCOMPARE(TestUi::find<QTextBrowser>(&window, QStringLiteral("txt"))->toPlainText(), QString());
    QCOMPARE(V::controlLog().size(), 0);
}

QTEST_MAIN(TestUpgraderWindow)
#include "tst_upgrader_window.moc"
