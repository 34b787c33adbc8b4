#include <QDialog>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>

#include "helpers/ownsettings.h"
#include "app/zerno_bootloader.h"
#include "helpers/dialogwatcher.h"
#include "helpers/hexwriter.h"
#include "helpers/testdir.h"
#include "service/upgradeimage.h"
#include "virtual/virtualorvel.h"

using namespace UpgradeImage;
using TestUi::DialogWatcher;

// "Create upgrade file" in the window: dialogs, log lines, boxes and the file written.
class TestUpgradeBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buildsFileAndRemembersHexPath();
    void nameTypedWithoutExtensionGetsUpg();
    void invalidBrandStopsBeforeSaving();
    void readerErrorIsReportedAndBuildGoesOn();
    void cancelledOpenLeavesSettings();

private:
    QString txtText() const { return TestUi::find<QTextBrowser>(window, QStringLiteral("txt"))->toPlainText(); }
    static QSettings settings() { return QSettings(QStringLiteral("Orvel"), QStringLiteral("Orvel configurator")); }

    ScopedWorkDir *dir = nullptr;
    Zerno_bootloader *window = nullptr;
    DialogWatcher *dialogs = nullptr;
};

void TestUpgradeBuilder::initTestCase()
{
    TestUi::useOwnSettingsStore();
    settings().clear();
}

void TestUpgradeBuilder::init()
{
    VirtualOrvel::reset();
    dir = new ScopedWorkDir;
    window = new Zerno_bootloader;
    dialogs = new DialogWatcher;
    TestUi::find<QTextBrowser>(window, QStringLiteral("txt"))->append(QStringLiteral("earlier line"));
}

void TestUpgradeBuilder::cleanup()
{
    delete dialogs;
    window->close();
    delete window;
    delete dir;
}

// The save dialog appends the filter's extension, so the file shows in the Firmware
// Change dialog.
void TestUpgradeBuilder::nameTypedWithoutExtensionGetsUpg()
{
    HexWriter hex;
    hex.data(0x08004000, QByteArray::fromHex("0100000002000000"));
    const QString hexPath = dir->file(QStringLiteral("firmware.hex"));
    QVERIFY(hex.save(hexPath));
    dialogs->chooseFile(hexPath);
    dialogs->chooseFile(dir->file(QStringLiteral("release")));
    window->slotpushButtonCreateUpg(true);
    QVERIFY(QFile::exists(dir->file(QStringLiteral("release.upg"))));
    QVERIFY(!QFile::exists(dir->file(QStringLiteral("release"))));
}

void TestUpgradeBuilder::buildsFileAndRemembersHexPath()
{
    HexWriter hex;
    hex.data(0x08000000, QByteArray(32, 'b'));
    hex.data(0x08004000, QByteArray::fromHex("0100000002000000"));
    hex.data(0x0803FFF0, QByteArray::fromHex("00000000000000000000000099999999"));
    hex.data(0x08040000, QByteArray::fromHex("0A0000000B000000"));
    const QString hexPath = dir->file(QStringLiteral("firmware.hex"));
    QVERIFY(hex.save(hexPath));
    const QString upgPath = dir->file(QStringLiteral("out.upg"));

    dialogs->chooseFile(hexPath);
    dialogs->chooseFile(upgPath);
    window->slotpushButtonCreateUpg(true);

    QCOMPARE(dialogs->records().size(), 2);
    QCOMPARE(dialogs->records().at(0).title, QStringLiteral("Open File"));
    QCOMPARE(dialogs->records().at(0).nameFilters, QStringList{QStringLiteral("Hex (*.hex)")});
    QCOMPARE(dialogs->records().at(1).title, QStringLiteral("Save File"));
    QCOMPARE(dialogs->records().at(1).nameFilters, QStringList{QStringLiteral("Upg (*.upg)")});
    QCOMPARE(dialogs->records().at(1).fileMode, 1);
    QCOMPARE(txtText(), QString()); // cleared, nothing reported on success

    QByteArray expected = newUpgradeImage();
    expected.replace(AppOffset, 8, QByteArray::fromHex("0100000002000000"));
    expected.replace(ExtOffset, 8, QByteArray::fromHex("0A0000000B000000"));
    expected.replace(AppChecksumOffset, 4, QByteArray::fromHex("03000000"));
    expected.replace(ExtChecksumOffset, 4, QByteArray::fromHex("15000000"));
    QFile file(upgPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QCOMPARE(written.size(), 393282);
    QVERIFY(written == upgradeFileBytes(expected));

    QCOMPARE(settings().value(QStringLiteral("CreateUpgSoftHex")).toString(), hexPath);
    dialogs->clear();
    dialogs->cancel();
    window->slotpushButtonCreateUpg(true);
    QCOMPARE(dialogs->records().at(0).fileDirectory, dir->path());
}

void TestUpgradeBuilder::invalidBrandStopsBeforeSaving()
{
    HexWriter hex;
    hex.data(0x0803FFD0, QByteArray::fromHex("0100"));
    const QString hexPath = dir->file(QStringLiteral("brand1.hex"));
    QVERIFY(hex.save(hexPath));
    dialogs->chooseFile(hexPath);
    window->slotpushButtonCreateUpg(true);
    QCOMPARE(dialogs->records().size(), 1);
    QCOMPARE(txtText(), QStringLiteral("Err: Invalid brand!"));
}

void TestUpgradeBuilder::readerErrorIsReportedAndBuildGoesOn()
{
    HexWriter hex;
    hex.data(0x0803FFD0, QByteArray::fromHex("0100")); // not checked after a reader error
    hex.line("not a record line");
    const QString hexPath = dir->file(QStringLiteral("broken.hex"));
    QVERIFY(hex.save(hexPath));
    dialogs->chooseFile(hexPath);
    dialogs->pressButton(QMessageBox::Ok);
    dialogs->pressButton(QMessageBox::Ok);
    dialogs->cancel();
    window->slotpushButtonCreateUpg(true);

    QCOMPARE(dialogs->records().size(), 4);
    for (int i : {1, 2}) {
        QCOMPARE(dialogs->records().at(i).kind, QStringLiteral("QMessageBox"));
        QCOMPARE(dialogs->records().at(i).title, QStringLiteral("Error"));
        QCOMPARE(dialogs->records().at(i).text, QStringLiteral("HexToBin error: -2)"));
        QCOMPARE(dialogs->records().at(i).icon, int(QMessageBox::Critical));
    }
    QCOMPARE(dialogs->records().at(3).title, QStringLiteral("Save File"));
    QCOMPARE(txtText(), QStringLiteral("HexToBin error: -2)\nHexToBin error: -2)"));
}

void TestUpgradeBuilder::cancelledOpenLeavesSettings()
{
    settings().setValue(QStringLiteral("CreateUpgSoftHex"), dir->file(QStringLiteral("kept.hex")));
    dialogs->cancel();
    window->slotpushButtonCreateUpg(true);
    QCOMPARE(dialogs->records().size(), 1);
    QCOMPARE(txtText(), QString());
    QCOMPARE(settings().value(QStringLiteral("CreateUpgSoftHex")).toString(), dir->file(QStringLiteral("kept.hex")));
}

QTEST_MAIN(TestUpgradeBuilder)
#include "tst_upgrade_builder.moc"
