#include "app/configsession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUndoStack>

#include "app/edithistory.h"
#include "config/cfgset.h"

ConfigSession::ConfigSession(QObject *parent)
    : QObject(parent)
{
    // The timers carry what the process last showed (a window built before this one).
    m_timers[CfgOrigins::DeviceOnTime] = CfgOrigins::timerShown(CfgOrigins::DeviceOnTime);
    m_timers[CfgOrigins::StreamOnTime] = CfgOrigins::timerShown(CfgOrigins::StreamOnTime);
    m_history = new EditHistory(
        this, [this] { return std::array<double, 2>{m_timers[0], m_timers[1]}; },
        [this](const RecordsState &state) { restore(state); });
}

ConfigSession::~ConfigSession() = default;

QUndoStack *ConfigSession::undoStack() const
{
    return m_history->stack();
}

void ConfigSession::startFromDefaults()
{
    CfgSet::fillDefaults();
    CfgOrigins::startFromDefaults();
    m_timers[0] = m_timers[1] = 0.0;
    m_history->resync();
}

int ConfigSession::replaceRecords(const Replacement &r)
{
    const double timersBefore[2] = {m_timers[0], m_timers[1]};
    const CfgOrigins::Snapshot originsBefore = CfgOrigins::snapshot();
    const int replaced = r.change ? r.change() : 0;
    for (int n = r.first; n < r.first + replaced; ++n) {
        if (r.source == Source::Orvel)
            CfgOrigins::readFromOrvel(n);
        else
            CfgOrigins::loadedFromFile(n, r.path);
    }
    emit recordsReplaced(r.first, replaced);
    if (r.hasTimers) {
        // A timer that changes is sent at once; one that already holds the value is not.
        for (const Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime}) {
            m_sends[t] = TimerSend::None;
            putTimer(t, r.timers[t], true);
        }
        CfgOrigins::timerStored(CfgOrigins::DeviceOnTime, m_timers[CfgOrigins::DeviceOnTime]);
        CfgOrigins::timerStored(CfgOrigins::StreamOnTime, m_timers[CfgOrigins::StreamOnTime]);
        emit timersChanged();
    }
    m_history->recordReplacement(r.stepText, originsBefore, r.hasTimers ? timersBefore : nullptr);
    emit sourcesChanged();
    if (r.logLines) {
        for (const QString &line : r.logLines(replaced))
            log(line);
    }
    return replaced;
}

void ConfigSession::restore(const RecordsState &state)
{
    emit aboutToRestore();
    const int records = int(state.records.size() / CfgRecord::kSize);
    for (int n = 0; n < records; ++n)
        CfgSet::setRecordImage(state.first + n, state.records.mid(n * CfgRecord::kSize, CfgRecord::kSize));
    if (state.hasOrigins)
        CfgOrigins::restore(state.origins);
    if (state.hasTimers) {
        putTimer(CfgOrigins::DeviceOnTime, state.deviceOnTime, state.sendsTimers);
        putTimer(CfgOrigins::StreamOnTime, state.streamOnTime, state.sendsTimers);
        emit timersChanged();
    }
    // A step that put records back shows the configuration it was made in.
    if (records > 0 || state.hasOrigins) {
        CfgSet::setCurrent(state.configuration);
        emit recordsReplaced(state.first, records);
    }
    emit sourcesChanged();
}

void ConfigSession::markWrittenToOrvel(int count)
{
    for (int n = 0; n < count; ++n)
        CfgOrigins::writtenToOrvel(n);
    emit sourcesChanged();
}

void ConfigSession::markSaved(int n, const QString &path)
{
    CfgOrigins::savedToFile(n, path);
    emit sourcesChanged();
}

void ConfigSession::markAllSaved(const QString &path)
{
    for (int n = 0; n < CfgSet::kRecords; ++n)
        CfgOrigins::savedToFile(n, path);
    CfgOrigins::timerStored(CfgOrigins::DeviceOnTime, m_timers[CfgOrigins::DeviceOnTime]);
    CfgOrigins::timerStored(CfgOrigins::StreamOnTime, m_timers[CfgOrigins::StreamOnTime]);
    emit sourcesChanged();
}

double ConfigSession::shownValue(double seconds)
{
    // As a box with one decimal shows it.
    const double rounded = QString::number(seconds, 'f', 1).toDouble();
    return qBound(kTimerMinimum, rounded, kTimerMaximum);
}

void ConfigSession::setTimerSender(TimerSender sender)
{
    m_sender = std::move(sender);
}

void ConfigSession::setTimer(Timer t, double seconds)
{
    const double before[2] = {m_timers[0], m_timers[1]};
    if (putTimer(t, seconds, false)) {
        m_history->recordTimer(t, before);
        emit timersChanged();
    }
    send(t);
    emit sourcesChanged();
}

void ConfigSession::timerRead(Timer t, double seconds)
{
    putTimer(t, seconds, true);
    CfgOrigins::timerStored(t, m_timers[t]);
    // The boxes show what was read, whatever they showed before.
    emit timersChanged();
    emit sourcesChanged();
}

bool ConfigSession::putTimer(Timer t, double seconds, bool sendChange)
{
    const double value = shownValue(seconds);
    if (value == m_timers[t])
        return false;
    m_timers[t] = value;
    CfgOrigins::setTimerShown(t, value);
    if (sendChange)
        send(t);
    return true;
}

void ConfigSession::send(Timer t)
{
    const bool ok = m_sender && m_sender(t, m_timers[t]);
    m_sends[t] = ok ? TimerSend::Sent : TimerSend::Refused;
    if (ok)
        CfgOrigins::timerStored(t, m_timers[t]);
}

void ConfigSession::log(const QString &line)
{
    emit logged(line);
}

QString ConfigSession::sourceText(int n)
{
    const CfgOrigins::Origin o = CfgOrigins::origin(n);
    const QString file = QFileInfo(o.file).fileName();
    QString text;
    switch (o.source) {
    case CfgOrigins::Source::Defaults:
        text = QCoreApplication::translate("Zerno_bootloader", "program defaults");
        break;
    case CfgOrigins::Source::ReadFromOrvel:
        text = QCoreApplication::translate("Zerno_bootloader", "read from the Orvel");
        break;
    case CfgOrigins::Source::LoadedFromFile:
        text = QCoreApplication::translate("Zerno_bootloader", "loaded from %1").arg(file);
        break;
    case CfgOrigins::Source::SentToOrvel:
        text = QCoreApplication::translate("Zerno_bootloader", "sent to the Orvel");
        break;
    case CfgOrigins::Source::SavedToFile:
        text = QCoreApplication::translate("Zerno_bootloader", "saved to %1").arg(file);
        break;
    }
    return CfgOrigins::edited(n) ? QCoreApplication::translate("Zerno_bootloader", "%1, edited").arg(text) : text;
}

bool ConfigSession::hasChanges()
{
    return CfgOrigins::anyEdited();
}
