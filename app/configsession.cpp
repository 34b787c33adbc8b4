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
        for (const Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime}) {
            CfgOrigins::timerStored(t, m_timers[t]);
            CfgOrigins::timerMetFile(t, m_timers[t]);
        }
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

void ConfigSession::markWrittenToOrvel(const QList<int> &written)
{
    for (int n : written)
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
    for (const Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime}) {
        CfgOrigins::timerStored(t, m_timers[t]);
        CfgOrigins::timerMetFile(t, m_timers[t]);
    }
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
    CfgOrigins::timerMetOrvel(t, seconds);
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
    if (ok) {
        CfgOrigins::timerStored(t, m_timers[t]);
        CfgOrigins::timerMetOrvel(t, m_timers[t]);
    }
}

void ConfigSession::log(const QString &line)
{
    emit logged(line);
}

QString ConfigSession::sourceText(int n)
{
    // ConfigSession's own context, where the catalogues hold these texts.
    const CfgOrigins::Origin o = CfgOrigins::origin(n);
    // Untouched defaults hold nothing of the user's, wherever they are.
    if (CfgOrigins::holdsDefaults(n))
        return tr("program defaults");

    // The file that holds the configuration as it is, or else where it came from.
    const bool inFile = CfgOrigins::inFile(n);
    QString text;
    if (inFile) {
        const QString file = QFileInfo(CfgOrigins::fileOf(n)).fileName();
        const bool loadedThere = o.source == CfgOrigins::Source::LoadedFromFile && o.file == CfgOrigins::fileOf(n);
        text = (loadedThere ? tr("loaded from %1") : tr("saved to %1")).arg(file);
    } else {
        const QString file = QFileInfo(o.file).fileName();
        switch (o.source) {
        case CfgOrigins::Source::Defaults:
            text = tr("program defaults");
            break;
        case CfgOrigins::Source::ReadFromOrvel:
            text = tr("read from the Orvel");
            break;
        case CfgOrigins::Source::LoadedFromFile:
            text = tr("loaded from %1").arg(file);
            break;
        case CfgOrigins::Source::SentToOrvel:
            text = tr("sent to the Orvel");
            break;
        case CfgOrigins::Source::SavedToFile:
            text = tr("saved to %1").arg(file);
            break;
        }
        if (CfgOrigins::edited(n))
            text = tr("%1, edited").arg(text);
    }

    // Whether the Orvel holds it, unless the text above already says so.
    const bool onOrvel = CfgOrigins::onOrvel(n);
    const bool saysOrvel = !inFile && (o.source == CfgOrigins::Source::ReadFromOrvel
                                       || o.source == CfgOrigins::Source::SentToOrvel);
    if (onOrvel && saysOrvel && !CfgOrigins::edited(n))
        return text;
    return tr("%1 · %2").arg(text, onOrvel ? tr("on the Orvel") : tr("not on the Orvel"));
}

bool ConfigSession::hasChanges()
{
    return CfgOrigins::anyNotOnOrvel();
}
