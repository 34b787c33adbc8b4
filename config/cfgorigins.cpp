/*
 * Tracks, for each configuration record, where its bytes came from and several snapshots of them.
 * The baseline is taken at the last reset, read, load, copy, save or write; alongside it are the
 * last bytes known to be on the Orvel and in a file. It holds no records itself: it reads the
 * caller's array through m_records, so edited, onOrvel and inFile compare the snapshots with the
 * live bytes on every call. The event methods copy the current bytes, so they must be called after
 * the records hold the new content. Timers are kept as whole tenths for the values shown, stored,
 * seen on the Orvel and seen in a file.
 */
#include "config/cfgorigins.h"

#include <QStringList>
#include <QtGlobal>

#include <cstring>

namespace {

bool valid(int n)
{
    return n >= 0 && n < CfgSet::kRecords;
}

int tenths(double seconds)
{
    // Rounds to whole tenths so that later comparisons are exact integers: 1.26 s becomes 13,
    // which is shown as 1.3.
    return qRound(seconds * 10.0);
}

} // namespace

CfgOrigins::CfgOrigins(const CfgRecord *records)
    : m_records(records)
{
    startFromDefaults();
}

QByteArray CfgOrigins::bytesOf(int n) const
{
    return QByteArray(reinterpret_cast<const char *>(&m_records[n]), CfgRecord::kSize);
}

bool CfgOrigins::holds(const QByteArray &kept, int n) const
{
    // The size check makes an empty snapshot, one never taken, count as not holding the record.
    return kept.size() == CfgRecord::kSize && std::memcmp(kept.constData(), &m_records[n], CfgRecord::kSize) == 0;
}


void CfgOrigins::startFromDefaults()
{
    for (int n = 0; n < CfgSet::kRecords; ++n) {
        m_entries[n] = Entry();
        // The baseline is whatever the records hold now, so they must already be at their defaults
        // to read as unedited.
        m_entries[n].baseline = bytesOf(n);
    }
    m_timers[DeviceOnTime] = TimerState();
    m_timers[StreamOnTime] = TimerState();
}

CfgOrigins::Origin CfgOrigins::origin(int n) const
{
    return valid(n) ? m_entries[n].origin : Origin();
}

bool CfgOrigins::edited(int n) const
{
    if (!valid(n))
        return false;
    return std::memcmp(m_entries[n].baseline.constData(), &m_records[n], CfgRecord::kSize) != 0;
}

bool CfgOrigins::holdsDefaults(int n) const
{
    // Unedited defaults are kept out of notOnOrvel, inOrvelState and, unless not taken up, toSend.
    return valid(n) && origin(n).source == Source::Defaults && !edited(n);
}

QList<int> CfgOrigins::defaultConfigurations() const
{
    QList<int> list;
    for (int n = 0; n < CfgSet::kRecords; ++n)
        if (holdsDefaults(n))
            list << n;
    return list;
}

void CfgOrigins::readFromOrvel(int n)
{
    if (!valid(n))
        return;
    m_entries[n].origin = {Source::ReadFromOrvel, QString()};
    m_entries[n].baseline = bytesOf(n);
    // A read makes the current bytes both the baseline and the Orvel's content; the file snapshot
    // is left as it was.
    m_entries[n].onOrvel = m_entries[n].baseline;
}

void CfgOrigins::orvelGiven(int n, const QByteArray &record)
{
    // Only the Orvel's content is noted; origin and baseline stay, so the record can now show as
    // differing from the Orvel.
    if (valid(n) && record.size() == CfgRecord::kSize)
        m_entries[n].onOrvel = record;
}

void CfgOrigins::copiedFromUnit(int n, const QString &serial)
{
    if (!valid(n))
        return;
    m_entries[n].origin = {Source::CopiedFromUnit, serial};
    m_entries[n].baseline = bytesOf(n);
}

void CfgOrigins::loadedFromFile(int n, const QString &path)
{
    if (!valid(n))
        return;
    m_entries[n].origin = {Source::LoadedFromFile, path};
    m_entries[n].baseline = bytesOf(n);
    m_entries[n].inFile = m_entries[n].baseline;
    m_entries[n].file = path;
}

void CfgOrigins::writtenToOrvel(int n)
{
    if (!valid(n))
        return;
    // An unchanged configuration read from the Orvel or loaded from a file keeps saying
    // so; anything else is now what the Orvel holds.
    const Source s = m_entries[n].origin.source;
    // edited must be asked before the baseline is retaken below, which would make it false.
    // Unedited defaults also become SentToOrvel and so leave holdsDefaults.
    if (s == Source::Defaults || edited(n))
        m_entries[n].origin = {Source::SentToOrvel, QString()};
    m_entries[n].baseline = bytesOf(n);
    m_entries[n].onOrvel = m_entries[n].baseline;
}

void CfgOrigins::savedToFile(int n, const QString &path)
{
    if (!valid(n))
        return;
    // Unchanged defaults stay defaults: a file copy of them does not make them data the
    // Orvel should be given without a question.
    if (edited(n))
        m_entries[n].origin = {Source::SavedToFile, path};
    // Retaken only after the edited test above, which this assignment would otherwise always turn
    // false.
    m_entries[n].baseline = bytesOf(n);
    m_entries[n].inFile = m_entries[n].baseline;
    m_entries[n].file = path;
}

void CfgOrigins::setTimerShown(Timer t, double seconds)
{
    m_timers[t].shownTenths = tenths(seconds);
    m_timers[t].shownKnown = true;
}

void CfgOrigins::forgetTimer(Timer t)
{
    m_timers[t].shownTenths = 0;
    m_timers[t].shownKnown = false;
}

bool CfgOrigins::timerKnown(Timer t) const
{
    return m_timers[t].shownKnown;
}

double CfgOrigins::timerShown(Timer t) const
{
    return m_timers[t].shownTenths / 10.0;
}

void CfgOrigins::timerStored(Timer t, double seconds)
{
    // Shown and stored both take the value, so timerEdited becomes false.
    m_timers[t].shownTenths = m_timers[t].storedTenths = tenths(seconds);
    m_timers[t].shownKnown = true;
}

bool CfgOrigins::timerEdited(Timer t) const
{
    // storedTenths starts at 0, so a timer shown at 0.0 and never stored reads as unedited.
    return m_timers[t].shownTenths != m_timers[t].storedTenths;
}

bool CfgOrigins::anyEdited() const
{
    for (int n = 0; n < CfgSet::kRecords; ++n)
        if (edited(n))
            return true;
    return timerEdited(DeviceOnTime) || timerEdited(StreamOnTime);
}

bool CfgOrigins::onOrvel(int n) const
{
    return valid(n) && holds(m_entries[n].onOrvel, n);
}

bool CfgOrigins::inFile(int n) const
{
    return valid(n) && holds(m_entries[n].inFile, n);
}

QString CfgOrigins::fileOf(int n) const
{
    return valid(n) ? m_entries[n].file : QString();
}

QList<int> CfgOrigins::notOnOrvel() const
{
    QList<int> list;
    for (int n = 0; n < CfgSet::kRecords; ++n)
        if (!onOrvel(n) && !holdsDefaults(n))
            list << n;
    return list;
}

bool CfgOrigins::timerOnOrvel(Timer t) const
{
    // A timer nobody has shown counts as on the Orvel; a shown timer whose Orvel value was never
    // seen does not.
    return timerOrvelState(t) == OnOrvel::Same || !m_timers[t].shownKnown;
}

bool CfgOrigins::timerInFile(Timer t) const
{
    return m_timers[t].fileKnown && m_timers[t].fileTenths == m_timers[t].shownTenths;
}

void CfgOrigins::timerMetOrvel(Timer t, double seconds)
{
    m_timers[t].orvelTenths = tenths(seconds);
    m_timers[t].orvelKnown = true;
}

void CfgOrigins::timerMetFile(Timer t, double seconds)
{
    m_timers[t].fileTenths = tenths(seconds);
    m_timers[t].fileKnown = true;
}

bool CfgOrigins::anyNotOnOrvel() const
{
    return !notOnOrvel().isEmpty() || !inOrvelState(OnOrvel::NotTakenUp).isEmpty() || !timerOnOrvel(DeviceOnTime)
           || !timerOnOrvel(StreamOnTime);
}

CfgOrigins::OnOrvel CfgOrigins::orvelState(int n) const
{
    if (!valid(n) || m_entries[n].onOrvel.isEmpty())
        return OnOrvel::NotKnown;
    if (!holds(m_entries[n].onOrvel, n))
        return OnOrvel::Differs;
    // The not-taken-up flag only matters when the bytes match; once they differ, the state is
    // Differs whatever the flag says.
    return m_entries[n].notTakenUp ? OnOrvel::NotTakenUp : OnOrvel::Same;
}

CfgOrigins::OnOrvel CfgOrigins::timerOrvelState(Timer t) const
{
    const TimerState &s = m_timers[t];
    if (!s.orvelKnown)
        return OnOrvel::NotKnown;
    // When the Orvel value is known but no value is shown, the state is Same.
    return s.shownKnown && s.orvelTenths != s.shownTenths ? OnOrvel::Differs : OnOrvel::Same;
}

QList<int> CfgOrigins::inOrvelState(OnOrvel state) const
{
    QList<int> list;
    for (int n = 0; n < CfgSet::kRecords; ++n)
        if (orvelState(n) == state && !holdsDefaults(n))
            list << n;
    return list;
}

void CfgOrigins::writeTakenUp(const QList<int> &written, bool takenUp)
{
    // Success clears the flag on all sixteen entries, not only the written ones; a failure marks
    // just the written ones.
    if (takenUp) {
        for (Entry &e : m_entries)
            e.notTakenUp = false;
        return;
    }
    for (int n : written)
        if (valid(n))
            m_entries[n].notTakenUp = true;
}

QList<int> CfgOrigins::toSend() const
{
    QList<int> list;
    for (int n = 0; n < CfgSet::kRecords; ++n)
        if ((!onOrvel(n) && !holdsDefaults(n)) || orvelState(n) == OnOrvel::NotTakenUp)
            list << n;
    return list;
}

CfgOrigins::Snapshot CfgOrigins::snapshot() const
{
    Snapshot s;
    for (const Entry &e : m_entries) {
        s.origins.append(e.origin);
        s.baselines.append(e.baseline);
    }
    return s;
}

void CfgOrigins::restore(const Snapshot &snapshot)
{
    // A snapshot of the wrong length is ignored entirely. Only origins and baselines are restored;
    // the Orvel and file snapshots, file paths, taken-up flags and timers keep their present
    // values.
    if (snapshot.origins.size() != CfgSet::kRecords || snapshot.baselines.size() != CfgSet::kRecords)
        return;
    for (int n = 0; n < CfgSet::kRecords; ++n) {
        m_entries[n].origin = snapshot.origins[n];
        m_entries[n].baseline = snapshot.baselines[n];
    }
}

QString CfgOrigins::numberRanges(const QList<int> &indices)
{
    QStringList parts;
    int i = 0;
    while (i < indices.size()) {
        int j = i;
        // Consecutive indices collapse into a range counted from 1, so {0,1,2,4,6,7} gives "1-3,
        // 5, 7-8". Indices are read in the given order, so unsorted input is not merged.
        while (j + 1 < indices.size() && indices[j + 1] == indices[j] + 1)
            ++j;
        const QString first = QString::number(indices[i] + 1);
        parts << (j == i ? first : first + QLatin1Char('-') + QString::number(indices[j] + 1));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}
