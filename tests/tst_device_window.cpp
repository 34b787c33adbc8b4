// The window's Connect and Disconnect buttons against the virtual Orvel.

#include "app/zerno_bootloader.h"
#include "virtual/virtualorvel.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

class TestDeviceWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void connectReportsErrorThenOk();
    void disconnectClosesWithoutLogLine();

private:
    QTemporaryDir dir;
};

void TestDeviceWindow::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
}

void TestDeviceWindow::init()
{
    VirtualOrvel::reset();
}

void TestDeviceWindow::connectReportsErrorThenOk()
{
    VirtualOrvel::setPlugged(false);
    Zerno_bootloader window;
    auto *connectButton = window.findChild<QPushButton *>(QStringLiteral("pushButtonConnect"));
    auto *log = window.findChild<QTextBrowser *>(QStringLiteral("txt"));
    QVERIFY(connectButton);
    QVERIFY(log);
    log->clear();

    QTest::ignoreMessage(QtDebugMsg, "Zerno_bootloader::slotpushButtonConnect(bool t)");
    QTest::ignoreMessage(QtDebugMsg, "Connect ERROR");
    connectButton->click();
    QCOMPARE(log->toPlainText(), QStringLiteral("Connect ERROR"));

    VirtualOrvel::setPlugged(true);
    VirtualOrvel::clearLog();
    QTest::ignoreMessage(QtDebugMsg, "Zerno_bootloader::slotpushButtonConnect(bool t)");
    QTest::ignoreMessage(QtDebugMsg, "Connect OK");
    connectButton->click();
    QCOMPARE(log->toPlainText(), QStringLiteral("Connect ERROR\nConnect OK"));
    QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Scan), 1);
    window.close();
}

void TestDeviceWindow::disconnectClosesWithoutLogLine()
{
    Zerno_bootloader window;
    auto *disconnectButton = window.findChild<QPushButton *>(QStringLiteral("pushButtonDisconnect"));
    auto *log = window.findChild<QTextBrowser *>(QStringLiteral("txt"));
    QVERIFY(disconnectButton);
    log->clear();
    VirtualOrvel::clearLog();

    QTest::ignoreMessage(QtDebugMsg, "Zerno_bootloader::slotpushButtonDisconnect(bool t)");
    disconnectButton->click();
    QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Close), 1);
    QVERIFY(log->toPlainText().isEmpty());

    // Pressing it again on the closed link changes nothing on the bus.
    disconnectButton->click();
    QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Close), 1);
    window.close();
}

QTEST_MAIN(TestDeviceWindow)
#include "tst_device_window.moc"
