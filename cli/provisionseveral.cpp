// orvelctl provision --all (or --serial given several times): every unit chosen is
// provisioned at once, each on a thread and a session of its own, so that each waits on
// its own transfers only. The units share nothing but the output: the console (whole
// lines, each naming its unit) and the record file (one whole line per unit).
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>
#include <QThread>

#include <memory>
#include <mutex>
#include <vector>

#include "cli/console.h"
#include "cli/interrupt.h"
#include "cli/provision.h"
#include "device/usbdevice.h"

namespace Cli {

namespace {

// One unit's run: its own console, result text, JSON fields, state and record.
struct UnitRun
{
    UnitRun(Invocation &in, const Unit &u, bool isFound, const QByteArray &name)
        : unit(u)
        , found(isFound)
        , serial(name)
        , console(in.console, QString::fromLatin1(name))
        , out(&text)
        , run{in.parser, in.args, out, in.err, console, {}, {}, {}}
        , steps(run)
    {
        run.outcomeOnly = in.outcomeOnly;
        steps.toConsole = true;
    }

    Unit unit;
    bool found = true;   // false: a serial --serial named that is not attached
    QByteArray serial;   // as the user reads it (without a bootloader's "b")
    Console console;
    QString text;
    QTextStream out;
    Invocation run;
    Steps steps;
    QJsonObject record;
    int code = Success;
};

// The units --all or the --serial options choose, after --wait: every attached unit (all),
// or the one each serial names (missing: those not attached). The wait ends once a unit
// is attached and every one chosen can be opened (all), or every unit named is attached
// and can be opened, or the time is up.
void chooseUnits(Invocation &in, bool all, const QList<QByteArray> &wanted, double waitSeconds, QList<Unit> *chosen,
                 QList<QByteArray> *missing)
{
    QElapsedTimer clock;
    clock.start();
    bool told = false;
    for (;;) {
        const QList<Unit> units = attachedUnits();
        chosen->clear();
        missing->clear();
        if (all) {
            *chosen = units;
        } else {
            for (const QByteArray &serial : wanted) {
                const Unit *match = nullptr;
                for (const Unit &u : units)
                    if (!match && !u.serial.isEmpty() && UsbDevice::serialMatches(u.serial, serial))
                        match = &u;
                if (match)
                    *chosen << *match;
                else
                    *missing << serial;
            }
        }
        bool ready = !chosen->isEmpty() && missing->isEmpty();
        for (const Unit &u : *chosen)
            ready = ready && u.openable && u.answering;
        if (ready || clock.elapsed() >= qint64(waitSeconds * 1000) || interruptRequested())
            return;
        if (!told) {
            in.console.info(all ? QStringLiteral("Waiting for the Orvels to appear and become openable ...")
                                : QStringLiteral("Waiting for the Orvels %1 ...")
                                      .arg(QString::fromLatin1(wanted.join(", "))));
            told = true;
        }
        QThread::msleep(200);
    }
}

// The unit's end on stdout: one line.
QString summaryLine(const UnitRun &u)
{
    if (u.code == Success)
        return provisionedLine(u.record);
    QString line = QStringLiteral("Not provisioned %1 (exit %2): %3")
                       .arg(QString::fromLatin1(u.serial))
                       .arg(u.code)
                       .arg(u.run.errorMessage);
    if (!u.run.state.isEmpty() && !u.run.errorMessage.contains(u.run.state))
        line += QStringLiteral("; state: ") + u.run.state;
    return line;
}

} // namespace

int provisionSeveral(Invocation &in)
{
    QElapsedTimer clock;
    clock.start();
    const bool all = in.isSet(QStringLiteral("all"));
    QList<QByteArray> wanted;
    for (const QString &serial : in.parser.values(QStringLiteral("serial"))) {
        if (serial.isEmpty())
            return in.fail(UsageError, QStringLiteral("--serial"), QStringLiteral("an empty serial number names no Orvel"));
        // The same unit named twice is provisioned once.
        if (!wanted.contains(serial.toLatin1()))
            wanted << serial.toLatin1();
    }
    if (all && !wanted.isEmpty())
        return in.fail(UsageError, QStringLiteral("--all"),
                       QStringLiteral("provisions every attached Orvel; give --all or --serial, not both"));
    double waitSeconds = 0;
    if (!timeoutValid(in) || !waitOption(in, &waitSeconds))
        return UsageError;

    // The files and options are checked once, before any unit is touched.
    QJsonObject record = newRecord(in);
    ProvisionPlan plan;
    Steps noSteps(in);
    int code = planProvision(in, &plan, record);
    if (code != Success)
        return finishRecord(in, code, record, noSteps, clock.nsecsElapsed(), plan.recordAccepted, nullptr);

    QList<Unit> chosen;
    QList<QByteArray> missing;
    chooseUnits(in, all, wanted, waitSeconds, &chosen, &missing);
    if (chosen.isEmpty() && missing.isEmpty()) {
        // --all and nothing attached: as a run on one unit without one.
        code = in.fail(DeviceError, QStringLiteral("device"),
                       QStringLiteral("no Orvel attached")
                           + (waitSeconds > 0 ? QStringLiteral(" after waiting %1").arg(secondsText(waitSeconds)) : QString()));
        return finishRecord(in, code, record, noSteps, clock.nsecsElapsed(), plan.recordAccepted, nullptr);
    }
    if (interruptRequested())
        return in.interrupted(QStringLiteral("while waiting for the Orvels"), QStringLiteral("nothing was sent"));

    std::vector<std::unique_ptr<UnitRun>> runs;
    for (const Unit &u : chosen) {
        const QByteArray name = u.serial.isEmpty() ? QByteArrayLiteral("?") : applicationSerial(u.serial);
        runs.push_back(std::make_unique<UnitRun>(in, u, true, name));
    }
    for (const QByteArray &serial : missing)
        runs.push_back(std::make_unique<UnitRun>(in, Unit(), false, serial));

    // From here on a signal is answered by every unit between its transfers.
    deferInterrupts();
    std::mutex appendLock;
    std::vector<std::unique_ptr<QThread>> threads;
    for (const std::unique_ptr<UnitRun> &r : runs) {
        UnitRun *u = r.get();
        u->record = record;
        threads.emplace_back(QThread::create([u, &plan, &appendLock, waitSeconds] {
            QElapsedTimer unitClock;
            unitClock.start();
            int unitCode = Success;
            if (!u->found) {
                u->record.insert(QStringLiteral("serial"), QString::fromLatin1(u->serial));
                unitCode = u->run.fail(DeviceError, QStringLiteral("device"),
                                       QStringLiteral("no Orvel with serial %1 attached").arg(QString::fromLatin1(u->serial))
                                           + (waitSeconds > 0 ? QStringLiteral(" after waiting %1").arg(secondsText(waitSeconds))
                                                              : QString()));
            } else if (!u->unit.openable || !u->unit.answering) {
                if (!u->unit.serial.isEmpty())
                    u->record.insert(QStringLiteral("serial"), QString::fromLatin1(u->serial));
                unitCode = unitRefused(u->run, u->unit, waitSeconds);
            } else {
                unitCode = provisionUnit(u->run, plan, &u->unit, u->steps, u->record);
            }
            u->steps.endFailed(unitCode);
            u->console.finishProgress();
            u->code = finishRecord(u->run, unitCode, u->record, u->steps, unitClock.nsecsElapsed(), plan.recordAccepted,
                                   &appendLock);
        }));
    }
    for (const std::unique_ptr<QThread> &t : threads)
        t->start();
    for (const std::unique_ptr<QThread> &t : threads)
        t->wait();

    // One line per unit, in the order they were chosen; the exit code is the worst
    // (highest) of theirs.
    QJsonArray records;
    QStringList failed;
    int worst = Success;
    for (const std::unique_ptr<UnitRun> &u : runs) {
        in.out << summaryLine(*u) << '\n';
        records.append(u->record);
        worst = qMax(worst, u->code);
        if (u->code != Success)
            failed << QStringLiteral("%1 (exit %2)").arg(QString::fromLatin1(u->serial)).arg(u->code);
    }
    in.set(QStringLiteral("units"), records);
    if (worst == Success)
        return Success;
    return in.fail(worst, QStringLiteral("provision"),
                   QStringLiteral("%1 of %2 units not provisioned: %3")
                       .arg(failed.size())
                       .arg(runs.size())
                       .arg(failed.join(QStringLiteral(", "))));
}

} // namespace Cli
