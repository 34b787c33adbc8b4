#include "config/cfgorigins.h"

#include <QStringList>
#include <QtGlobal>

#include <cstring>

#include "config/cfgset.h"

namespace CfgOrigins {

namespace {

struct Entry
{
    Origin origin;
    QByteArray baseline;
    QByteArray onOrvel; // empty: the Orvel never met this configuration
    QByteArray inFile;  // empty: no file holds it
    QString file;
};

struct TimerState
{
    int shownTenths = 0;
    int storedTenths = 0;
    int orvelTenths = 0;
    bool orvelKnown = false;
    int fileTenths = 0;
    bool fileKnown = false;
};

Entry entries[CfgSet::kRecords];
TimerState timers[2];
// The first use in a process starts from the defaults, as the set does.
bool started = false;

void ensureStarted()
{
    if (!started)
        startFromDefaults();
}

bool valid(int n)
{
    return n >= 0 && n < CfgSet::kRecords;
}

int tenths(double seconds)
{
    return qRound(seconds * 10.0);
}

void setBaseline(int n)
{
    entries[n].baseline = CfgSet::recordImage(n);
}

bool holds(const QByteArray &kept, int n)
{
    return kept.size() == CfgRecord::kSize && std::memcmp(kept.constData(), CfgSet::recordData(n), CfgRecord::kSize) == 0;
}

} // namespace

void startFromDefaults()
{
    started = true;
    for (int n = 0; n < CfgSet::kRecords; ++n) {
        entries[n] = Entry();
        setBaseline(n);
    }
    timers[DeviceOnTime] = TimerState();
    timers[StreamOnTime] = TimerState();
}

Origin origin(int n)
{
    ensureStarted();
    return valid(n) ? entries[n].origin : Origin();
}

bool edited(int n)
{
    ensureStarted();
    if (!valid(n))
        return false;
    return std::memcmp(entries[n].baseline.constData(), CfgSet::recordData(n), CfgRecord::kSize) != 0;
}

bool holdsDefaults(int n)
{
    return valid(n) && origin(n).source == Source::Defaults && !edited(n);
}

QList<int> defaultConfigurations()
{
    QList<int> list;
    for (int n = 0; n < CfgSet::kRecords; ++n)
        if (holdsDefaults(n))
            list << n;
    return list;
}

void readFromOrvel(int n)
{
    ensureStarted();
    if (!valid(n))
        return;
    entries[n].origin = {Source::ReadFromOrvel, QString()};
    setBaseline(n);
    entries[n].onOrvel = entries[n].baseline;
}

void loadedFromFile(int n, const QString &path)
{
    ensureStarted();
    if (!valid(n))
        return;
    entries[n].origin = {Source::LoadedFromFile, path};
    setBaseline(n);
    entries[n].inFile = entries[n].baseline;
    entries[n].file = path;
}

void writtenToOrvel(int n)
{
    ensureStarted();
    if (!valid(n))
        return;
    // An unchanged configuration read from the Orvel or loaded from a file keeps saying
    // so; anything else is now what the Orvel holds.
    const Source s = entries[n].origin.source;
    if (s == Source::Defaults || edited(n))
        entries[n].origin = {Source::SentToOrvel, QString()};
    setBaseline(n);
    entries[n].onOrvel = entries[n].baseline;
}

void savedToFile(int n, const QString &path)
{
    ensureStarted();
    if (!valid(n))
        return;
    // Unchanged defaults stay defaults: a file copy of them does not make them data the
    // Orvel should be given without a question.
    if (edited(n))
        entries[n].origin = {Source::SavedToFile, path};
    setBaseline(n);
    entries[n].inFile = entries[n].baseline;
    entries[n].file = path;
}

void setTimerShown(Timer t, double seconds)
{
    ensureStarted();
    timers[t].shownTenths = tenths(seconds);
}

double timerShown(Timer t)
{
    ensureStarted();
    return timers[t].shownTenths / 10.0;
}

void timerStored(Timer t, double seconds)
{
    ensureStarted();
    timers[t].shownTenths = timers[t].storedTenths = tenths(seconds);
}

bool timerEdited(Timer t)
{
    ensureStarted();
    return timers[t].shownTenths != timers[t].storedTenths;
}

bool anyEdited()
{
    for (int n = 0; n < CfgSet::kRecords; ++n)
        if (edited(n))
            return true;
    return timerEdited(DeviceOnTime) || timerEdited(StreamOnTime);
}

bool onOrvel(int n)
{
    ensureStarted();
    return valid(n) && holds(entries[n].onOrvel, n);
}

bool inFile(int n)
{
    ensureStarted();
    return valid(n) && holds(entries[n].inFile, n);
}

QString fileOf(int n)
{
    ensureStarted();
    return valid(n) ? entries[n].file : QString();
}

QList<int> notOnOrvel()
{
    QList<int> list;
    for (int n = 0; n < CfgSet::kRecords; ++n)
        if (!onOrvel(n) && !holdsDefaults(n))
            list << n;
    return list;
}

bool timerOnOrvel(Timer t)
{
    ensureStarted();
    const TimerState &s = timers[t];
    return s.orvelKnown ? s.orvelTenths == s.shownTenths : s.shownTenths == 0;
}

bool timerInFile(Timer t)
{
    ensureStarted();
    return timers[t].fileKnown && timers[t].fileTenths == timers[t].shownTenths;
}

void timerMetOrvel(Timer t, double seconds)
{
    ensureStarted();
    timers[t].orvelTenths = tenths(seconds);
    timers[t].orvelKnown = true;
}

void timerMetFile(Timer t, double seconds)
{
    ensureStarted();
    timers[t].fileTenths = tenths(seconds);
    timers[t].fileKnown = true;
}

bool anyNotOnOrvel()
{
    return !notOnOrvel().isEmpty() || !timerOnOrvel(DeviceOnTime) || !timerOnOrvel(StreamOnTime);
}

Snapshot snapshot()
{
    ensureStarted();
    Snapshot s;
    for (const Entry &e : entries) {
        s.origins.append(e.origin);
        s.baselines.append(e.baseline);
    }
    return s;
}

void restore(const Snapshot &snapshot)
{
    ensureStarted();
    if (snapshot.origins.size() != CfgSet::kRecords || snapshot.baselines.size() != CfgSet::kRecords)
        return;
    for (int n = 0; n < CfgSet::kRecords; ++n) {
        entries[n].origin = snapshot.origins[n];
        entries[n].baseline = snapshot.baselines[n];
    }
}

QString numberRanges(const QList<int> &indices)
{
    QStringList parts;
    int i = 0;
    while (i < indices.size()) {
        int j = i;
        while (j + 1 < indices.size() && indices[j + 1] == indices[j] + 1)
            ++j;
        const QString first = QString::number(indices[i] + 1);
        parts << (j == i ? first : first + QLatin1Char('-') + QString::number(indices[j] + 1));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace CfgOrigins
