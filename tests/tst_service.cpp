/*
 * Drives the window's memory service slots against the virtual Orvel, then checks the dialogs that
 * were shown, the files written, the log lines and the control requests sent. Each test gets a new
 * window fixture from init. Answers queued on the DialogWatcher are taken by the dialogs in the
 * order those dialogs appear, and every dialog shown is recorded with its title, text and offered
 * value. The slots are called directly, and waitForJobs runs before any check so that work the
 * slot started has finished. Counting requests in the virtual device's control log proves that
 * refused input sent nothing.
 */
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTextBrowser>

#include "app/zerno_bootloader.h"
#include "device/wordscrambler.h"
#include "helpers/dialogwatcher.h"
#include "helpers/testdir.h"
#include "helpers/windowfixture.h"
#include "service/hexdump.h"
#include "virtual/virtualorvel.h"

namespace V = VirtualOrvel;
using TestUi::DialogWatcher;

// The memory service commands of the window against the virtual Orvel. The dialog
// defaults live for the whole run of the program, so the functions run in this order
// and each states what it expects to be offered.
class TestService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readOffersStartValuesAndWritesFile();
    void readTakesAddressWithoutPrefix();
    void readFailureLeavesZeros_data();
    void readFailureLeavesZeros();
    void readRefusesBadAddress();
    void statusCommands();
    void statusFailures();
    void writeExtFlashBinRefusesUnalignedFile();
    void writeExtFlashBinWritesAndVerifies();
    void writeExternalFlashFillsRange();
    void writeExternalFlashRefusesBadData();
    void writeExternalFlashRefusesBadAddress();
    void readExternalFlashShowsDump();
    void readExternalFlashFailure();
    void writePage();
    void writePageStopsOnCancelOrBadAddress_data();
    void writePageStopsOnCancelOrBadAddress();
    void testBlockAndRunApplication();

private:
    // section with index -1 takes the text after the last newline, so a log with a single line
    // gives that whole line and an empty log gives an empty string.
    QString lastLine() const { return txt()->toPlainText().section(QLatin1Char('\n'), -1); }
    QTextBrowser *txt() const { return TestUi::find<QTextBrowser>(window, QStringLiteral("txt")); }
    // Counts every logged transfer whose request equals code, in either direction and whatever its
    // result; for example, requests(6) == 0 shows that no external-flash write was attempted.
    int requests(int code) const
    {
        int n = 0;
        for (const V::Transfer &t : V::controlLog())
            n += t.request == code ? 1 : 0;
        return n;
    }
    // Queues an answer that accepts the next dialog unchanged, so the test can read the default it
    // offered from the records.
    static void acceptDefault(DialogWatcher &w)
    {
        w.push([](QWidget *d) { static_cast<QDialog *>(d)->accept(); });
    }

    std::unique_ptr<TestUi::WindowFixture> fixture;
    ScopedWorkDir *dir = nullptr;
    Zerno_bootloader *window = nullptr;
    DialogWatcher *dialogs = nullptr;
};

void TestService::init()
{
    // A new fixture per test; the three raw pointers below point into it and are only valid until
    // cleanup resets it.
    fixture = std::make_unique<TestUi::WindowFixture>();
    dir = &fixture->dir;
    window = fixture->window.get();
    dialogs = &fixture->dialogs;
}

void TestService::cleanup()
{
    // Destroys the fixture, so dir, window and dialogs dangle until the next init sets them again.
    fixture.reset();
}

void TestService::readOffersStartValuesAndWritesFile()
{
    QByteArray flash;
    for (int i = 0; i < 256; ++i)
        flash += char(255 - i);
    V::writeInternal(0x08000000, flash);
    acceptDefault(*dialogs);
    acceptDefault(*dialogs);
    window->slotpushButtonRead(true);
    TestUi::waitForJobs();
    // Two dialogs accepted as offered: address 0x8000000 and length 256, which together read
    // exactly the 256 bytes written above.
    QCOMPARE(dialogs->records().size(), 2);
    QCOMPARE(dialogs->records().at(0).title, QStringLiteral("Read From Orvel"));
    QCOMPARE(dialogs->records().at(0).text, QStringLiteral("Address (hex)"));
    QCOMPARE(dialogs->records().at(0).value, QStringLiteral("0x8000000"));
    QCOMPARE(dialogs->records().at(1).text, QStringLiteral("Length (dec)"));
    QCOMPARE(dialogs->records().at(1).value, QStringLiteral("256"));
    QFile f(dir->file(QStringLiteral("read.bin")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), flash);
}

void TestService::readTakesAddressWithoutPrefix()
{
    // The address is typed without a 0x prefix; the next Read offers it back with the prefix
    // added.
    V::writeInternal(0x08004000, QByteArray("0123456789abcdef"));
    dialogs->enterText(QStringLiteral("8004000"));
    dialogs->enterInt(16);
    window->slotpushButtonRead(true);
    TestUi::waitForJobs();
    QFile f(dir->file(QStringLiteral("read.bin")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("0123456789abcdef"));

    // Both values are offered again.
    dialogs->clear();
    // Cancelling the first dialog ends the command, which leaves only the address dialog in the
    // records.
    dialogs->cancel();
    window->slotpushButtonRead(true);
    TestUi::waitForJobs();
    QCOMPARE(dialogs->records().at(0).value, QStringLiteral("0x8004000"));
}

void TestService::readFailureLeavesZeros_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("transfer fails") << int(V::FaultKind::Fail);
    // The bytes a short chunk delivered are still scrambled: none of them reach the file.
    QTest::newRow("chunk comes back short") << int(V::FaultKind::Short);
}

void TestService::readFailureLeavesZeros()
{
    QFETCH(int, kind);
    V::writeInternal(0x08000000, QByteArray(4096, 'r'));
    V::FaultRule rule;
    rule.request = 1;
    rule.kind = V::FaultKind(kind);
    // Lets one request-1 transfer through, so the first 2048-byte chunk arrives and the second
    // fails at 0x08000000 + 0x800.
    rule.skip = 1; // the first 2048 bytes arrive
    V::addFault(rule);
    QTest::ignoreMessage(QtDebugMsg, "Zerno_bootloader::slotpushButtonRead(bool t)");
    QTest::ignoreMessage(QtDebugMsg, "ReadFlash failed at 0x08000800");
    dialogs->enterText(QStringLiteral("0x08000000"));
    dialogs->enterInt(5000);
    window->slotpushButtonRead(true);
    TestUi::waitForJobs();
    QFile f(dir->file(QStringLiteral("read.bin")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file still has the requested 5000 bytes: 2048 bytes read, then 2952 zero bytes where
    // reading stopped.
    QCOMPARE(f.readAll(), QByteArray(2048, 'r') + QByteArray(5000 - 2048, '\0'));
    QCOMPARE(dialogs->records().size(), 2); // nothing shown
}

void TestService::readRefusesBadAddress()
{
    dialogs->enterText(QStringLiteral("xyz"));
    dialogs->enterInt(16);
    dialogs->pressButton(QMessageBox::Ok);
    window->slotpushButtonRead(true);
    TestUi::waitForJobs();
    // The third record is the error box that follows the two input dialogs, and no read request
    // was sent.
    QCOMPARE(dialogs->records().size(), 3);
    QCOMPARE(dialogs->records().at(2).title, QStringLiteral("error"));
    QCOMPARE(dialogs->records().at(2).text, QStringLiteral("Conversion error"));
    QCOMPARE(requests(1), 0);
    QVERIFY(!QFile::exists(dir->file(QStringLiteral("read.bin"))));

    dialogs->clear();
    dialogs->cancel();
    window->slotpushButtonRead(true);
    TestUi::waitForJobs();
    // After a rejected address the next Read offers 0x0, not the last good address.
    QCOMPARE(dialogs->records().at(0).value, QStringLiteral("0x0"));
}

void TestService::statusCommands()
{
    // Status is printed as 32 binary digits, so 5 shows as …101; StatusSet then takes 0 to 1 and
    // StatusClr takes it back to 0.
    V::setStatus(5);
    window->slotpushButtonStatusGet(true);
    TestUi::waitForJobs();
    QCOMPARE(lastLine(), QStringLiteral("Status: 00000000000000000000000000000101"));
    V::setStatus(0);
    window->slotpushButtonStatusSet(true);
    TestUi::waitForJobs();
    QCOMPARE(lastLine(), QStringLiteral("StatusSet(00000000000000000000000000000001)"));
    QCOMPARE(V::status(), 1u);
    window->slotpushButtonStatusClr(true);
    TestUi::waitForJobs();
    QCOMPARE(lastLine(), QStringLiteral("StatusClr(00000000000000000000000000000001)"));
    QCOMPARE(V::status(), 0u);
    QCOMPARE(dialogs->records().size(), 0);
}

void TestService::statusFailures()
{
    // One fault rule for each of the codes 7, 8 and 9; with these, each status command logs its
    // own ERROR line.
    for (int code : {7, 8, 9}) {
        V::FaultRule rule;
        rule.request = code;
        V::addFault(rule);
    }
    window->slotpushButtonStatusGet(true);
    TestUi::waitForJobs();
    QCOMPARE(lastLine(), QStringLiteral("Status: ERROR"));
    window->slotpushButtonStatusSet(true);
    TestUi::waitForJobs();
    QCOMPARE(lastLine(), QStringLiteral("StatusSet() ERROR"));
    window->slotpushButtonStatusClr(true);
    TestUi::waitForJobs();
    QCOMPARE(lastLine(), QStringLiteral("StatusClr() ERROR"));
}

void TestService::writeExtFlashBinRefusesUnalignedFile()
{
    // Six bytes is not a multiple of 4, so the file is refused with a critical box before any
    // write request.
    QFile f(dir->file(QStringLiteral("six.bin")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("abcdef");
    f.close();
    dialogs->chooseFile(f.fileName());
    dialogs->pressButton(QMessageBox::Ok);
    QTest::ignoreMessage(QtDebugMsg, "Zerno_bootloader::slotpushButtonWriteExtFlashBin(bool t)");
    QTest::ignoreMessage(QtDebugMsg, "length error 6");
    window->slotpushButtonWriteExtFlashBin(true);
    TestUi::waitForJobs();
    QCOMPARE(dialogs->records().size(), 2);
    QCOMPARE(dialogs->records().at(0).nameFilters, QStringList{QStringLiteral("Bin (*.bin)")});
    QCOMPARE(dialogs->records().at(1).title, QStringLiteral("Length error"));
    QCOMPARE(dialogs->records().at(1).text, QStringLiteral("Length should be aligned to 4"));
    QCOMPARE(dialogs->records().at(1).icon, int(QMessageBox::Critical));
    QCOMPARE(requests(6), 0);
}

void TestService::writeExtFlashBinWritesAndVerifies()
{
    QByteArray data;
    // 1000 bytes is 250 whole words, so every byte stored on the device is scrambled and has to be
    // decoded before comparing.
    for (int i = 0; i < 1000; ++i)
        data += char(i * 3);
    QFile f(dir->file(QStringLiteral("data.bin")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    dialogs->chooseFile(f.fileName());
    dialogs->pressButton(QMessageBox::Ok);
    window->slotpushButtonWriteExtFlashBin(true);
    TestUi::waitForJobs();
    QCOMPARE(dialogs->records().size(), 2);
    QCOMPARE(dialogs->records().at(1).title, QStringLiteral("Info"));
    QCOMPARE(dialogs->records().at(1).text, QStringLiteral("Write OK"));
    QByteArray stored = V::readExternal(0, 1000);
    WordScrambler::decode(stored.data(), int(stored.size()));
    QCOMPARE(stored, data);

    // A read-back that differs is reported.
    V::FaultRule rule;
    // One corrupted request-5 transfer makes the read-back differ, which the window reports as
    // "memcmp".
    rule.request = 5;
    rule.kind = V::FaultKind::Corrupt;
    rule.times = 1;
    V::addFault(rule);
    dialogs->clear();
    dialogs->chooseFile(f.fileName());
    dialogs->pressButton(QMessageBox::Ok);
    window->slotpushButtonWriteExtFlashBin(true);
    TestUi::waitForJobs();
    QCOMPARE(dialogs->records().at(1).title, QStringLiteral("Error"));
    QCOMPARE(dialogs->records().at(1).text, QStringLiteral("memcmp"));
}

void TestService::writeExternalFlashFillsRange()
{
    // Eight bytes of 0x11 around the target show which bytes the write of 5 bytes touches.
    V::writeExternal(0x300, QByteArray(8, char(0x11)));
    acceptDefault(*dialogs); // offered 0x0, changed below
    dialogs->clear();
    dialogs->enterText(QStringLiteral("0x300"));
    dialogs->enterInt(5);
    dialogs->enterText(QStringLiteral("0xAB"));
    window->slotpushButtonWriteExternalFlash(true);
    TestUi::waitForJobs();
    QCOMPARE(dialogs->records().size(), 3);
    QCOMPARE(dialogs->records().at(0).title, QStringLiteral("Write To External Flash Orvel"));
    QCOMPARE(dialogs->records().at(0).value, QStringLiteral("0x0"));
    QCOMPARE(dialogs->records().at(1).value, QStringLiteral("1"));
    QCOMPARE(dialogs->records().at(2).text, QStringLiteral("Data(hex)"));
    QCOMPARE(dialogs->records().at(2).value, QStringLiteral("0x1"));

    QByteArray words(4, char(0xAB));
    WordScrambler::encode(words.data(), 4);
    // The first 4 bytes of 0xAB form one whole word and are stored scrambled; the fifth byte is a
    // partial word and stays plain; the last 3 bytes keep their 0x11.
    QCOMPARE(V::readExternal(0x300, 8), words + char(0xAB) + QByteArray(3, char(0x11)));
}

void TestService::writeExternalFlashRefusesBadData()
{
    dialogs->enterText(QStringLiteral("0x300"));
    dialogs->enterInt(5);
    dialogs->enterText(QStringLiteral("xyz"));
    dialogs->pressButton(QMessageBox::Ok);
    window->slotpushButtonWriteExternalFlash(true);
    TestUi::waitForJobs();
    QCOMPARE(dialogs->records().size(), 4);
    // The data dialog offers the previous entry back in lower case.
    QCOMPARE(dialogs->records().at(2).value, QStringLiteral("0xab"));
    QCOMPARE(dialogs->records().at(3).title, QStringLiteral("error"));
    QCOMPARE(dialogs->records().at(3).text, QStringLiteral("Conversion error"));
    QCOMPARE(requests(6), 0);

    dialogs->clear();
    acceptDefault(*dialogs);
    acceptDefault(*dialogs);
    dialogs->cancel();
    window->slotpushButtonWriteExternalFlash(true);
    TestUi::waitForJobs();
    // After the rejected data the next offer is 0x0, and the cancel again sends nothing.
    QCOMPARE(dialogs->records().at(2).value, QStringLiteral("0x0"));
    QCOMPARE(requests(6), 0);
}

void TestService::writeExternalFlashRefusesBadAddress()
{
    dialogs->enterText(QStringLiteral("0x3G0"));
    dialogs->pressButton(QMessageBox::Ok);
    window->slotpushButtonWriteExternalFlash(true);
    TestUi::waitForJobs();
    QCOMPARE(dialogs->records().size(), 2);
    QCOMPARE(dialogs->records().at(1).text, QStringLiteral("Conversion error"));
    QCOMPARE(requests(6), 0);
}

void TestService::readExternalFlashShowsDump()
{
    QByteArray plain("external flash contents");
    // 24 bytes is six whole words; the text is 23 characters long, so resize adds a zero byte at
    // the end.
    plain.resize(24);
    QByteArray stored = plain;
    WordScrambler::encode(stored.data(), int(stored.size()));
    V::writeExternal(0x200, stored);
    dialogs->enterText(QStringLiteral("200"));
    dialogs->enterInt(24);
    window->slotpushButtonReadExternalFlash(true);
    TestUi::waitForJobs();
    QCOMPARE(dialogs->records().at(0).title, QStringLiteral("Read External Flash From Orvel"));
    QCOMPARE(dialogs->records().at(1).value, QStringLiteral("512"));
    const QString expected = QString::fromLatin1(HexDump(plain.constData(), 24));
    const QString shown = txt()->toPlainText();
    // Compares only from the first newline past index 0 onwards, so the dump's first line is left
    // out of the comparison.
    QVERIFY2(shown.endsWith(expected.mid(expected.indexOf(QLatin1Char('\n'), 1))), qPrintable(shown));
    // The ASCII column of the first dump row, which shows that the window decoded the scrambled
    // bytes.
    QVERIFY(shown.contains(QStringLiteral(" < external flash c >")));
}

void TestService::readExternalFlashFailure()
{
    V::FaultRule rule;
    rule.request = 5;
    V::addFault(rule);
    dialogs->enterText(QStringLiteral("0x0"));
    dialogs->enterInt(16);
    dialogs->pressButton(QMessageBox::Ok);
    window->slotpushButtonReadExternalFlash(true);
    TestUi::waitForJobs();
    QCOMPARE(dialogs->records().size(), 3);
    QCOMPARE(dialogs->records().at(2).title, QStringLiteral("error"));
    QCOMPARE(dialogs->records().at(2).text, QStringLiteral("ReadExternalFlashFromAddress error"));
    // On failure the error box is the only output; nothing is written to the log.
    QCOMPARE(txt()->toPlainText(), QString());
}

void TestService::writePage()
{
    // Fill pattern 0x5A; the address dialog is accepted with its default, which is " 8004000" with
    // a leading space.
    dialogs->enterInt(0x5A);
    acceptDefault(*dialogs);
    window->slotpushButtonWritePage(true);
    TestUi::waitForJobs();
    QCOMPARE(dialogs->records().at(0).title, QStringLiteral("Fill pattern"));
    QCOMPARE(dialogs->records().at(0).value, QStringLiteral("0"));
    QCOMPARE(dialogs->records().at(1).title, QStringLiteral("Address"));
    QCOMPARE(dialogs->records().at(1).text, QStringLiteral("Address(hex)"));
    QCOMPARE(dialogs->records().at(1).value, QStringLiteral(" 8004000"));
    // One page of 2048 bytes at the default address is filled, sent as exactly one request 3.
    QCOMPARE(V::readInternal(0x08004000, 2048), QByteArray(2048, 0x5A));
    QCOMPARE(requests(3), 1);
}

void TestService::writePageStopsOnCancelOrBadAddress_data()
{
    QTest::addColumn<bool>("cancelFill");
    QTest::addColumn<QString>("address"); // empty: cancel the address dialog
    QTest::addColumn<int>("dialogCount");
    QTest::newRow("fill cancelled") << true << QString() << 1;
    QTest::newRow("address cancelled") << false << QString() << 2;
    // dialogCount is 1 when the fill dialog is cancelled, 2 when the address dialog is cancelled,
    // and 3 when an error box follows a bad address.
    QTest::newRow("address not hex") << false << QStringLiteral("08004g00") << 3;
}

void TestService::writePageStopsOnCancelOrBadAddress()
{
    QFETCH(bool, cancelFill);
    QFETCH(QString, address);
    QFETCH(int, dialogCount);
    if (cancelFill) {
        dialogs->cancel();
    } else {
        dialogs->enterInt(7);
        if (address.isEmpty())
            dialogs->cancel();
        else
            dialogs->enterText(address);
        dialogs->pressButton(QMessageBox::Ok);
    }
    window->slotpushButtonWritePage(true);
    TestUi::waitForJobs();
    QCOMPARE(dialogs->records().size(), dialogCount);
    if (dialogCount == 3)
        QCOMPARE(dialogs->records().at(2).text, QStringLiteral("Conversion error"));
    QCOMPARE(requests(3), 0);
}

void TestService::testBlockAndRunApplication()
{
    window->slotpushButtonWrite(true);
    TestUi::waitForJobs();
    const QVector<V::Transfer> log = V::controlLog();
    bool sent = false;
    for (const V::Transfer &t : log)
        sent = sent || (t.request == 2 && !t.in && t.length == 512 && t.result == 512);
    QVERIFY(sent);

    window->slotpushButtonRunApplication(true);
    TestUi::waitForJobs();
    // Run Application sends request 4 once and causes exactly one mode switch in the virtual
    // device.
    QCOMPARE(requests(4), 1);
    QCOMPARE(V::modeSwitches(), 1);
    QCOMPARE(V::mode(), V::Mode::Bootloader);
}

QTEST_MAIN(TestService)
#include "tst_service.moc"
