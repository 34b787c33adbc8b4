/*
 * Holds the configuration document and routes every change to it through one place: record
 * replacements from the Orvel, a file or another unit, timer edits and reads, and the marks after
 * writes and saves. Each change updates the document's origins, records an undo step with
 * EditHistory where the user can undo it, and emits signals for the views. Timer values are
 * rounded and bounded as the spin boxes show them. A changed timer is passed to the sender the
 * window installs, and the outcome is kept per timer. An unknown timer is carried as NaN through
 * history snapshots and replacements.
 */
#include "app/configsession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUndoStack>

#include <cmath>
#include <limits>

#include "app/edithistory.h"
#include "config/cfgdocument.h"

// With no document given, the session makes its own, owned through Qt parenting.
ConfigSession::ConfigSession(CfgDocument *document, QObject *parent)
    : QObject(parent), m_document(document ? document : new CfgDocument(this))
{
    // The history takes a snapshot of both timers on demand, with NaN for an unknown one, and
    // calls restore to undo or redo a step.
    m_history = new EditHistory(
        this, m_document, [this] { return std::array<double, 2>{timerOrNan(CfgOrigins::DeviceOnTime), timerOrNan(CfgOrigins::StreamOnTime)}; },
        [this](const RecordsState &state) { restore(state); });
}

ConfigSession::~ConfigSession() = default;

CfgOrigins &ConfigSession::origins() const
{
    return m_document->origins();
}

QUndoStack *ConfigSession::undoStack() const
{
    return m_history->stack();
}

void ConfigSession::startFromDefaults()
{
    m_document->startFromDefaults();
    // Resyncs the history so that it matches the document after the defaults are loaded.
    m_history->resync();
}

// Snapshots the timers and origins first, so the undo step can put back the state from before the
// change. change returns how many records it replaced from r.first on; with first 3 and 2
// replaced, records 3 and 4 take the new source. A missing change replaces nothing, yet the step
// is still recorded and the signals still fire.
int ConfigSession::replaceRecords(const Replacement &r)
{
    const double timersBefore[2] = {timerOrNan(CfgOrigins::DeviceOnTime), timerOrNan(CfgOrigins::StreamOnTime)};
    const CfgOrigins::Snapshot originsBefore = origins().snapshot();
    const int replaced = r.change ? r.change() : 0;
    for (int n = r.first; n < r.first + replaced; ++n) {
        if (r.source == Source::Orvel)
            origins().readFromOrvel(n);
        else if (r.source == Source::Unit)
            origins().copiedFromUnit(n, r.path);
        else
            origins().loadedFromFile(n, r.path);
    }
    emit recordsReplaced(r.first, replaced);
    bool timersRead = false;
    for (const Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime}) {
        // A NaN entry means that timer was not read; a read value is marked as met on the Orvel
        // and stored without being sent back.
        if (std::isnan(r.timersRead[t]))
            continue;
        origins().timerMetOrvel(t, r.timersRead[t]);
        putTimer(t, r.timersRead[t], false);
        origins().timerStored(t, timer(t));
        timersRead = true;
    }
    if (timersRead)
        emit timersChanged();
    if (r.hasTimers) {
        // A timer that changes is sent at once; one that already holds the value is not.
        for (const Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime}) {
            // Clears the last send result first: a timer whose value does not change is not sent,
            // so it stays None.
            m_sends[t] = TimerSend::None;
            putTimer(t, r.timers[t], true);
        }
        for (const Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime}) {
            origins().timerStored(t, timer(t));
            origins().timerMetFile(t, timer(t));
        }
        emit timersChanged();
    }
    // The timers' earlier values go into the step only when the replacement set timers.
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
    // Records lie back to back in the image. Integer division drops any trailing partial record,
    // and three records' worth restores first through first+2.
    const int records = int(state.records.size() / CfgRecord::kSize);
    for (int n = 0; n < records; ++n)
        m_document->setRecordImage(state.first + n, state.records.mid(n * CfgRecord::kSize, CfgRecord::kSize));
    if (state.hasOrigins)
        origins().restore(state.origins);
    if (state.hasTimers) {
        putTimer(CfgOrigins::DeviceOnTime, state.deviceOnTime, state.sendsTimers);
        putTimer(CfgOrigins::StreamOnTime, state.streamOnTime, state.sendsTimers);
        emit timersChanged();
    }
    // A step that put records back shows the configuration it was made in.
    if (records > 0 || state.hasOrigins) {
        m_document->setCurrent(state.configuration);
        emit recordsReplaced(state.first, records);
    }
    emit sourcesChanged();
}

void ConfigSession::markWrittenToOrvel(const QList<int> &written, bool takenUp)
{
    for (int n : written)
        origins().writtenToOrvel(n);
    // The take-up state is recorded only when something was written.
    if (!written.isEmpty())
        origins().writeTakenUp(written, takenUp);
    emit sourcesChanged();
}

void ConfigSession::markSaved(int n, const QString &path)
{
    origins().savedToFile(n, path);
    emit sourcesChanged();
}

void ConfigSession::markAllSaved(const QString &path)
{
    // Every record, all CfgSet::kRecords of them, is marked as saved to the path.
    for (int n = 0; n < CfgSet::kRecords; ++n)
        origins().savedToFile(n, path);
    // A placeholder saved for an unknown timer leaves it unknown.
    for (const Timer t : {CfgOrigins::DeviceOnTime, CfgOrigins::StreamOnTime}) {
        if (!timerKnown(t))
            continue;
        origins().timerStored(t, timer(t));
        origins().timerMetFile(t, timer(t));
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
    const double before[2] = {timerOrNan(CfgOrigins::DeviceOnTime), timerOrNan(CfgOrigins::StreamOnTime)};
    // An undo step is made only when the value actually changed. The send still happens every
    // time, so entering the same value again sends it again.
    if (putTimer(t, seconds, false)) {
        m_history->recordTimer(t, before);
        emit timersChanged();
    }
    send(t);
    emit sourcesChanged();
}

void ConfigSession::timerRead(Timer t, double seconds, bool writeBack)
{
    origins().timerMetOrvel(t, seconds);
    // timerKnown is evaluated before putTimer runs, so a value is written back only for a timer
    // that was already known before this read.
    putTimer(t, seconds, writeBack && timerKnown(t));
    origins().timerStored(t, timer(t));
    // The boxes show what was read, whatever they showed before.
    emit timersChanged();
    emit sourcesChanged();
}

// Returns whether the document changed. A NaN forgets the timer and is never sent; when the
// document reports no change, nothing is sent either.
bool ConfigSession::putTimer(Timer t, double seconds, bool sendChange)
{
    // Back to unknown (an undo): nothing to send.
    if (std::isnan(seconds))
        return m_document->forgetTimer(t);
    if (!m_document->setTimer(t, shownValue(seconds)))
        return false;
    if (sendChange)
        send(t);
    return true;
}

void ConfigSession::send(Timer t)
{
    if (!timerKnown(t)) {
        m_sends[t] = TimerSend::None;
        return;
    }
    // Without an installed sender the timer counts as refused. Only a successful send marks the
    // value as stored on the Orvel.
    const bool ok = m_sender && m_sender(t, timer(t));
    m_sends[t] = ok ? TimerSend::Sent : TimerSend::Refused;
    if (ok) {
        origins().timerStored(t, timer(t));
        origins().timerMetOrvel(t, timer(t));
    }
}

void ConfigSession::log(const QString &line)
{
    emit logged(line);
}

// For example, a configuration read from the Orvel, since edited, and no longer on it reads "read
// from the Orvel, edited · not on the Orvel". Unedited and still on the Orvel, it reads just "read
// from the Orvel".
QString ConfigSession::sourceText(int n) const
{
    // ConfigSession's own context, where the catalogues hold these texts.
    const CfgOrigins::Origin o = origins().origin(n);
    // Untouched defaults hold nothing of the user's, wherever they are.
    if (origins().holdsDefaults(n))
        return tr("program defaults");

    // The file that holds the configuration as it is, or else where it came from.
    const bool inFile = origins().inFile(n);
    QString text;
    if (inFile) {
        const QString file = QFileInfo(origins().fileOf(n)).fileName();
        // "loaded from" is used only while the file that holds it is the one it was loaded from;
        // otherwise the text says "saved to".
        const bool loadedThere = o.source == CfgOrigins::Source::LoadedFromFile && o.file == origins().fileOf(n);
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
        case CfgOrigins::Source::CopiedFromUnit:
            // For a copy, o.file names the unit and is shown whole, not cut to a file name.
            text = tr("copied from Orvel %1").arg(o.file);
            break;
        }
        if (origins().edited(n))
            text = tr("%1, edited").arg(text);
    }

    // Written and verified, but the Orvel did not take it up: it stores it, without using it.
    if (origins().orvelState(n) == CfgOrigins::OnOrvel::NotTakenUp)
        return tr("%1 · %2").arg(text, tr("not taken up by the Orvel"));
    // Not read from the Orvel nor written to it in this run: what it holds is not known.
    if (origins().orvelState(n) == CfgOrigins::OnOrvel::NotKnown)
        return tr("%1 · %2").arg(text, tr("on the Orvel: not known"));
    // Whether the Orvel holds it, unless the text above already says so.
    const bool onOrvel = origins().onOrvel(n);
    const bool saysOrvel = !inFile && (o.source == CfgOrigins::Source::ReadFromOrvel
                                       || o.source == CfgOrigins::Source::SentToOrvel);
    if (onOrvel && saysOrvel && !origins().edited(n))
        return text;
    return tr("%1 · %2").arg(text, onOrvel ? tr("on the Orvel") : tr("not on the Orvel"));
}

bool ConfigSession::hasChanges() const
{
    return origins().anyNotOnOrvel();
}

double ConfigSession::timer(Timer t) const
{
    return m_document->timer(t);
}

bool ConfigSession::timerKnown(Timer t) const
{
    return m_document->timerKnown(t);
}

double ConfigSession::timerOrNan(Timer t) const
{
    // The NaN stands for an unknown timer in the history's snapshots; putTimer turns it back into
    // forgetting the timer.
    return timerKnown(t) ? timer(t) : std::numeric_limits<double>::quiet_NaN();
}
