#pragma once

// orvelctl provision: one unit's run (provision.cpp) and several units at once
// (provisionseveral.cpp), sharing the checks made before any unit, the steps and the
// record.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <mutex>

#include "config/versionblock.h"
#include "cli/cli.h"
#include "cli/console.h"

namespace Cli {

// The steps of one run and their results, for the record and the text lines.
class Steps
{
public:
    explicit Steps(Invocation &i)
        : in(i)
    {
    }

    void begin(const QString &name)
    {
        current = name;
        clock.start();
    }
    // Ends the current step with its result word and a detail for the text line.
    void end(const QString &result, const QString &detail = QString(), const QJsonObject &extra = {})
    {
        QJsonObject o = extra;
        const double seconds = qRound(clock.nsecsElapsed() / 1e6) / 1000.0;
        o.insert(QStringLiteral("step"), current);
        o.insert(QStringLiteral("result"), result);
        o.insert(QStringLiteral("seconds"), seconds);
        list.append(o);
        const QString line = QStringLiteral("%1: %2%3 (%4)")
                                 .arg(current, result, detail.isEmpty() ? QString() : QStringLiteral(", ") + detail,
                                      secondsText(seconds));
        // With several units at once, stdout holds one summary line per unit; the steps
        // go with the unit's other lines.
        if (toConsole)
            in.console.info(line);
        else
            in.out << line << '\n';
        current.clear();
    }
    // A step that did not finish: its result from the exit code.
    void endFailed(int code)
    {
        if (!current.isEmpty())
            end(code == Interrupted ? QStringLiteral("interrupted") : QStringLiteral("failed"));
    }
    QJsonArray list;
    bool toConsole = false;

private:
    Invocation &in;
    QString current;
    QElapsedTimer clock;
};

// What provision checks and reads once, before the first request to any unit.
struct ProvisionPlan
{
    QString firmwarePath;
    QString configPath;
    QByteArray image;          // the upgrade image
    DeviceVersion imageVersion;
    QString fileVersion;       // "3.4"
    QByteArray set;            // the file's 16 configurations
    bool setTimers = false;
    double wantOn = 0;
    double wantTransition = 0;
    bool recordAccepted = false; // --record given and its file checked
};

// The files and options (the record file included); the record gains the files' hashes
// and version. Success, or the exit code after the error line.
int planProvision(Invocation &in, ProvisionPlan *plan, QJsonObject &record);
// One unit end to end: unit, when given, is the one chosen already (no search, no wait);
// else --serial or the only one attached, after --wait. Returns the exit code; the
// record and in (result, state, error) say what happened.
int provisionUnit(Invocation &in, const ProvisionPlan &plan, const Unit *unit, Steps &steps, QJsonObject &record);
// A record with the time, the files, the tool version and the station.
QJsonObject newRecord(Invocation &in);
// Completes the record (steps, outcome, exit code, error and state), puts its fields into
// the JSON document of in and, when append, appends it as one line to the --record file
// (under appendLock, when given). Returns code, or BadFile when the record of a unit that
// was provisioned cannot be appended.
int finishRecord(Invocation &in, int code, QJsonObject &record, const Steps &steps, qint64 nsecs, bool append,
                 std::mutex *appendLock);
// "Provisioned SERIAL: firmware 3.3 -> 3.4"
QString provisionedLine(const QJsonObject &record);

// provision --all, or --serial given more than once: every unit chosen at once, each on
// its own thread and session.
int provisionSeveral(Invocation &in);

} // namespace Cli
