// Configuration Get / Set between the configuration set and the device's configuration
// store, and the two global timers of the Globals tab.
#include "app/zerno_bootloader.h"

#include <QMessageBox>
#include <QTextBrowser>

#include "app/cfgproblems.h"
#include "app/cfgstateview.h"
#include "app/configsession.h"
#include "app/devicestatus.h"
#include "app/edithistory.h"
#include "config/cfgorigins.h"
#include "config/cfgdocument.h"
#include "config/cfgset.h"
#include "config/cfgtransfer.h"
#include "config/timertransfer.h"
#include "device/devicetexts.h"
#include "app/unitrig.h"
#include "device/usbtalix.h"
#include "session/configjobs.h"
#include "session/orvelsession.h"
#include "ui_zerno_bootloader.h"

namespace {

// A transfer whose version check failed: the USB box (naming an Orvel that is there but
// refused to the program) and the log line.
void reportNotStarted(QWidget *window, QTextBrowser *txt, const JobResult &result, const QString &line)
{
    const QString refused = DeviceStatus::openProblemMessage(result.openProblem);
    QMessageBox::critical(window, Zerno_bootloader::tr("USB"),
                          refused.isEmpty() ? Zerno_bootloader::tr("USB Connection problem") : refused, QMessageBox::Ok);
    txt->append(line);
}

// The log line that ends a Get: how many configurations were read (a prefix of the set).
QString getOutcome(int read)
{
    if (read == CfgSet::kRecords)
        return Zerno_bootloader::tr("Read %1 configurations from the Orvel").arg(CfgSet::kRecords);
    if (read == 0)
        return Zerno_bootloader::tr("Read no configuration from the Orvel; reading stopped at 1");
    if (read == 1)
        return Zerno_bootloader::tr("Read configuration 1 of %1; reading stopped at 2").arg(CfgSet::kRecords);
    return Zerno_bootloader::tr("Read configurations 1-%1 of %2; reading stopped at %3")
        .arg(read)
        .arg(CfgSet::kRecords)
        .arg(read + 1);
}

// The log line that ends a Set: how many configurations were written and verified, and
// whether the Orvel took them up (UpdateConfig went through).
QString setOutcome(int written, bool updated)
{
    if (written == CfgSet::kRecords)
        return updated ? Zerno_bootloader::tr("Wrote and verified %1 configurations; the Orvel took them up").arg(CfgSet::kRecords)
                       : Zerno_bootloader::tr("Wrote and verified %1 configurations, but the Orvel did not take them up")
                             .arg(CfgSet::kRecords);
    if (written == 0)
        return Zerno_bootloader::tr("Wrote no configuration; writing stopped at 1, the Orvel keeps what it held");
    if (!updated)
        return Zerno_bootloader::tr("Wrote and verified configurations 1-%1 of %2; writing stopped at %3, "
                                    "and the Orvel did not take up the ones written")
            .arg(written)
            .arg(CfgSet::kRecords)
            .arg(written + 1);
    return Zerno_bootloader::tr("Wrote and verified configurations 1-%1 of %2; writing stopped at %3, "
                                "the Orvel keeps what it held from there on")
        .arg(written)
        .arg(CfgSet::kRecords)
        .arg(written + 1);
}

// The log line that ends a Send changed: which configurations were written and verified,
// where writing stopped and whether the Orvel took them up.
QString sendChangedOutcome(const QList<int> &which, int written, bool updated)
{
    const auto named = [](const QList<int> &list) {
        return list.size() == 1 ? Zerno_bootloader::tr("configuration %1").arg(CfgStateView::numbersInWords(list))
                                : Zerno_bootloader::tr("configurations %1").arg(CfgStateView::numbersInWords(list));
    };
    const QList<int> done = which.mid(0, written);
    if (written == which.size()) {
        if (which.size() == 1)
            return updated ? Zerno_bootloader::tr("Wrote and verified %1; the Orvel took it up").arg(named(done))
                           : Zerno_bootloader::tr("Wrote and verified %1, but the Orvel did not take it up").arg(named(done));
        return updated ? Zerno_bootloader::tr("Wrote and verified %1; the Orvel took them up").arg(named(done))
                       : Zerno_bootloader::tr("Wrote and verified %1, but the Orvel did not take them up").arg(named(done));
    }
    const int stoppedAt = which.at(written) + 1;
    if (written == 0)
        return Zerno_bootloader::tr("Wrote no configuration; writing stopped at %1, the Orvel keeps what it held")
            .arg(stoppedAt);
    if (!updated)
        return Zerno_bootloader::tr("Wrote and verified %1; writing stopped at %2, and the Orvel did not take up the "
                                    "ones written")
            .arg(named(done))
            .arg(stoppedAt);
    return Zerno_bootloader::tr("Wrote and verified %1; writing stopped at %2, the Orvel keeps what it held for %3")
        .arg(named(done))
        .arg(stoppedAt)
        .arg(named(which.mid(written)));
}

// A command that gave up on the device: the USB box and a log line.
void reportStoppedAnswering(QWidget *window, QTextBrowser *txt)
{
    const QString text = DeviceTexts::stoppedAnswering();
    txt->append(text);
    QMessageBox::critical(window, Zerno_bootloader::tr("USB"), text, QMessageBox::Ok);
}

} // namespace

void Zerno_bootloader::slotCfgGet(bool)
{
    resetProgress();
    ConfigJobs::Start start;
    start.readSerial = deviceStatus->serial().isEmpty();
    // The two timers belong to what the Orvel holds: read after the configurations.
    start.readTimers = true;
    runJob(JobKind::GetConfigurations, ConfigJobs::get(document->image(), start), [this](const JobResult &r) {
        if (r.status == JobStatus::NotStarted) {
            reportNotStarted(this, ui->txt, r, tr("Nothing was read: the Orvel did not answer"));
            return;
        }
        ConfigSession::Replacement get;
        get.source = ConfigSession::Source::Orvel;
        get.stepText = EditHistory::getText();
        get.change = [&r, this] {
            // The configurations read are a leading part of the set.
            for (int n : r.done)
                document->setRecordImage(n, r.set.mid(n * CfgRecord::kSize, CfgRecord::kSize));
            return int(r.done.size());
        };
        // Shown as read and not written back.
        for (const ConfigSession::Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime})
            if (r.timerRead[t])
                get.timersRead[t] = r.timerSeconds[t];
        get.logLines = [&r, this](int read) {
            if (r.stoppedAnswering)
                reportStoppedAnswering(this, ui->txt);
            QStringList lines;
            if (r.cancelled())
                lines << tr("Cancelled");
            return lines << getOutcome(read);
        };
        const int read = session->replaceRecords(get);
        // Values no editor allows are kept as read, and named.
        CfgProblems::log(ui->txt, CfgCheck::setProblems(document->image(), 0, read));
    });
}

void Zerno_bootloader::slotCfgSet(bool)
{
    if (!cfgState->confirmSet()) {
        ui->txt->append(tr("Configuration Set cancelled; nothing was sent"));
        return;
    }
    QList<int> all;
    for (int n = 0; n < CfgSet::kRecords; ++n)
        all << n;
    writeToOrvel(all, false);
}

void Zerno_bootloader::slotSendChanged(bool)
{
    // Untouched defaults are not among them: Set is the way to write those.
    const QList<int> changed = document->origins().toSend();
    if (changed.isEmpty()) {
        ui->txt->append(tr("The Orvel holds every configuration as shown; nothing was sent"));
        return;
    }
    writeToOrvel(changed, true);
}

void Zerno_bootloader::writeToOrvel(const QList<int> &which, bool changedOnly)
{
    const QString cancelled = changedOnly ? tr("Send changed configurations cancelled; nothing was sent")
                                          : tr("Configuration Set cancelled; nothing was sent");
    QList<CfgCheck::Problem> problems;
    for (int n : which)
        problems << CfgCheck::setProblems(document->image(), n, 1);
    if (!problems.isEmpty() && !CfgProblems::confirmWrite(this, problems)) {
        CfgProblems::log(ui->txt, problems);
        ui->txt->append(cancelled);
        return;
    }
    resetProgress();
    ConfigJobs::Start start;
    start.readSerial = deviceStatus->serial().isEmpty();
    // The set as it was sent: a configuration edited while the job ran is not what the
    // Orvel holds, even when the one sent was written and verified.
    const QByteArray sent = document->image();
    runJob(changedOnly ? JobKind::SendChanged : JobKind::SetConfigurations, ConfigJobs::write(sent, which, start),
           [this, which, changedOnly, sent](const JobResult &r) {
               if (r.status == JobStatus::NotStarted) {
                   reportNotStarted(this, ui->txt, r, tr("Nothing was written: the Orvel did not answer"));
                   return;
               }
               QList<int> unchanged;
               for (int n : r.done)
                   if (document->recordImage(n) == sent.mid(n * CfgRecord::kSize, CfgRecord::kSize))
                       unchanged << n;
               session->markWrittenToOrvel(unchanged, r.takenUp);
               if (r.stoppedAnswering)
                   reportStoppedAnswering(this, ui->txt);
               if (r.cancelled())
                   ui->txt->append(tr("Cancelled"));
               const int written = int(r.done.size());
               const QString outcome = changedOnly ? sendChangedOutcome(which, written, r.takenUp)
                                                   : setOutcome(written, r.takenUp);
               ui->txt->append(outcome);
               if (!r.takenUp && !r.stoppedAnswering && !r.cancelled() && written > 0)
                   QMessageBox::warning(this, changedOnly ? tr("Send changed configurations") : tr("Configuration Set"),
                                        outcome);
           });
}

void Zerno_bootloader::readTimers(bool onlyUnknown)
{
    // Several units and none chosen: which one's timers would be a guess.
    if (unitChoicePending())
        return;
    for (const ConfigSession::Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime}) {
        if (onlyUnknown && session->timerKnown(t))
            continue;
        const TimerTransfer::TimerRead r = TimerTransfer::readTimer(
            *device, t == CfgOrigins::DeviceOnTime ? TimerTransfer::Timer::DeviceOn : TimerTransfer::Timer::StreamTransition);
        if (r.ok())
            session->timerRead(t, r.seconds, false);
    }
}

// A timer read from the Orvel is shown; one that differs from the value shown before is
// written back as shown (to a tenth, held to 0.0..20.0), as an entry in its box would be.
// While the Orvel's session runs a job (the Globals tab shown during a Get, say), the read
// waits behind it as a job of its own, so the window never waits on the device.
void Zerno_bootloader::readTimerFromOrvel(int which)
{
    const auto t = ConfigSession::Timer(which);
    const auto timer = t == CfgOrigins::DeviceOnTime ? TimerTransfer::Timer::DeviceOn : TimerTransfer::Timer::StreamTransition;
    if (orvel->busy() || unitChoicePending()) {
        runJob(JobKind::ReadTimer, ConfigJobs::readTimer(timer), [this, t](const JobResult &r) {
            if (r.ok())
                session->timerRead(t, r.seconds);
        });
        return;
    }
    const TimerTransfer::TimerRead read = TimerTransfer::readTimer(*device, timer);
    if (read.ok())
        session->timerRead(t, read.seconds);
}

void Zerno_bootloader::slotGetDeviceOnTime(bool)
{
    readTimerFromOrvel(CfgOrigins::DeviceOnTime);
}

void Zerno_bootloader::slotGetStreamOnTime(bool)
{
    readTimerFromOrvel(CfgOrigins::StreamOnTime);
}

// An entry in a timer box: one undo step, and the value goes to the Orvel.
void Zerno_bootloader::slotSetDeviceOnTime(double d)
{
    session->setTimer(CfgOrigins::DeviceOnTime, d);
}

void Zerno_bootloader::slotSetStreamOnTime(double d)
{
    session->setTimer(CfgOrigins::StreamOnTime, d);
}

// Device > Send to all units: the set shown goes to every attached unit in turn, each
// written and read back as Set writes it, with one outcome line per unit. The unit the
// window shows takes it through its own session; every other unit through a session of
// its own made for the write. A failed configuration is not retried (nobody is asked in
// the middle of a batch): its unit's line says where writing stopped.
void Zerno_bootloader::sendToAllUnits()
{
    QList<QByteArray> serials;
    for (const AttachedOrvel &unit : std::as_const(attachedUnits))
        if (unit.canOpen() && unit.mode == AttachedOrvel::Mode::Application && !unit.serial.isEmpty())
            serials << unit.applicationSerial();
    if (serials.isEmpty() || orvel->busy())
        return;
    const QList<CfgCheck::Problem> problems = CfgCheck::setProblems(document->image(), 0, CfgSet::kRecords);
    if (!problems.isEmpty() && !CfgProblems::confirmWrite(this, problems)) {
        CfgProblems::log(ui->txt, problems);
        ui->txt->append(tr("Send to all units cancelled; nothing was sent"));
        return;
    }
    QStringList names;
    for (const QByteArray &serial : std::as_const(serials))
        names << DeviceStatus::orvelText(serial);
    if (QMessageBox::question(this, tr("Orvel unit"),
                              tr("Write configurations 1-16 as shown to %1?").arg(names.join(QStringLiteral(", "))),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    resetProgress();
    showJobsRunning(true);
    sendToUnits(serials, document->image());
}

void Zerno_bootloader::sendToUnits(QList<QByteArray> serials, const QByteArray &set)
{
    if (serials.isEmpty()) {
        deviceStatus->endActivity();
        showJobsRunning(orvel->busy());
        return;
    }
    const QByteArray serial = serials.takeFirst();
    showJobsRunning(true);
    deviceStatus->showActivity(tr("Writing configurations to %1").arg(DeviceStatus::orvelText(serial)));
    QList<int> all;
    for (int n = 0; n < CfgSet::kRecords; ++n)
        all << n;
    const bool shown = rig && serial == rig->chosen();
    OrvelSession *target = shown ? orvel : new OrvelSession(std::make_unique<USBTALIX>(serial), this);
    if (!shown) // a batch answers No: the unit's line tells where writing stopped
        connect(target, &OrvelSession::question, target, [target] { target->answer(false); });
    const auto ended = [this, serial, serials, set, all, shown, target](const JobResult &r) {
        const QString unit = DeviceStatus::orvelText(serial);
        if (r.status == JobStatus::NotStarted) {
            ui->txt->append(tr("%1: %2").arg(unit, tr("Nothing was written: the Orvel did not answer")));
        } else {
            const int written = int(r.done.size());
            ui->txt->append(tr("%1: %2").arg(unit, setOutcome(written, r.takenUp)));
            // What that unit now holds, for its own set when the window met it.
            if (ConfigSession *other = rig ? rig->session(serial) : nullptr) {
                if (other == session) {
                    QList<int> unchanged;
                    for (int n : r.done)
                        if (document->recordImage(n) == set.mid(n * CfgRecord::kSize, CfgRecord::kSize))
                            unchanged << n;
                    session->markWrittenToOrvel(unchanged, r.takenUp);
                } else {
                    CfgOrigins &origins = other->document()->origins();
                    for (int n : r.done)
                        origins.orvelGiven(n, set.mid(n * CfgRecord::kSize, CfgRecord::kSize));
                    origins.writeTakenUp(r.done, r.takenUp);
                }
            }
        }
        if (!shown)
            target->deleteLater();
        sendToUnits(serials, set);
    };
    ConfigJobs::Start start;
    if (shown) {
        jobEnds.insert(orvel->start(JobKind::SetConfigurations, ConfigJobs::write(set, all, start)), ended);
        return;
    }
    connect(target, &OrvelSession::jobEnded, this, [ended](int, const JobResult &r) { ended(r); });
    target->start(JobKind::SetConfigurations, ConfigJobs::write(set, all, start));
}
