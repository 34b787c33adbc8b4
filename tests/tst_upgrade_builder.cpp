/*
 * Drives the window's upgrade-file builder through slotpushButtonCreateUpg, with a DialogWatcher
 * that answers each file dialog and message box from a queue and records what was shown. Each test
 * then checks the log text, the recorded dialogs, the CreateUpgSoftHex setting and the .upg bytes
 * on disk. init gives every test a fresh WindowFixture and plants a log line, so a test can tell
 * whether the builder cleared the log; cleanup drops the fixture. Inputs are HEX files made with
 * HexWriter in the fixture's work directory, and the expected bytes come from the UpgradeImage
 * functions.
 */
#include <QDialog>
#include <QDir>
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
#include "helpers/windowfixture.h"
#include "service/upgradeimage.h"
#include "virtual/virtualorvel.h"

using namespace UpgradeImage;
using TestUi::DialogWatcher;

// "Create upgrade file" in the window: dialogs, log lines, boxes and the file written.
class TestUpgradeBuilder : public QObject
{
    Q_OBJECT

private slots:
    // Switches to the test settings store before anything reads it, then clears it, so a hex path
    // left by an earlier run cannot set the open dialog's start directory.
    void initTestCase();
    void init();
    void cleanup();

    void buildsFileAndRemembersHexPath();
    void nameTypedWithoutExtensionGetsUpg();
    void invalidBrandStopsBeforeSaving();
    void readerErrorRefusesTheBuild();
    void noApplicationBytesWritesNothing_data();
    void noApplicationBytesWritesNothing();
    void cancelledOpenLeavesSettings();

private:
    // Tests compare the whole log text, so the "earlier line" planted by init still shows unless
    // the builder cleared the log.
    QString txtText() const { return TestUi::find<QTextBrowser>(window, QStringLiteral("txt"))->toPlainText(); }
    // Uses the same organisation and application names the builder stores CreateUpgSoftHex under,
    // as buildsFileAndRemembersHexPath shows by reading the key back.
    static QSettings settings() { return QSettings(QStringLiteral("Orvel"), QStringLiteral("Orvel configurator")); }

    // Owns the window, the work directory and the dialog watcher; the three raw pointers below
    // point into it and are valid only between init and cleanup.
    std::unique_ptr<TestUi::WindowFixture> fixture;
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
    fixture = std::make_unique<TestUi::WindowFixture>();
    dir = &fixture->dir;
    window = fixture->window.get();
    dialogs = &fixture->dialogs;
    // With this line planted, an empty log after a run shows the builder cleared it, not merely
    // that it wrote nothing.
    TestUi::find<QTextBrowser>(window, QStringLiteral("txt"))->append(QStringLiteral("earlier line"));
}

void TestUpgradeBuilder::cleanup()
{
    fixture.reset();
}

// The save dialog appends the filter's extension, so the file shows in the Firmware
// Change dialog.
void TestUpgradeBuilder::nameTypedWithoutExtensionGetsUpg()
{
    HexWriter hex;
    hex.data(0x08004000, QByteArray::fromHex("0100000002000000"));
    const QString hexPath = dir->file(QStringLiteral("firmware.hex"));
    QVERIFY(hex.save(hexPath));
    // Answers are used in dialog order: the first path goes to the open dialog, the second to the
    // save dialog.
    dialogs->chooseFile(hexPath);
    dialogs->chooseFile(dir->file(QStringLiteral("release")));
    window->slotpushButtonCreateUpg(true);
    // The typed name "release" had no extension, so only the .upg form may exist afterwards.
    QVERIFY(QFile::exists(dir->file(QStringLiteral("release.upg"))));
    QVERIFY(!QFile::exists(dir->file(QStringLiteral("release"))));
}

void TestUpgradeBuilder::buildsFileAndRemembersHexPath()
{
    HexWriter hex;
    // Bytes in the bootloader area, which the image must not carry.
    hex.data(0x08000000, QByteArray(32, 'b'));
    hex.data(0x08004000, QByteArray::fromHex("0100000002000000"));
    // The last four bytes fall on the application checksum word, so 99999999 must be overwritten
    // by the stamped sum rather than kept.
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

    // Expected image built by hand: application words 1 and 2 sum to 3, and external words 0x0A
    // and 0x0B sum to 0x15, each stored little-endian.
    QByteArray expected = newUpgradeImage();
    expected.replace(AppOffset, 8, QByteArray::fromHex("0100000002000000"));
    expected.replace(ExtOffset, 8, QByteArray::fromHex("0A0000000B000000"));
    expected.replace(AppChecksumOffset, 4, QByteArray::fromHex("03000000"));
    expected.replace(ExtChecksumOffset, 4, QByteArray::fromHex("15000000"));
    QFile file(upgPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // 66 header bytes plus the 0x60000-byte image named by the header's length field.
    QCOMPARE(written.size(), 393282);
    QVERIFY(written == upgradeFileBytes(expected));

    QCOMPARE(settings().value(QStringLiteral("CreateUpgSoftHex")).toString(), hexPath);
    // Second run, with the open dialog cancelled, checks only that its start directory is the
    // folder of the remembered hex path.
    dialogs->clear();
    dialogs->cancel();
    window->slotpushButtonCreateUpg(true);
    QCOMPARE(dialogs->records().at(0).fileDirectory, dir->path());
}

void TestUpgradeBuilder::invalidBrandStopsBeforeSaving()
{
    HexWriter hex;
    // Brand word 0x0001, little-endian. The builder rejects it after reading and before any save
    // dialog, so only one dialog is recorded.
    hex.data(0x0803FFD0, QByteArray::fromHex("0100"));
    const QString hexPath = dir->file(QStringLiteral("brand1.hex"));
    QVERIFY(hex.save(hexPath));
    dialogs->chooseFile(hexPath);
    window->slotpushButtonCreateUpg(true);
    QCOMPARE(dialogs->records().size(), 1);
    QCOMPARE(txtText(), QStringLiteral("Err: Invalid brand!"));
}

// A HEX file the reader stops on is refused as orvelctl upg build refuses it: the reason
// in the log and a box, no save dialog, nothing written.
void TestUpgradeBuilder::readerErrorRefusesTheBuild()
{
    HexWriter hex;
    hex.data(0x0803FFD0, QByteArray::fromHex("0100"));
    // This line lacks the leading colon, so the reader stops on it; the data record before it is
    // well formed.
    hex.line("not a record line");
    const QString hexPath = dir->file(QStringLiteral("broken.hex"));
    QVERIFY(hex.save(hexPath));
    dialogs->chooseFile(hexPath);
    dialogs->pressButton(QMessageBox::Ok);
    // Queued only to catch a save dialog; a records().size() of 2 shows it was never used.
    dialogs->cancel(); // a save dialog, were one offered
    window->slotpushButtonCreateUpg(true);

    const QString error = QStringLiteral("HexToBin error: -2) Line 3 does not begin with \":\"");
    QCOMPARE(dialogs->records().size(), 2); // the file dialog and the error box; no save dialog
    QCOMPARE(dialogs->records().at(1).kind, QStringLiteral("QMessageBox"));
    QCOMPARE(dialogs->records().at(1).title, QStringLiteral("Error"));
    QCOMPARE(dialogs->records().at(1).text, error);
    QCOMPARE(dialogs->records().at(1).icon, int(QMessageBox::Critical));
    // The log has the reader's text followed by the refusal, while the box shows the reader's text
    // alone.
    QCOMPARE(txtText(), error + QStringLiteral("\nThe HEX file cannot be read; no upgrade file was written."));
    QCOMPARE(QDir(dir->path()).entryList({QStringLiteral("*.upg")}), QStringList());
}

// An upgrade file without application bytes would install an all-zero application:
// refused before the save dialog, with the reader's error first when there is one.
void TestUpgradeBuilder::noApplicationBytesWritesNothing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error"); // the reader's line, empty when it read the file
    // These two rows fail in the reader itself. The last two rows read without error but fill only
    // sections outside the application range.
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("HexToBin error: -11) The file is empty");
    QTest::newRow("end record only") << QByteArray(":00000001FF\n")
                                     << QStringLiteral("HexToBin error: -11) Lines 1 to 1 hold no data record");
    HexWriter externalOnly;
    externalOnly.data(0x08040000, QByteArray("external"));
    QTest::newRow("external section only") << externalOnly.finish() << QString();
    HexWriter bootOnly;
    bootOnly.data(0x08000000, QByteArray("bootloader"));
    QTest::newRow("bootloader area only") << bootOnly.finish() << QString();
}

void TestUpgradeBuilder::noApplicationBytesWritesNothing()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const QString hexPath = dir->file(QStringLiteral("noapp.hex"));
    QFile f(hexPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    dialogs->chooseFile(hexPath);
    dialogs->pressButton(QMessageBox::Ok);
    window->slotpushButtonCreateUpg(true);

    const QString refusal = QStringLiteral("The HEX file gives no byte for the application section "
                                           "(0x08004000-0x0803FFFF); no upgrade file was written.");
    QCOMPARE(dialogs->records().size(), 2); // no save dialog
    QCOMPARE(dialogs->records().at(1).icon, int(QMessageBox::Critical));
    // The box shows the reader's error when there is one, otherwise the refusal; the log holds
    // both, in that order.
    QCOMPARE(dialogs->records().at(1).text, error.isEmpty() ? refusal : error);
    QCOMPARE(txtText(), error.isEmpty() ? refusal : error + QLatin1Char('\n') + refusal);
    QCOMPARE(QDir(dir->path()).entryList({QStringLiteral("*.upg")}), QStringList());
}

void TestUpgradeBuilder::cancelledOpenLeavesSettings()
{
    // This planted value must come through a cancelled open dialog unchanged.
    settings().setValue(QStringLiteral("CreateUpgSoftHex"), dir->file(QStringLiteral("kept.hex")));
    dialogs->cancel();
    window->slotpushButtonCreateUpg(true);
    QCOMPARE(dialogs->records().size(), 1);
    // Even the cancelled run clears the log, so the planted "earlier line" is gone.
    QCOMPARE(txtText(), QString());
    QCOMPARE(settings().value(QStringLiteral("CreateUpgSoftHex")).toString(), dir->file(QStringLiteral("kept.hex")));
}

QTEST_MAIN(TestUpgradeBuilder)
#include "tst_upgrade_builder.moc"
