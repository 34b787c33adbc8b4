// Configuration Get / Set between the configuration set and the device's configuration
// store, and the two global timers of the Globals tab.
#include "app/zerno_bootloader.h"

#include <QMessageBox>
#include <QTextBrowser>

#include <optional>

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
#include "device/usbtalix.h"
#include "ui_zerno_bootloader.h"

namespace {

// The version check both transfers start with: the firmware's revision, or nothing when
// the transfer must not go on.
std::optional<int> transferMayStart(QWidget *window, USBTALIX *device)
{
    const CfgTransfer::VersionCheck check = CfgTransfer::checkDeviceVersion(*device);
    if (!check.ok()) {
        // An Orvel that is there but refused to the program is named as such.
        const QString refused = DeviceStatus::openProblemMessage(device->LastOpenProblem());
        QMessageBox::critical(window, Zerno_bootloader::tr("USB"),
                              refused.isEmpty() ? Zerno_bootloader::tr("USB Connection problem") : refused,
                              QMessageBox::Ok);
        return std::nullopt;
    }
    return check.revision();
}

// Asked after a configuration could not be read: true to read it again.
bool askRepeatGet(QWidget *window)
{
    const auto answer = QMessageBox::critical(window, Zerno_bootloader::tr("Error"),
                                              Zerno_bootloader::tr("GetMusicConfiguration Error! \nCheck USB Cable\nRepeat? "),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return answer == QMessageBox::Yes;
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
    const QString text = Zerno_bootloader::tr("The Orvel stopped answering");
    txt->append(text);
    QMessageBox::critical(window, Zerno_bootloader::tr("USB"), text, QMessageBox::Ok);
}

} // namespace

void Zerno_bootloader::slotCfgGet(bool)
{
    const UsbDevice::Command command(*device);
    const std::optional<int> revision = transferMayStart(this, device);
    if (!revision) {
        ui->txt->append(tr("Nothing was read: the Orvel did not answer"));
        return;
    }

    deviceStatus->noteOpened(*device, *revision);

    CfgTransfer::ReadSummary summary;
    ConfigSession::Replacement get;
    get.source = ConfigSession::Source::Orvel;
    get.stepText = EditHistory::getText();
    get.change = [&] {
        QByteArray set = document->image();
        summary = CfgTransfer::readConfigurations(
            *device, reinterpret_cast<unsigned char *>(set.data()), [this](int, int) { return askRepeatGet(this); }, 0,
            CfgSet::kRecords,
            [this](int n) { deviceStatus->showActivity(tr("Reading configurations %1/%2").arg(n + 1).arg(CfgSet::kRecords)); });
        deviceStatus->endActivity();
        for (int n = 0; n < summary.read; ++n)
            document->setRecordImage(n, set.mid(n * CfgRecord::kSize, CfgRecord::kSize));
        // The two timers belong to what the Orvel holds: read after the configurations,
        // shown as read and not written back.
        if (!summary.stoppedAnswering)
            for (const ConfigSession::Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime}) {
                const TimerTransfer::TimerRead r = TimerTransfer::readTimer(
                    *device, t == CfgOrigins::DeviceOnTime ? TimerTransfer::Timer::DeviceOn
                                                           : TimerTransfer::Timer::StreamTransition);
                if (r.ok())
                    get.timersRead[t] = r.seconds;
            }
        return summary.read;
    };
    get.logLines = [&](int read) {
        if (summary.stoppedAnswering)
            reportStoppedAnswering(this, ui->txt);
        return QStringList{getOutcome(read)};
    };
    session->replaceRecords(get);
    // Values no editor allows are kept as read, and named.
    CfgProblems::log(ui->txt, CfgCheck::setProblems(document->image(), 0, summary.read));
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
    const UsbDevice::Command command(*device);
    const std::optional<int> revision = transferMayStart(this, device);
    if (!revision) {
        ui->txt->append(tr("Nothing was written: the Orvel did not answer"));
        return;
    }

    deviceStatus->noteOpened(*device, *revision);

    // A configuration that cannot be written, read back or differs when read back is
    // reported by its index; Yes writes it again, No skips the rest. UpdateConfig follows.
    const auto writeAgain = [this](int n, CfgTransfer::WriteOutcome) {
        ui->txt->append(tr("Configuration %0 Set - Error").arg(n));
        const auto answer = QMessageBox::critical(this, tr("Error"),
                                                  tr("Configuration %0 Set - Error\nCheck USB Cable!\nContinue?").arg(n),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        return answer == QMessageBox::Yes;
    };
    const CfgTransfer::WriteSummary summary = CfgTransfer::writeConfigurationList(
        *device, document->data(), which, writeAgain, [this, &which](int n) {
            deviceStatus->showActivity(tr("Writing configurations %1/%2").arg(which.indexOf(n) + 1).arg(which.size()));
        });
    deviceStatus->endActivity();
    session->markWrittenToOrvel(which.mid(0, summary.written), summary.updated);
    if (summary.stoppedAnswering)
        reportStoppedAnswering(this, ui->txt);
    const QString outcome = changedOnly ? sendChangedOutcome(which, summary.written, summary.updated)
                                        : setOutcome(summary.written, summary.updated);
    ui->txt->append(outcome);
    if (!summary.updated && !summary.stoppedAnswering && summary.written > 0)
        QMessageBox::warning(this, changedOnly ? tr("Send changed configurations") : tr("Configuration Set"), outcome);
}

void Zerno_bootloader::readTimers(bool onlyUnknown)
{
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
void Zerno_bootloader::slotGetDeviceOnTime(bool)
{
    const TimerTransfer::TimerRead t = TimerTransfer::readTimer(*device, TimerTransfer::Timer::DeviceOn);
    if (t.ok())
        session->timerRead(CfgOrigins::DeviceOnTime, t.seconds);
}

void Zerno_bootloader::slotGetStreamOnTime(bool)
{
    const TimerTransfer::TimerRead t = TimerTransfer::readTimer(*device, TimerTransfer::Timer::StreamTransition);
    if (t.ok())
        session->timerRead(CfgOrigins::StreamOnTime, t.seconds);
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
