#pragma once

// The device commands of the fault matrix: how each is run through the window, what its
// success looks like and what it shows when it fails.

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTextBrowser>
#include <functional>

#include "cfgtestsupport.h"
#include "service/upgradeimage.h"

namespace FaultMatrix {

// A fresh virtual Orvel, the default set and a real window in its own working folder.
struct Harness : TestUi::WindowFixture
{
    // present: whether the Orvel is plugged in when the window is built.
    explicit Harness(bool present = true)
        : WindowFixture([present] {
              VirtualOrvel::setTimeoutDelayMs(1);
              VirtualOrvel::setReenumerationDelay(5);
              VirtualOrvel::setPlugged(present);
          })
    {
        window->show();
    }
    ~Harness()
    {
        document.startFromDefaults();
        window->close();
        window.reset();
        VirtualOrvel::reset();
    }

    template <class T = QWidget>
    T *w(const char *name) const { return TestUi::find<T>(window.get(), QLatin1String(name)); }
    QTextBrowser *log() const { return w<QTextBrowser>("txt"); }
    QString newLog() const { return log()->toPlainText().mid(logMark); }

    // Answers up to n dialogs the way a user who gives up would: No to a question, OK
    // to a message, Cancel to anything else.
    void answerGivingUp(int n = 8)
    {
        for (int i = 0; i < n; ++i)
            dialogs.push([](QWidget *d) {
                if (auto *box = qobject_cast<QMessageBox *>(d)) {
                    if (QAbstractButton *no = box->button(QMessageBox::No))
                        no->click();
                    else
                        box->accept();
                } else if (auto *dialog = qobject_cast<QDialog *>(d)) {
                    dialog->reject();
                }
            });
    }
    // The message boxes shown since the last clear, as "title: text".
    QStringList boxes() const
    {
        QStringList out;
        for (const TestUi::DialogRecord &r : dialogs.records())
            if (r.kind == QLatin1String("QMessageBox"))
                out << (r.title + QStringLiteral(": ") + r.text.simplified());
        return out;
    }
    void finishDialogs() { dialogs.clear(); }

    QByteArray deviceSetPlain() const
    {
        QByteArray set = CfgTest::deviceStore();
        for (int n = 0; n < CfgSet::kRecords; ++n)
            WordScrambler::decode(set.data() + n * CfgTest::kRecord, CfgTest::kRecord);
        return set;
    }

    int logMark = 0;
};

struct Command
{
    const char *name;
    std::function<void(Harness &)> prepare;
    std::function<void(Harness &)> run;
    std::function<bool(Harness &)> succeeded;
    // The failure message the user saw, or empty.
    std::function<QString(Harness &)> failureShown;
    // Brings the window back to where a healthy run can show success again.
    std::function<void(Harness &)> recover = [](Harness &) {};
    std::function<bool(Harness &)> filesWhole = [](Harness &) { return true; };
    bool silentFailure = false;           // the program shows nothing when it fails
    QStringList expectFailure;            // faults the command cannot ride out
};

inline void click(Harness &h, const char *button)
{
    h.answerGivingUp();
    h.w<QPushButton>(button)->click();
    QApplication::processEvents();
    TestUi::waitForJobs(); // a device command that runs as a job has ended
}

inline QString firstBox(Harness &h)
{
    const QStringList b = h.boxes();
    return b.isEmpty() ? QString() : b.first();
}

// Puts a time box back to 0.0 without sending anything to the device.
inline void clearTimeBox(Harness &h, const char *box)
{
    auto *b = h.w<QDoubleSpinBox>(box);
    const QSignalBlocker block(b);
    b->setValue(0.0);
}

inline Command timerRead(const char *name, const char *button, const char *box, void (*setOnDevice)(quint16, int))
{
    Command c;
    c.name = name;
    c.prepare = [setOnDevice](Harness &) { setOnDevice(2500, 0); };
    c.run = [button](Harness &h) { click(h, button); };
    c.succeeded = [box](Harness &h) { return h.w<QDoubleSpinBox>(box)->value() == 2.5; };
    c.failureShown = [](Harness &h) { return firstBox(h); };
    // A corrupted answer is shown and written back like any other value: put the
    // device's timer back and clear the box.
    c.recover = [setOnDevice, box](Harness &h) {
        setOnDevice(2500, 0);
        clearTimeBox(h, box);
    };
    c.silentFailure = true;
    c.expectFailure = {"absent", "unplugged before", "keeps failing"};
    return c;
}

inline Command timerWrite(const char *name, const char *box, quint16 (*onDevice)(int))
{
    Command c;
    c.name = name;
    c.prepare = [](Harness &) {};
    c.run = [box](Harness &h) {
        h.answerGivingUp();
        h.w<QDoubleSpinBox>(box)->setValue(3.7);
        QApplication::processEvents();
    };
    c.succeeded = [onDevice](Harness &) { return onDevice(0) == 3700; };
    c.failureShown = [](Harness &h) { return firstBox(h); };
    c.recover = [box](Harness &h) { clearTimeBox(h, box); };
    c.silentFailure = true;
    c.expectFailure = {"absent", "unplugged before", "keeps failing"};
    return c;
}

// A service command that shows nothing when it fails: dialogs answered as given, the
// slot called directly (its button is hidden), success read off the device.
inline Command service(const char *name, std::function<void(Harness &)> answers,
                       void (Zerno_bootloader::*slot)(bool), std::function<bool(Harness &)> succeeded)
{
    Command c;
    c.name = name;
    c.prepare = [](Harness &) {};
    c.run = [answers, slot](Harness &h) {
        answers(h);
        (h.window.get()->*slot)(true);
        TestUi::waitForJobs(); // the command runs as a job of the Orvel's session
        QApplication::processEvents();
    };
    c.succeeded = std::move(succeeded);
    c.failureShown = [](Harness &h) { return firstBox(h); };
    c.silentFailure = true;
    c.expectFailure = {"absent", "unplugged before", "keeps failing"};
    return c;
}

// A service command that reports in the log view: "<what>(...)" on success, "<error>"
// when the device failed.
inline Command statusCommand(const char *name, void (Zerno_bootloader::*slot)(bool), const char *okPrefix,
                             const char *errorLine)
{
    Command c = service(name, [](Harness &) {}, slot,
                        [okPrefix, errorLine](Harness &h) {
                            return h.newLog().contains(QLatin1String(okPrefix))
                                   && !h.newLog().contains(QLatin1String(errorLine));
                        });
    c.failureShown = [errorLine](Harness &h) {
        return h.newLog().contains(QLatin1String(errorLine)) ? QString::fromLatin1(errorLine) : QString();
    };
    c.silentFailure = false;
    return c;
}

// The last lines a firmware change ends on when it gives up.
inline const QStringList &firmwareFailureLines()
{
    static const QStringList lines = {
        QStringLiteral("USB timout\nCheck USB cable"), QStringLiteral("USB Timeout\nCheck USB Cable"),
        QStringLiteral("Bootloader Version Read Error"), QStringLiteral("page write ERROR"),
        QStringLiteral("page read ERROR"), QStringLiteral("Compare ERROR"), QStringLiteral("Error"),
        QStringLiteral("Wrong file header"), QStringLiteral("Wrong file version"),
        // Written and verified, but the new application was not confirmed.
        QStringLiteral("The firmware was written and verified, but the Orvel did not restart in its application; "
                       "it stays in bootloader mode. Re-plug it or install again."),
        QStringLiteral("The firmware was written and verified, but the Orvel did not answer after the restart; its "
                       "mode is unknown. Re-plug it, and install again if it stays in bootloader mode."),
        QStringLiteral("The firmware was written and verified and the Orvel restarted in application mode, but its "
                       "version cannot be read. Re-plug it and check it with Configuration Get.")};
    return lines;
}

inline QString firmwareFailure(Harness &h)
{
    const QStringList lines = h.newLog().split(QLatin1Char('\n'));
    for (const QString &failure : firmwareFailureLines()) {
        const QStringList parts = failure.split(QLatin1Char('\n'));
        for (int i = 0; i + parts.size() <= lines.size(); ++i)
            if (lines.mid(i, parts.size()) == parts)
                return failure.simplified();
    }
    return QString();
}

// Success is the line that names the version the restarted application reported.
inline bool firmwareSucceeded(Harness &h)
{
    return h.newLog().count(QStringLiteral("\nOK")) + h.newLog().startsWith(QLatin1String("OK")) >= 3
           && h.newLog().contains(QLatin1String(" installed; the Orvel restarted in application mode"))
           && firmwareFailure(h).isEmpty() && VirtualOrvel::mode() == VirtualOrvel::Mode::Application;
}

inline Command firmwareChange(const char *name, VirtualOrvel::Mode startMode)
{
    Command c;
    c.name = name;
    c.prepare = [startMode](Harness &h) {
        QByteArray image = newUpgradeImage();
        for (int i = UpgradeImage::AppOffset; i < UpgradeImage::AppOffset + 6000; ++i)
            image[i] = char(i * 7);
        for (int i = UpgradeImage::ExtOffset; i < UpgradeImage::ExtOffset + 600; ++i)
            image[i] = char(i * 3);
        stampChecksums(image);
        QVERIFY(writeUpgradeFile(h.dir.file(QStringLiteral("fw.upg")), image).ok());
        VirtualOrvel::setMode(startMode);
    };
    c.run = [](Harness &h) {
        VirtualOrvel::clearLog();
        h.dialogs.chooseFile(h.dir.file(QStringLiteral("fw.upg")));
        h.dialogs.pressButton(QMessageBox::Yes); // "Install ... on the Orvel ...?"
        h.window->slotpushButtonCHF(true);
        // The upgrade runs as a job of the Orvel's session: wait for its last line and
        // its end, then for the device to settle (the final start of the application).
        QVERIFY2(QTest::qWaitFor([&] { return firmwareSucceeded(h) || !firmwareFailure(h).isEmpty(); }, 60000),
                 qPrintable(h.newLog()));
        QVERIFY(TestUi::waitForJobs());
        // A run that gave up ends right after its last line; a good one starts the new
        // application, pauses, and closes the link last.
        const auto closedAfterStart = [] {
            bool started = false;
            bool closed = false;
            for (const VirtualOrvel::Transfer &t : VirtualOrvel::log()) {
                if (t.event == VirtualOrvel::Event::Control && t.request == 4) {
                    started = true;
                    closed = false;
                } else if (started && t.event == VirtualOrvel::Event::Close) {
                    closed = true;
                }
            }
            return closed;
        };
        if (firmwareFailure(h).isEmpty())
            QVERIFY(QTest::qWaitFor(closedAfterStart, 5000));
        QTest::qWait(200);
    };
    c.succeeded = &firmwareSucceeded;
    c.failureShown = &firmwareFailure;
    // Whatever a failed run left behind, the next one starts again from the bootloader.
    c.recover = [](Harness &) {};
    c.expectFailure = {"absent", "unplugged before", "keeps failing"};
    return c;
}

inline QList<Command> commands()
{
    QList<Command> list;

    Command connect;
    connect.name = "Connect";
    connect.prepare = [](Harness &) {};
    connect.run = [](Harness &h) { click(h, "pushButtonConnect"); };
    connect.succeeded = [](Harness &h) { return h.newLog().contains(QLatin1String("Connect OK")); };
    connect.failureShown = [](Harness &h) {
        return h.newLog().contains(QLatin1String("Connect ERROR")) ? QStringLiteral("Connect ERROR") : QString();
    };
    connect.expectFailure = {"absent", "unplugged before", "keeps failing"};
    list << connect;

    Command get;
    get.name = "Configuration Get";
    get.prepare = [](Harness &) { CfgTest::setDeviceStore(CfgTest::patternImage(1)); };
    get.run = [](Harness &h) { click(h, "pushButtonCfgGet"); };
    get.succeeded = [](Harness &h) { return h.boxes().isEmpty() && h.document.image() == CfgTest::patternImage(1); };
    get.failureShown = [](Harness &h) { return firstBox(h); };
    get.expectFailure = {"absent", "unplugged before", "keeps failing", "status bit 0 stuck"};
    list << get;

    Command set;
    set.name = "Configuration Set";
    set.prepare = [](Harness &h) { h.document.setImage(CfgTest::patternImage(2)); };
    set.run = [](Harness &h) { click(h, "pushButtonCfgSet"); };
    set.succeeded = [](Harness &h) {
        return h.boxes().isEmpty() && !h.newLog().contains(QLatin1String("Set - Error"))
               && h.deviceSetPlain() == CfgTest::patternImage(2) && h.document.image() == CfgTest::patternImage(2);
    };
    set.failureShown = [](Harness &h) { return firstBox(h); };
    set.expectFailure = {"absent", "unplugged before", "keeps failing", "status bit 0 stuck", "corrupts read-back"};
    list << set;

    list << timerRead("Device On Time read", "pushButtonGetDeviceOnTime", "doubleSpinBoxDeviceOnTime",
                      &VirtualOrvel::setDeviceOnTime);
    list << timerRead("Streams Transition Time read", "pushButtonGetStreamOnTime", "doubleSpinBoxStreamOnTime",
                      &VirtualOrvel::setStreamOnTime);
    list << timerWrite("Device On Time write", "doubleSpinBoxDeviceOnTime", &VirtualOrvel::deviceOnTime);
    list << timerWrite("Streams Transition Time write", "doubleSpinBoxStreamOnTime", &VirtualOrvel::streamOnTime);

    using Z = Zerno_bootloader;
    Command read = service(
        "Read", [](Harness &h) { h.dialogs.enterText(QStringLiteral("0x8004000")); h.dialogs.enterInt(5000); },
        &Z::slotpushButtonRead,
        [](Harness &h) {
            return CfgTest::readFile(h.dir.file(QStringLiteral("read.bin"))) == VirtualOrvel::readInternal(0x08004000, 5000);
        });
    read.filesWhole = [](Harness &h) { return CfgTest::readFile(h.dir.file(QStringLiteral("read.bin"))).size() == 5000; };
    read.prepare = [](Harness &) { VirtualOrvel::writeInternal(0x08004000, CfgTest::patternImage(3).left(5000)); };
    list << read;

    list << service("Write", [](Harness &) {}, &Z::slotpushButtonWrite, [](Harness &) {
        const auto control = VirtualOrvel::controlLog();
        return !control.isEmpty() && control.last().request == 2 && control.last().result == 512;
    });
    list << service(
        "WritePage", [](Harness &h) { h.dialogs.enterInt(0x5A); h.dialogs.enterText(QStringLiteral("8010000")); },
        &Z::slotpushButtonWritePage, [](Harness &) { return VirtualOrvel::readInternal(0x08010000, 2048) == QByteArray(2048, 0x5A); });

    Command bin = service(
        "WriteExtFlashBin",
        [](Harness &h) {
            QVERIFY(CfgTest::writeFile(h.dir.file(QStringLiteral("data.bin")), CfgTest::patternImage(4).left(1024)));
            h.dialogs.chooseFile(h.dir.file(QStringLiteral("data.bin")));
            h.answerGivingUp(2);
        },
        &Z::slotpushButtonWriteExtFlashBin, [](Harness &h) { return h.boxes() == QStringList{QStringLiteral("Info: Write OK")}; });
    bin.failureShown = [](Harness &h) {
        const QString box = firstBox(h);
        return box == QLatin1String("Info: Write OK") ? QString() : box;
    };
    bin.silentFailure = false;
    list << bin;

    // The device leaves the bus for a moment and comes back running its application.
    Command run = service("RunApplication", [](Harness &) {}, &Z::slotpushButtonRunApplication, [](Harness &) {
        return QTest::qWaitFor([] { return VirtualOrvel::mode() == VirtualOrvel::Mode::Application; }, 2000);
    });
    run.prepare = [](Harness &) { VirtualOrvel::setMode(VirtualOrvel::Mode::Bootloader); };
    run.recover = [](Harness &) {
        QTest::qWait(50); // a switch the failed run started lands first
        VirtualOrvel::setMode(VirtualOrvel::Mode::Bootloader);
    };
    list << run;

    list << service(
        "WriteExternalFlash",
        [](Harness &h) {
            h.dialogs.enterText(QStringLiteral("2000"));
            h.dialogs.enterInt(8);
            h.dialogs.enterText(QStringLiteral("AB"));
        },
        &Z::slotpushButtonWriteExternalFlash, [](Harness &) {
            QByteArray expected(8, char(0xAB));
            EncodeWords(expected.data(), 8);
            return VirtualOrvel::readExternal(0x2000, 8) == expected;
        });

    Command readExt = service(
        "ReadExternalFlash",
        [](Harness &h) {
            h.dialogs.enterText(QStringLiteral("1B000"));
            h.dialogs.enterInt(1024);
            h.answerGivingUp(1);
        },
        &Z::slotpushButtonReadExternalFlash, [](Harness &h) { return h.boxes().isEmpty() && h.newLog().size() > 1024; });
    readExt.silentFailure = false;
    list << readExt;

    list << statusCommand("StatusGet", &Z::slotpushButtonStatusGet, "Status: 0", "Status: ERROR");
    list << statusCommand("StatusSet", &Z::slotpushButtonStatusSet, "StatusSet(0", "StatusSet() ERROR");
    list << statusCommand("StatusClr", &Z::slotpushButtonStatusClr, "StatusClr(0", "StatusClr() ERROR");

    list << firmwareChange("Firmware Change from application", VirtualOrvel::Mode::Application);
    list << firmwareChange("Firmware Change from bootloader", VirtualOrvel::Mode::Bootloader);
    return list;
}

} // namespace FaultMatrix
