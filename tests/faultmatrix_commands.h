#pragma once

// The device commands of the fault matrix: how each is run through the window, what its
// success looks like and what it shows when it fails.

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTextBrowser>
#include <functional>

#include "cfgtestsupport.h"

namespace FaultMatrix {

// A fresh virtual Orvel, the default set and a real window in its own working folder.
struct Harness
{
    Harness()
    {
        VirtualOrvel::reset();
        VirtualOrvel::setTimeoutDelayMs(1);
        VirtualOrvel::setReenumerationDelay(5);
        CfgSet::fillDefaults();
        CfgSet::setCurrent(0);
        window = std::make_unique<Zerno_bootloader>();
        window->show();
    }
    ~Harness()
    {
        window->close();
        window.reset();
        VirtualOrvel::reset();
        CfgSet::fillDefaults();
        CfgSet::setCurrent(0);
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
            watcher.push([](QWidget *d) {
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
        for (const TestUi::DialogRecord &r : watcher.records())
            if (r.kind == QLatin1String("QMessageBox"))
                out << (r.title + QStringLiteral(": ") + r.text.simplified());
        return out;
    }
    void finishDialogs() { watcher.clear(); }

    QByteArray deviceSetPlain() const
    {
        QByteArray set = CfgTest::deviceStore();
        for (int n = 0; n < CfgSet::kRecords; ++n)
            WordScrambler::decode(set.data() + n * CfgTest::kRecord, CfgTest::kRecord);
        return set;
    }

    ScopedWorkDir dir;
    TestUi::DialogWatcher watcher;
    std::unique_ptr<Zerno_bootloader> window;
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
}

inline QString firstBox(Harness &h)
{
    const QStringList b = h.boxes();
    return b.isEmpty() ? QString() : b.first();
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
        auto *b = h.w<QDoubleSpinBox>(box);
        const QSignalBlocker block(b);
        b->setValue(0.0);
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
    c.recover = [box](Harness &h) {
        auto *b = h.w<QDoubleSpinBox>(box);
        const QSignalBlocker block(b);
        b->setValue(0.0);
    };
    c.silentFailure = true;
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
    get.succeeded = [](Harness &h) { return h.boxes().isEmpty() && CfgSet::image() == CfgTest::patternImage(1); };
    get.failureShown = [](Harness &h) { return firstBox(h); };
    get.expectFailure = {"absent", "unplugged before", "keeps failing", "status bit 0 stuck"};
    list << get;

    Command set;
    set.name = "Configuration Set";
    set.prepare = [](Harness &) { CfgSet::setImage(CfgTest::patternImage(2)); };
    set.run = [](Harness &h) { click(h, "pushButtonCfgSet"); };
    set.succeeded = [](Harness &h) {
        return h.boxes().isEmpty() && !h.newLog().contains(QLatin1String("Set - Error"))
               && h.deviceSetPlain() == CfgTest::patternImage(2) && CfgSet::image() == CfgTest::patternImage(2);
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
    return list;
}

} // namespace FaultMatrix
