// The window's Connect and Disconnect buttons against the virtual Orvel, and an Orvel
// that is attached but refused to the program.

#include "app/zerno_bootloader.h"
#include "device/devicepresence.h"
#include "helpers/dialogwatcher.h"
#include "helpers/standindatabase.h"
#include "virtual/virtualorvel.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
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
    void windowOpensTheDeviceAndClosesItWhenDestroyed();
    void unopenableOrvelIsNamed_data();
    void unopenableOrvelIsNamed();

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
    TestUi::waitForJobs();
    QCOMPARE(log->toPlainText(), QStringLiteral("Connect ERROR"));

    VirtualOrvel::setPlugged(true);
    VirtualOrvel::clearLog();
    QTest::ignoreMessage(QtDebugMsg, "Zerno_bootloader::slotpushButtonConnect(bool t)");
    QTest::ignoreMessage(QtDebugMsg, "Connect OK");
    connectButton->click();
    TestUi::waitForJobs();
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
    TestUi::waitForJobs();
    QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Close), 1);
    QVERIFY(log->toPlainText().isEmpty());

    // Pressing it again on the closed link changes nothing on the bus.
    disconnectButton->click();
    TestUi::waitForJobs();
    QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Close), 1);
    window.close();
}

void TestDeviceWindow::windowOpensTheDeviceAndClosesItWhenDestroyed()
{
    VirtualOrvel::clearLog();
    {
        QTest::ignoreMessage(QtDebugMsg, "USBTALIX constructor");
        Zerno_bootloader window;
        QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Scan), 1);
        QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Open), 1);
        QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Close), 0);
        window.close();
        QTest::ignoreMessage(QtDebugMsg, "UsbDevice destructor");
    }
    // Whoever closed it (the poller's end or the device's destructor), the link was
    // closed exactly once and nothing touched the bus afterwards.
    QCOMPARE(VirtualOrvel::count(VirtualOrvel::Event::Close), 1);
    QCOMPARE(VirtualOrvel::log().constLast().event, VirtualOrvel::Event::Close);
}

void TestDeviceWindow::unopenableOrvelIsNamed_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("permission denied")
        << int(VirtualOrvel::OpenAccess::PermissionDenied)
        << QStringLiteral("Orvel attached but cannot be opened (permission denied)")
        << QStringLiteral("An Orvel is attached but cannot be opened: permission denied. Install the udev rule "
                          "(see the README) and re-plug it.");
    QTest::newRow("busy in another program")
        << int(VirtualOrvel::OpenAccess::Busy)
        << QStringLiteral("Orvel attached but cannot be opened (busy in another program)")
        << QStringLiteral("An Orvel is attached but cannot be opened: it is busy in another program. Close that "
                          "program and try again.");
}

// An Orvel the program may not open is named as such in the status bar, by Connect and
// in the USB message of Configuration Get, nothing reaches it, and once it may be
// opened the next Connect clears the complaint.
void TestDeviceWindow::unopenableOrvelIsNamed()
{
    QFETCH(int, access);
    QFETCH(QString, status);
    QFETCH(QString, message);
    VirtualOrvel::setOpenAccess(VirtualOrvel::OpenAccess(access));
    StandInDatabase database; // holds no record of it: the label cannot name it

    Zerno_bootloader window;
    auto *presence = window.findChild<DevicePresence *>();
    presence->setDatabaseRoot(database.root());
    presence->start();
    auto *label = window.statusBar()->findChild<QLabel *>(QStringLiteral("deviceStatusLabel"));
    auto *log = window.findChild<QTextBrowser *>(QStringLiteral("txt"));
    QCOMPARE(label->text(), status);
    log->clear();

    window.findChild<QPushButton *>(QStringLiteral("pushButtonConnect"))->click();
    TestUi::waitForJobs();
    QCOMPARE(log->toPlainText(), QStringLiteral("Connect ERROR\n") + message);

    TestUi::DialogWatcher dialogs;
    dialogs.pressButton(QMessageBox::Ok);
    window.findChild<QPushButton *>(QStringLiteral("pushButtonCfgGet"))->click();
    TestUi::waitForJobs();
    QCOMPARE(dialogs.records().size(), 1);
    QCOMPARE(dialogs.records().first().title, QStringLiteral("USB"));
    QCOMPARE(dialogs.records().first().text, message);
    QCOMPARE(VirtualOrvel::controlLog().size(), 0);
    QCOMPARE(label->text(), status);

    // Once the program may open it, Connect does and the label stops complaining: it
    // names the Orvel by the serial number it read.
    VirtualOrvel::setOpenAccess(VirtualOrvel::OpenAccess::Allowed);
    window.findChild<QPushButton *>(QStringLiteral("pushButtonConnect"))->click();
    TestUi::waitForJobs();
    QVERIFY(log->toPlainText().endsWith(QLatin1String("Connect OK")));
    QTRY_COMPARE(label->text(), QStringLiteral("Orvel 240500017"));
    window.close();
}

QTEST_MAIN(TestDeviceWindow)
#include "tst_device_window.moc"
