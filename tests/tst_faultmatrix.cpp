// The fault matrix: every device command against every kind of device fault, on the
// virtual Orvel. For each cell it checks that the user sees what the program defines for
// that case (the command's own failure message, or its success), that the window is
// responsive afterwards with no dialog left open, that the configuration set is never
// half-changed, that no file is left half-written, and that the same command succeeds on
// a healthy device right after. The matrix is printed as a table.
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <memory>

#include "cfgtestsupport.h"
#include "faultmatrix_commands.h"

using namespace FaultMatrix;

namespace {

struct FaultSpec
{
    const char *name;
    // Puts the fault in place; `transfers` is how many control transfers the command
    // makes on a healthy device.
    std::function<void(int transfers)> apply;
    // The Orvel is missing already when the window is built.
    bool absentAtStart = false;
};

VirtualOrvel::FaultRule ruleAt(VirtualOrvel::FaultKind kind, int skip, int times)
{
    VirtualOrvel::FaultRule rule;
    rule.request = -1;
    rule.kind = kind;
    rule.skip = skip;
    rule.times = times;
    return rule;
}

// The transfer in the middle of a command (the first one of a short command).
int middle(int transfers)
{
    return qMax(0, (transfers - 1) / 2);
}

QList<FaultSpec> faults()
{
    using K = VirtualOrvel::FaultKind;
    return {
        {"absent", [](int) {}, true},
        {"unplugged before", [](int) { VirtualOrvel::setPlugged(false); }},
        {"unplugged mid", [](int n) { VirtualOrvel::addFault(ruleAt(K::Unplug, middle(n), 1)); }},
        {"unplugged last", [](int n) { VirtualOrvel::addFault(ruleAt(K::Unplug, qMax(0, n - 1), 1)); }},
        {"fails once", [](int n) { VirtualOrvel::addFault(ruleAt(K::Fail, middle(n), 1)); }},
        {"keeps failing", [](int n) { VirtualOrvel::addFault(ruleAt(K::Fail, middle(n), -1)); }},
        {"answers short", [](int n) { VirtualOrvel::addFault(ruleAt(K::Short, middle(n), -1)); }},
        {"corrupts read-back", [](int n) { VirtualOrvel::addFault(ruleAt(K::Corrupt, middle(n), -1)); }},
        {"status bit 0 stuck", [](int) { VirtualOrvel::setStatusBit0StuckClear(true); }},
    };
}

// The set is never half-changed: every record is whole, either as it was or as the
// device holds it.
bool setIsWholeRecords(const QByteArray &now, const QByteArray &before, const QByteArray &deviceSet)
{
    for (int n = 0; n < CfgSet::kRecords; ++n) {
        const QByteArray r = CfgTest::recordOf(now, n);
        if (r != CfgTest::recordOf(before, n) && r != CfgTest::recordOf(deviceSet, n))
            return false;
    }
    return true;
}

} // namespace

class TestFaultMatrix : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matrix_data();
    void matrix();
    void cleanupTestCase();

private:
    QMap<QString, int> m_transfers;             // healthy control transfers per command
    QMap<QString, QMap<QString, QString>> m_table; // command -> fault -> outcome
    QStringList m_commandOrder;
};

void TestFaultMatrix::initTestCase()
{
    // The program's debug lines would drown the table.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    VirtualOrvel::setTimeoutDelayMs(1);
    VirtualOrvel::setReenumerationDelay(5);
    // Count each command's transfers once on a healthy device.
    for (const Command &command : commands()) {
        m_commandOrder << QString::fromLatin1(command.name);
        Harness h;
        command.prepare(h);
        VirtualOrvel::clearLog();
        command.run(h);
        m_transfers[QString::fromLatin1(command.name)] = VirtualOrvel::controlLog().size();
        QVERIFY2(command.succeeded(h), command.name);
    }
}

void TestFaultMatrix::matrix_data()
{
    QTest::addColumn<int>("commandIndex");
    QTest::addColumn<int>("faultIndex");
    const QList<Command> all = commands();
    const QList<FaultSpec> fs = faults();
    for (int c = 0; c < all.size(); ++c)
        for (int f = 0; f < fs.size(); ++f)
            QTest::addRow("%s / %s", all[c].name, fs[f].name) << c << f;
}

void TestFaultMatrix::matrix()
{
    QFETCH(int, commandIndex);
    QFETCH(int, faultIndex);
    const Command command = commands().at(commandIndex);
    const FaultSpec fault = faults().at(faultIndex);
    const QString commandName = QString::fromLatin1(command.name);

    QString outcome;
    {
        Harness h(!fault.absentAtStart);
        command.prepare(h);
        const QByteArray setBefore = h.document.image();
        const QByteArray deviceSetBefore = h.deviceSetPlain();
        fault.apply(m_transfers.value(commandName));

        QElapsedTimer clock;
        clock.start();
        command.run(h);
        QVERIFY2(clock.elapsed() < 60000, "the command did not come back");

        // Responsive: the event loop runs and no dialog is left open.
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        QVERIFY(QTest::qWaitFor([&] { return ran; }, 2000));
        QVERIFY(!QApplication::activeModalWidget());
        for (const TestUi::DialogRecord &r : h.dialogs.records())
            QVERIFY2(!r.unexpected, qPrintable(QStringLiteral("unexpected dialog: %1 %2").arg(r.title, r.text)));

        const bool ok = command.succeeded(h);
        const QString failure = command.failureShown(h);
        if (ok) {
            outcome = QStringLiteral("ok");
            QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("success and failure both shown: ") + failure));
        } else {
            QVERIFY2(!failure.isEmpty() || command.silentFailure,
                     "the command failed without showing its failure message");
            outcome = failure.isEmpty() ? QStringLiteral("silent") : failure;
        }
        if (command.expectFailure.contains(QString::fromLatin1(fault.name)))
            QVERIFY2(!ok, "a fault the command cannot ride out passed for a success");

        QVERIFY2(setIsWholeRecords(h.document.image(), setBefore, deviceSetBefore), "the configuration set was half-changed");
        QVERIFY2(command.filesWhole(h), "a file was left half-written");

        // The same command on a healthy device right after.
        VirtualOrvel::clearFaults();
        VirtualOrvel::setStatusBit0StuckClear(false);
        VirtualOrvel::setPlugged(true);
        h.dialogs.clear();
        h.logMark = h.log()->toPlainText().size();
        command.recover(h);
        command.run(h);
        QVERIFY2(command.succeeded(h), "the command did not succeed on a healthy device afterwards");
    }
    m_table[commandName][QString::fromLatin1(fault.name)] = outcome;
}

void TestFaultMatrix::cleanupTestCase()
{
    QStringList faultNames;
    for (const FaultSpec &f : faults())
        faultNames << QString::fromLatin1(f.name);
    QString out = QStringLiteral("\n| command | transfers | ") + faultNames.join(QStringLiteral(" | ")) + QStringLiteral(" |\n|---|---|");
    for (int i = 0; i < faultNames.size(); ++i)
        out += QStringLiteral("---|");
    for (const QString &c : m_commandOrder) {
        out += QStringLiteral("\n| %1 | %2 |").arg(c).arg(m_transfers.value(c));
        for (const QString &f : faultNames)
            out += QStringLiteral(" %1 |").arg(m_table[c].value(f, QStringLiteral("-")));
    }
    qInfo().noquote() << out;
}

QTEST_MAIN(TestFaultMatrix)
#include "tst_faultmatrix.moc"
