// The window at home on the desktop: the device status in the status bar, and files
// named on the command line.
#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

#include "app/windowcycle.h"
#include "app/zerno_bootloader.h"
#include "config/cfgfiles.h"
#include "config/cfgdocument.h"
#include "config/cfgset.h"
#include "app/information.h"
#include "device/devicepresence.h"
#include "helpers/dialogwatcher.h"
#include "helpers/standindatabase.h"
#include "helpers/shownwindow.h"
#include "helpers/testdir.h"
#include "service/upgradeimage.h"
#include "virtual/virtualorvel.h"

namespace V = VirtualOrvel;
using TestUi::DialogRecord;
using TestUi::DialogWatcher;

namespace {

QLabel *statusLabel(Zerno_bootloader &w)
{
    return w.statusBar()->findChild<QLabel *>(QStringLiteral("deviceStatusLabel"));
}

// Points the window's presence watcher at a stand-in device database and looks again.
void watchDatabase(Zerno_bootloader &w, const StandInDatabase &database)
{
    auto *presence = w.findChild<DevicePresence *>();
    presence->setDatabaseRoot(database.root());
    presence->start();
}

QByteArray patternSet(int seed)
{
    QByteArray set(CfgSet::kSetSize, '\0');
    for (int i = 0; i < set.size(); ++i)
        set[i] = char((i * 7 + seed) & 0xFF);
    return set;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(CfgFiles::writeFileAtomically(path, bytes).ok());
}

QString upgradeFile(const ScopedWorkDir &dir)
{
    QByteArray image = newUpgradeImage();
    stampChecksums(image);
    const QString path = dir.file(QStringLiteral("new.upg"));
    return writeUpgradeFile(path, image).ok() ? path : QString();
}

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void statusFollowsTheDevice_data();
    void statusFollowsTheDevice();
    void statusShowsTheRunningCommand();
    void firmwareFromTheCommandLineThenIdentity();
    void informationNamesProgramAndOrvel_data();
    void informationNamesProgramAndOrvel();

    void openConfigurationFiles_data();
    void openConfigurationFiles();
    void refusedFileWarnsLikeTheMenu_data();
    void refusedFileWarnsLikeTheMenu();
    void upgradeFileAnsweredNo();
    void unknownNameIsRefused();
    void fileArgument_data();
    void fileArgument();
    void onlyTheFirstWindowOpensTheFile();
};

void TestDesktop::init()
{
    V::reset();
}

void TestDesktop::cleanup()
{
    V::reset();
}

void TestDesktop::statusFollowsTheDevice_data()
{
    QTest::addColumn<bool>("hotplug");
    QTest::addColumn<bool>("recorded"); // the device database records the serial number
    QTest::addColumn<QStringList>("texts"); // attached, unplugged, in its bootloader, back
    const QStringList named = {QStringLiteral("Orvel 240500017"), QStringLiteral("No Orvel attached"),
                               QStringLiteral("Orvel 240500017 in bootloader mode"), QStringLiteral("Orvel 240500017")};
    // Without a record only what the device said names it: the window's own opening read
    // its serial; once it has been re-plugged nothing has, and the label does not guess.
    const QStringList unnamed = {QStringLiteral("Orvel 240500017"), QStringLiteral("No Orvel attached"),
                                 QStringLiteral("Orvel attached"), QStringLiteral("Orvel attached")};
    QTest::newRow("hotplug events, serial recorded") << true << true << named;
    QTest::newRow("listing, serial recorded") << false << true << named;
    QTest::newRow("hotplug events, no record") << true << false << unnamed;
    QTest::newRow("listing, no record") << false << false << unnamed;
}

// The permanent label follows plug, unplug and the bootloader within 1.5 s, naming the
// Orvel and its firmware from the device database's serial number only, stays through a
// status bar message, and watching sends nothing to the device.
void TestDesktop::statusFollowsTheDevice()
{
    QFETCH(bool, hotplug);
    QFETCH(bool, recorded);
    QFETCH(QStringList, texts);
    V::setHotplugSupported(hotplug);
    ScopedWorkDir dir;
    StandInDatabase database;
    const auto sync = [&] {
        if (recorded)
            database.sync();
    };
    sync();
    Zerno_bootloader w;
    watchDatabase(w, database);
    w.show();
    QLabel *label = statusLabel(w);
    QVERIFY(label);
    QCOMPARE(label->text(), texts[0]);
    w.statusBar()->showMessage(QStringLiteral("a passing message"));
    QVERIFY(label->isVisible());

    V::clearLog();
    V::setPlugged(false);
    sync();
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), texts[1], 1500);
    V::setMode(V::Mode::Bootloader);
    V::setPlugged(true);
    sync();
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), texts[2], 1500);
    V::setMode(V::Mode::Application);
    V::setPlugged(false);
    V::setPlugged(true);
    sync();
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), texts[3], 1500);
    for (const V::Transfer &t : V::log())
        QCOMPARE(int(t.event), int(V::Event::Scan));
}

// A long command shows what it does while it runs: here Configuration Get, caught at
// the question it asks when configuration 7 cannot be read.
void TestDesktop::statusShowsTheRunningCommand()
{
    ScopedWorkDir dir;
    Zerno_bootloader w;
    w.show();
    V::FaultRule rule;
    rule.request = 5;       // external flash read: three chunks per configuration
    rule.skip = 6 * 3;
    V::addFault(rule);
    DialogWatcher dialogs;
    QString shownAtTheQuestion;
    dialogs.push([&](QWidget *box) {
        shownAtTheQuestion = statusLabel(w)->text();
        static_cast<QMessageBox *>(box)->button(QMessageBox::No)->click();
    });
    w.findChild<QPushButton *>(QStringLiteral("pushButtonCfgGet"))->click();
    TestUi::waitForJobs();
    QCOMPARE(dialogs.records().size(), 1);
    QCOMPARE(shownAtTheQuestion, QStringLiteral("Reading configurations 7/16"));
    // The Get opened the Orvel: its serial and the revision of its version block.
    QCOMPARE(statusLabel(w)->text(), QStringLiteral("Orvel 240500017 · firmware 3.3 (revision 0)"));
}

// An upgrade file named on the command line: the Settings tab, the question, and on Yes
// the firmware change without a file dialog, shown in the status label. Its serial and
// a later Get's version block then name the Orvel.
void TestDesktop::firmwareFromTheCommandLineThenIdentity()
{
    V::setMode(V::Mode::Bootloader);
    ScopedWorkDir dir;
    const QString path = upgradeFile(dir);
    QVERIFY(!path.isEmpty());
    Zerno_bootloader w;
    w.show();
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    tabs->setCurrentIndex(3);
    QLabel *label = statusLabel(w);
    // The window's opening read its serial string.
    QCOMPARE(label->text(), QStringLiteral("Orvel 240500017 in bootloader mode"));

    DialogWatcher dialogs;
    dialogs.pressButton(QMessageBox::Yes);
    w.openFile(path);
    QCOMPARE(dialogs.records().size(), 1);
    const DialogRecord &question = dialogs.records().first();
    QCOMPARE(question.kind, QStringLiteral("QMessageBox"));
    QCOMPARE(question.text, QStringLiteral("Install the firmware in %1 on the attached Orvel?").arg(path));
    QCOMPARE(question.buttons.size(), 2);
    QCOMPARE(question.defaultButton, QStringLiteral("&No"));
    QCOMPARE(tabs->currentIndex(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(label->text().startsWith(QLatin1String("Installing firmware ")), 5000);
    auto *txt = w.findChild<QTextBrowser *>(QStringLiteral("txt"));
    QTRY_COMPARE_WITH_TIMEOUT(txt->toPlainText().count(QStringLiteral("OK")), 3, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("Orvel 240500017"), 5000);
    QCOMPARE(txt->toPlainText().split(QLatin1Char('\n')).first(), path);
    QCOMPARE(dialogs.records().size(), 1); // no file dialog

    // The new firmware's version block (the test image is version 0.0) says revision 303.
    V::writeInternal(0x0803FFD0, QByteArray("303\0", 4));
    w.findChild<QPushButton *>(QStringLiteral("pushButtonCfgGet"))->click();
    TestUi::waitForJobs();
    QCOMPARE(label->text(), QStringLiteral("Orvel 240500017 · firmware 0.0 (revision 303)"));

    // Unplugged, the Orvel is forgotten: the next one may be another.
    V::setPlugged(false);
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("No Orvel attached"), 1500);
    V::setPlugged(true);
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("Orvel attached"), 1500);
}

void TestDesktop::informationNamesProgramAndOrvel_data()
{
    QTest::addColumn<bool>("bootloader");
    QTest::addColumn<bool>("recorded"); // the device database records the serial number
    QTest::addColumn<bool>("get");      // a Configuration Get read the version block
    QTest::addColumn<QString>("shown");
    QTest::newRow("serial read by the window's opening")
        << false << false << false << QStringLiteral("Program version 3.03\nOrvel 240500017\nMode: application");
    QTest::newRow("serial recorded") << false << true << false
                                     << QStringLiteral("Program version 3.03\nOrvel 240500017\nMode: application");
    QTest::newRow("serial and revision")
        << false << true << true
        << QStringLiteral("Program version 3.03\nOrvel 240500017\nMode: application\nFirmware: 3.3 (revision 303)");
    QTest::newRow("bootloader") << true << true << false
                                << QStringLiteral("Program version 3.03\nOrvel 240500017\nMode: bootloader");
}

// "Orvel - info" keeps the maker's text and adds the program's version and what has been
// read of the attached Orvel, nothing more.
void TestDesktop::informationNamesProgramAndOrvel()
{
    QFETCH(bool, bootloader);
    QFETCH(bool, recorded);
    QFETCH(bool, get);
    QFETCH(QString, shown);
    if (bootloader)
        V::setMode(V::Mode::Bootloader);
    V::writeInternal(0x0803FFD0, QByteArray("303\0", 4));
    ScopedWorkDir dir;
    StandInDatabase database;
    if (recorded)
        database.sync();
    Zerno_bootloader w;
    watchDatabase(w, database);
    QString maker;
    QString version;
    DialogWatcher dialogs; // a Get that asked anything would take the answer below
    if (get) {
        w.findChild<QPushButton *>(QStringLiteral("pushButtonCfgGet"))->click();
        TestUi::waitForJobs();
    }
    QCOMPARE(dialogs.records().size(), 0);
    dialogs.push([&](QWidget *dialog) {
        auto *info = qobject_cast<Information *>(dialog);
        QVERIFY(info);
        maker = info->label->text();
        version = info->labelVersion->text();
        info->accept();
    });
    w.findChild<QAction *>(QStringLiteral("actionZerno_info"))->trigger();
    QCOMPARE(dialogs.records().size(), 1);
    QVERIFY(maker.contains(QStringLiteral("Orvel driver configuration software")));
    QCOMPARE(version, shown);
}

void TestDesktop::openConfigurationFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("single"); // what the file holds
    QTest::newRow("configuration set") << "all.cfg731" << false;
    QTest::newRow("single configuration") << "one.cfg731_Single" << true;
    QTest::newRow("single, other case") << "ONE.CFG731_SINGLE" << true;
    // The content decides, whatever the name says.
    QTest::newRow("set under another name") << "notes.cfg" << false;
    QTest::newRow("set named as a single file") << "set.cfg731_Single" << false;
    QTest::newRow("single named as a set") << "one.cfg731" << true;
}

// Loaded as the menu commands load them: the set with its timers, a single file into
// the current configuration; no dialog.
void TestDesktop::openConfigurationFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, single);
    ScopedWorkDir dir;
    const QString path = dir.file(name);
    const QByteArray pattern = patternSet(5);
    if (single) {
        writeFile(path, CfgFiles::encodeSingle(pattern.left(CfgRecord::kSize)));
    } else {
        CfgFiles::WholeSet content;
        content.set = pattern;
        content.deviceOnTime = 2.5;
        content.streamOnTime = 0.5;
        writeFile(path, CfgFiles::encodeWholeSet(content));
    }
    Zerno_bootloader w;
    w.configDocument()->setCurrent(4);
    const QByteArray before = w.configDocument()->image();
    DialogWatcher dialogs;
    w.openFile(path);
    QCOMPARE(dialogs.records().size(), 0);
    if (single) {
        QByteArray expected = before;
        expected.replace(4 * CfgRecord::kSize, CfgRecord::kSize, pattern.left(CfgRecord::kSize));
        QCOMPARE(w.configDocument()->image(), expected);
    } else {
        QCOMPARE(w.configDocument()->image(), pattern);
        QCOMPARE(w.findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBoxDeviceOnTime"))->value(), 2.5);
    }
}

void TestDesktop::refusedFileWarnsLikeTheMenu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("set, foreign") << "bad.cfg731" << "pushButtonLoadAll" << QByteArray("not a configuration");
    QTest::newRow("set, truncated") << "cut.cfg731" << "pushButtonLoadAll"
                                    << CfgFiles::encodeWholeSet({patternSet(1), 1, 1}).left(300);
    QTest::newRow("single, foreign") << "bad.cfg731_Single" << "pushButtonCfgLoad" << QByteArray("not a configuration");
    QTest::newRow("missing") << "gone.cfg731" << "pushButtonLoadAll" << QByteArray();
}

// A file that fails to load shows the very warning the menu command shows, and changes
// nothing.
void TestDesktop::refusedFileWarnsLikeTheMenu()
{
    QFETCH(QString, name);
    QFETCH(QString, button);
    QFETCH(QByteArray, content);
    ScopedWorkDir dir;
    const QString path = dir.file(name);
    if (!content.isEmpty())
        writeFile(path, content);
    Zerno_bootloader w;
    const QByteArray before = w.configDocument()->image();

    DialogWatcher dialogs;
    dialogs.chooseFile(path);
    dialogs.pressButton(QMessageBox::Ok);
    w.findChild<QPushButton *>(button)->click();
    dialogs.pressButton(QMessageBox::Ok);
    w.openFile(path);

    QCOMPARE(dialogs.records().size(), 3);
    const DialogRecord &fromMenu = dialogs.records().at(1);
    const DialogRecord &fromCommandLine = dialogs.records().at(2);
    QCOMPARE(fromCommandLine.kind, QStringLiteral("QMessageBox"));
    QVERIFY(fromCommandLine.text.contains(QLatin1String("cannot be loaded")));
    QCOMPARE(fromCommandLine.title, fromMenu.title);
    QCOMPARE(fromCommandLine.text, fromMenu.text);
    QCOMPARE(fromCommandLine.icon, int(QMessageBox::Warning));
    QCOMPARE(w.configDocument()->image(), before);
}

void TestDesktop::upgradeFileAnsweredNo()
{
    ScopedWorkDir dir;
    const QString path = upgradeFile(dir);
    Zerno_bootloader w;
    V::clearLog();
    DialogWatcher dialogs;
    dialogs.pressButton(QMessageBox::No);
    w.openFile(path);
    QCOMPARE(dialogs.records().size(), 1);
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("pushButtonCHF"))->isEnabled()); // no run started
    QCOMPARE(w.findChild<QTextBrowser *>(QStringLiteral("txt"))->toPlainText(), QString());
    QCOMPARE(V::controlLog().size(), 0);
    QCOMPARE(statusLabel(w)->text(), QStringLiteral("Orvel 240500017"));
}

// Neither the content nor the name names a kind the program opens.
void TestDesktop::unknownNameIsRefused()
{
    ScopedWorkDir dir;
    const QString path = dir.file(QStringLiteral("notes.cfg"));
    writeFile(path, QByteArray("plain notes, not an Orvel file"));
    Zerno_bootloader w;
    const QByteArray before = w.configDocument()->image();
    DialogWatcher dialogs;
    dialogs.pressButton(QMessageBox::Ok);
    w.openFile(path);
    QCOMPARE(dialogs.records().size(), 1);
    QCOMPARE(dialogs.records().first().icon, int(QMessageBox::Warning));
    QVERIFY(dialogs.records().first().text.contains(path));
    QCOMPARE(w.configDocument()->image(), before);
}

void TestDesktop::fileArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("none") << QStringList{"orvel"} << "";
    QTest::newRow("a file") << QStringList{"orvel", "/home/u/all.cfg731"} << "/home/u/all.cfg731";
    QTest::newRow("after an option") << QStringList{"orvel", "--reverse", "b.upg", "c.upg"} << "b.upg";
    QTest::newRow("options only") << QStringList{"orvel", "-reverse"} << "";
}

void TestDesktop::fileArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QCOMPARE(WindowCycle::fileArgument(arguments), file);
}

// The file is opened once: a window rebuilt after a language change opens nothing.
void TestDesktop::onlyTheFirstWindowOpensTheFile()
{
    ScopedWorkDir dir;
    DialogWatcher dialogs;
    dialogs.pressButton(QMessageBox::Ok);
    QTranslator translator;
    TestUi::WindowFollower follow;
    follow.ready = [&] { return !dialogs.records().isEmpty(); }; // the first window opened the file
    follow.steps << [](Zerno_bootloader *w) { QTimer::singleShot(0, w, [w] { w->slotPolish(true); }); }
                 << [](Zerno_bootloader *w) { QTimer::singleShot(200, w, &QWidget::close); };
    const int code = follow.run(translator, dir.file(QStringLiteral("readme.txt")));
    const int windows = follow.windows;
    QCOMPARE(code, 0);
    QCOMPARE(windows, 2);
    QCOMPARE(dialogs.records().size(), 1);
    QCOMPARE(dialogs.records().first().title, QStringLiteral("Open File"));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
