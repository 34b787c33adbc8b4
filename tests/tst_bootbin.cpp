/*
 * Drives the window's bootloader-image command end to end. Each test first sets up answers for the
 * dialogs the command opens (HEX file, year, week, first running number, count), then calls the
 * slot. It then checks the dialogs the watcher recorded, the .bin files stamped in the fixture's
 * work directory and the text in the log browser. Each test gets a fresh WindowFixture with a new
 * window, directory and watcher, and refusals are checked to leave no .bin file behind.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMessageBox>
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
#include "virtual/virtualorvel.h"

using TestUi::DialogWatcher;

// "Create bootloader images" in the window: dialogs, stamped files and log lines.
class TestBootBin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestUi::useOwnSettingsStore(); }
    void init();
    void cleanup();

    void stampsSeriesOfFiles();
    void proposesTheNumberAfterTheLastImage();
    void rangePastLastNumberWritesNothing();
    void refusedHexStopsAfterFileDialog_data();
    void refusedHexStopsAfterFileDialog();
    void invalidBrandStopsAfterFileDialog();
    void cancelledDialogWritesNothing_data();
    void cancelledDialogWritesNothing();

private:
    QString txtText() const { return TestUi::find<QTextBrowser>(window, QStringLiteral("txt"))->toPlainText(); }
    // Builds a HEX file whose bootloader area holds 64 'L' bytes at its start, the given two brand
    // bytes at 0x3FD0, a version string at 0x3FE0 and 16 'x' bytes at 0x3FF0, where the serial is
    // later stamped. Bytes it leaves unwritten come out as zero in the image, as the check on byte
    // 64 shows.
    QString writeHex(const QByteArray &brand)
    {
        HexWriter hex;
        hex.data(0x08000000, QByteArray(64, 'L'));
        hex.data(0x08003FD0, brand);
        hex.data(0x08003FE0, QByteArray("BL-1.07\0", 8));
        hex.data(0x08003FF0, QByteArray(16, 'x'));
        hex.data(0x08004000, QByteArray(16, 'A')); // application: not part of the image
        const QString path = dir->file(QStringLiteral("boot.hex"));
        // QVERIFY cannot be used in a function that returns a QString, so qFatal ends the run
        // instead.
        if (!hex.save(path))
            qFatal("cannot write HEX file");
        return path;
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<TestUi::WindowFixture> fixture;
    ScopedWorkDir *dir = nullptr;
    Zerno_bootloader *window = nullptr;
    DialogWatcher *dialogs = nullptr;
};

void TestBootBin::init()
{
    // Cleared before each window is built, so settings left by an earlier test cannot carry over,
    // and the first series is proposed number 0.
    QSettings(QStringLiteral("Orvel"), QStringLiteral("Orvel configurator")).clear();
    fixture = std::make_unique<TestUi::WindowFixture>();
    dir = &fixture->dir;
    window = fixture->window.get();
    dialogs = &fixture->dialogs;
}

void TestBootBin::cleanup()
{
    // Drops window, watcher and work directory together, so the next init builds all three anew.
    fixture.reset();
}

void TestBootBin::stampsSeriesOfFiles()
{
    dialogs->chooseFile(writeHex(QByteArray::fromHex("0000")));
    dialogs->enterText(QStringLiteral("24"));
    dialogs->enterText(QStringLiteral("05"));
    dialogs->enterInt(17);
    dialogs->enterInt(3);
    // Answers are set up in the order the dialogs open, and the slot takes them as it asks.
    window->slotpushButtonCreateBootBin(true);

    const auto &r = dialogs->records();
    // Five dialogs: file, year, week, number and count. Each value field is what that dialog
    // offered before the prepared answer replaced it.
    QCOMPARE(r.size(), 5);
    QCOMPARE(r.at(0).nameFilters, QStringList{QStringLiteral("Hex (*.hex)")});
    QCOMPARE(r.at(1).title, QStringLiteral("Production year"));
    QCOMPARE(r.at(1).text, QStringLiteral("Year(YY)"));
    QCOMPARE(r.at(1).items.size(), 90);
    QCOMPARE(r.at(1).items.first(), QStringLiteral("10"));
    const QDate today = QDate::currentDate();
    // The year is preselected from today's date as two digits, as 2024 gives "24".
    QCOMPARE(r.at(1).value, QString::number(today.year() % 100));
    QCOMPARE(r.at(2).title, QStringLiteral("Production week"));
    QCOMPARE(r.at(2).text, QStringLiteral("Week(WW)"));
    QCOMPARE(r.at(2).items.size(), 53);
    QCOMPARE(r.at(2).value, QStringLiteral("%1").arg(today.weekNumber(), 2, 10, QLatin1Char('0')));
    QCOMPARE(r.at(3).title, QStringLiteral("Production number"));
    QCOMPARE(r.at(3).text, QStringLiteral("Number(NNNN)"));
    // 0 is offered because the settings store was cleared in init.
    QCOMPARE(r.at(3).value, QStringLiteral("0"));
    QCOMPARE(r.at(4).title, QStringLiteral("Iterations"));
    QCOMPARE(r.at(4).text, QStringLiteral("Counter"));
    QCOMPARE(r.at(4).value, QStringLiteral("1"));

    QStringList expectedLog;
    // Year 24, week 05 and number 17 give 240500017, and a count of 3 writes numbers 17, 18 and
    // 19.
    for (const char *serial : {"240500017", "240500018", "240500019"}) {
        const QString name = QStringLiteral("Orvel_Bootloader_%1.bin").arg(QLatin1String(serial));
        expectedLog << QLatin1String(serial) << QStringLiteral("New bootloader + serial:") << name;
        const QByteArray image = readFile(dir->file(name));
        QCOMPARE(image.size(), 16384);
        // Byte 64 is zero because the HEX file gives nothing between the 'L' bytes and the brand.
        QCOMPARE(image.left(65), QByteArray(64, 'L') + '\0');
        QCOMPARE(image.mid(0x3FE0, 8), QByteArray("BL-1.07\0", 8));
        // The nine serial characters overwrite the start of the 16 'x' bytes, and the last seven
        // stay.
        QCOMPARE(image.mid(0x3FF0, 16), QByteArray(serial) + QByteArray(7, 'x'));
    }
    // Each image adds three log lines: the serial, a label and the file name.
    QCOMPARE(txtText().split(QLatin1Char('\n')), expectedLog);
}

// The next series starts after the last serial written, in this window or a later one.
void TestBootBin::proposesTheNumberAfterTheLastImage()
{
    const QString hex = writeHex(QByteArray::fromHex("0000"));
    const auto runSeries = [&](int number, int count) {
        dialogs->chooseFile(hex);
        dialogs->enterText(QStringLiteral("24"));
        dialogs->enterText(QStringLiteral("05"));
        dialogs->enterInt(number);
        dialogs->enterInt(count);
        window->slotpushButtonCreateBootBin(true);
    };
    runSeries(17, 3);
    // Only the window is rebuilt, so the settings store, directory and watcher carry over, and the
    // watcher's records run on across all three series.
    fixture->window.reset(); // a new window, as after a restart of the program
    fixture->window = std::make_unique<Zerno_bootloader>();
    window = fixture->window.get();
    runSeries(20, 2);
    runSeries(0, 1);
    const auto &r = dialogs->records();
    // Three series of five dialogs give 15 records. Index 8 is the second series' number dialog,
    // which offers 20 after 17-19 were written; index 13 is the third's, which offers 22 after 20
    // and 21.
    QCOMPARE(r.size(), 15);
    QCOMPARE(r.at(8).value, QStringLiteral("20"));
    QCOMPARE(r.at(13).value, QStringLiteral("22"));
}

// Serial numbers keep nine characters: a series that would pass 9999 is refused whole.
void TestBootBin::rangePastLastNumberWritesNothing()
{
    dialogs->chooseFile(writeHex(QByteArray::fromHex("0000")));
    dialogs->enterText(QStringLiteral("24"));
    dialogs->enterText(QStringLiteral("05"));
    // 9999 with a count of 2 would need running number 10000, which gives a ten-character serial.
    dialogs->enterInt(9999);
    dialogs->enterInt(2);
    dialogs->pressButton(QMessageBox::Ok);
    window->slotpushButtonCreateBootBin(true);
    const QString refusal = QStringLiteral("Running numbers end at 9999: 2 images from number 9999 on would pass it, "
                                           "and their serial numbers would be too long. No image was written.");
    // The five dialogs, then the refusal box as the sixth record.
    QCOMPARE(dialogs->records().size(), 6);
    QCOMPARE(dialogs->records().at(5).kind, QStringLiteral("QMessageBox"));
    QCOMPARE(dialogs->records().at(5).text, refusal);
    QCOMPARE(txtText(), refusal);
    QCOMPARE(QDir(dir->path()).entryList({QStringLiteral("*.bin")}), QStringList());

    // No serial number was used up: the next series is offered the same number.
    dialogs->clear();
    dialogs->chooseFile(writeHex(QByteArray::fromHex("0000")));
    dialogs->enterText(QStringLiteral("24"));
    dialogs->enterText(QStringLiteral("05"));
    dialogs->enterInt(9999);
    dialogs->enterInt(1);
    window->slotpushButtonCreateBootBin(true);
    // The number dialog again offers 0, as at the start, so the refused series used up no number.
    // The count of 1 from 9999 then fits exactly.
    QCOMPARE(dialogs->records().at(3).value, QStringLiteral("0"));
    QCOMPARE(readFile(dir->file(QStringLiteral("Orvel_Bootloader_240509999.bin"))).mid(0x3FF0, 16),
             QByteArray("240509999xxxxxxx"));
}

// A HEX file the reader does not take whole, or one without bootloader bytes, stamps
// nothing: the reason in the log and a box, and no further dialog.
void TestBootBin::refusedHexStopsAfterFileDialog_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    // The negative codes are part of the reader's own text shown in the box. The application-only
    // row reads whole but has no bytes in the bootloader area.
    QTest::newRow("bad checksum") << QByteArray(":020000040800F2\n:02000000AABB00\n:00000001FF\n")
                                  << QStringLiteral("HexToBin error: -8) Line 2: the record checksum does not match "
                                                    "(the line is damaged)");
    QTest::newRow("cut short") << QByteArray(":020000040800F2\n:02000000AABB99\n")
                               << QStringLiteral("HexToBin error: -9) The file ends after line 2 without an "
                                                 "end-of-file record (it is cut short)");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("HexToBin error: -11) The file is empty");
    // Extended address 0x0800 with offset 0x4000 places both data bytes at 0x08004000, in the
    // application area.
    QTest::newRow("application only")
        << QByteArray(":020000040800F2\n:02400000AABB59\n:00000001FF\n")
        << QStringLiteral("The HEX file gives no byte for the bootloader area (0x08000000-0x08003FFF); no image was "
                          "written.");
}

void TestBootBin::refusedHexStopsAfterFileDialog()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    const QString path = dir->file(QStringLiteral("boot.hex"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    dialogs->chooseFile(path);
    dialogs->pressButton(QMessageBox::Ok);
    window->slotpushButtonCreateBootBin(true);
    // Only the file dialog and the critical box are recorded; no year dialog follows.
    QCOMPARE(dialogs->records().size(), 2);
    QCOMPARE(dialogs->records().at(1).icon, int(QMessageBox::Critical));
    QCOMPARE(dialogs->records().at(1).text, reason);
    QCOMPARE(txtText(), reason);
    QCOMPARE(QDir(dir->path()).entryList({QStringLiteral("*.bin")}), QStringList());
}

void TestBootBin::invalidBrandStopsAfterFileDialog()
{
    dialogs->chooseFile(writeHex(QByteArray::fromHex("0100")));
    window->slotpushButtonCreateBootBin(true);
    // Only the file dialog is recorded: the brand refusal goes to the log without a box.
    QCOMPARE(dialogs->records().size(), 1);
    QCOMPARE(txtText(), QStringLiteral("Err: Invalid brand!"));
}

void TestBootBin::cancelledDialogWritesNothing_data()
{
    QTest::addColumn<int>("answered"); // dialogs answered before the cancelled one
    // Rows 0 to 4 cancel the first dialog through the fifth.
    for (int i = 0; i <= 4; ++i)
        QTest::newRow(qPrintable(QStringLiteral("cancel dialog %1").arg(i + 1))) << i;
}

void TestBootBin::cancelledDialogWritesNothing()
{
    QFETCH(int, answered);
    const QString hex = writeHex(QByteArray::fromHex("0000"));
    if (answered > 0)
        dialogs->chooseFile(hex);
    if (answered > 1)
        dialogs->enterText(QStringLiteral("24"));
    if (answered > 2)
        dialogs->enterText(QStringLiteral("05"));
    if (answered > 3)
        dialogs->enterInt(17);
    // The cancel answers the dialog after the answered ones, so the records hold those plus the
    // cancelled one.
    dialogs->cancel();
    window->slotpushButtonCreateBootBin(true);
    QCOMPARE(dialogs->records().size(), answered + 1);
    // Cancelling logs nothing, unlike the refusals above.
    QCOMPARE(txtText(), QString());
    QCOMPARE(QDir(dir->path()).entryList({QStringLiteral("*.bin")}), QStringList());
}

QTEST_MAIN(TestBootBin)
#include "tst_bootbin.moc"
