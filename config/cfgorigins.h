#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "config/cfgset.h"

// Where each of the sixteen configurations of one document came from, and what it held
// when it last met the device or a file (its baseline): a configuration is edited while
// its bytes differ from its baseline. The two global timers have a baseline of their own.
// It reads the records it describes (the document's) and never writes them. Belongs to one
// CfgDocument; used on that document's thread only.
class CfgOrigins
{
public:
    enum class Source {
        Defaults,     // the program's defaults, never read, loaded, sent or saved
        ReadFromOrvel,
        LoadedFromFile,
        SentToOrvel,  // written and verified on the Orvel after a change in the window
        SavedToFile,  // saved after a change in the window
        CopiedFromUnit // copied from another Orvel unit's set (file: its serial number)
    };

    struct Origin
    {
        Source source = Source::Defaults;
        QString file; // for LoadedFromFile and SavedToFile; the unit for CopiedFromUnit
    };

    enum Timer { DeviceOnTime, StreamOnTime };

    // Describes the kRecords records at records; starts from the defaults.
    explicit CfgOrigins(const CfgRecord *records);
    CfgOrigins(const CfgOrigins &) = delete;
    CfgOrigins &operator=(const CfgOrigins &) = delete;

    // Every configuration from the program's defaults, with its present bytes as baseline;
    // both timers at 0.0 s.
    void startFromDefaults();

    Origin origin(int n) const;
    // The bytes of configuration n differ from what it last held at a Get, Set, Load or Save.
    bool edited(int n) const;
    // Still the program's defaults: never read, loaded, sent or saved, and not edited.
    bool holdsDefaults(int n) const;
    // The numbers (0..15) of the configurations that hold the program's defaults.
    QList<int> defaultConfigurations() const;

    // What happened to configuration n; each takes its present bytes as the new baseline.
    void readFromOrvel(int n);
    void loadedFromFile(int n, const QString &path);
    void writtenToOrvel(int n);
    void savedToFile(int n, const QString &path);
    // Copied from the set of the unit with this serial number (nothing is known of this
    // unit's Orvel or of a file by it).
    void copiedFromUnit(int n, const QString &serial);
    // The Orvel was given record (another set's configuration n, written and verified
    // from elsewhere): what it holds is now known, and differs where record does. Whether
    // it took the write up is told by writeTakenUp.
    void orvelGiven(int n, const QByteArray &record);

    // The value a timer box shows, and the value it last had at a read from or a write to
    // the Orvel or a file. Values are compared in the tenths the boxes show. A timer is
    // unknown until it is read from the Orvel, loaded from a file or entered: its value
    // is then a placeholder (0.0 s) that is never shown, sent or saved as the timer's.
    void setTimerShown(Timer t, double seconds);
    double timerShown(Timer t) const;
    bool timerKnown(Timer t) const;
    // The timer is unknown again (an undo back to before it was known).
    void forgetTimer(Timer t);
    void timerStored(Timer t, double seconds);
    bool timerEdited(Timer t) const;

    // Any configuration or timer differs from its baseline.
    bool anyEdited() const;

    // Two facts kept apart from the baseline, about the places a configuration can be kept:
    // what the Orvel was last seen to hold (read from it, or written and verified) and what
    // a file was last seen to hold (loaded or saved, with its name). They describe the Orvel
    // and the files, not the records, so an undo step does not change them.
    //
    // Configuration n's bytes are those the Orvel holds as last read or written. False when
    // the Orvel never met this configuration in this process.
    bool onOrvel(int n) const;
    // Its bytes are those of the file it was last loaded from or saved to; fileOf(n) names
    // that file (empty when none). A single-configuration file counts only for the
    // configuration it was loaded into or saved from.
    bool inFile(int n) const;
    QString fileOf(int n) const;
    // The configurations (0..15) the Orvel does not hold as they are now, leaving out those
    // that still hold the program's defaults untouched: nothing of the user's is lost there.
    QList<int> notOnOrvel() const;
    // The same for the timers (compared in tenths, as the boxes show them). An unknown
    // timer holds nothing of the user's and counts as on the Orvel; a known one the Orvel
    // never reported or took does not.
    bool timerOnOrvel(Timer t) const;
    bool timerInFile(Timer t) const;
    // What the Orvel holds for a timer after a read or a verified write, and what a file
    // holds after a load or a save (whole-set files only: single files hold no timers).
    void timerMetOrvel(Timer t, double seconds);
    void timerMetFile(Timer t, double seconds);
    // Something (a configuration or a timer) the Orvel does not hold.
    bool anyNotOnOrvel() const;

    // What is known of the Orvel for a configuration or a timer: it holds it as last read
    // or written; it holds something else; nothing was read from or written to it in this
    // run, so what it holds is not known. A configuration written and verified but not
    // taken up (UpdateConfig failed) is apart: the Orvel stores it but does not use it,
    // until a later Set or Send changed is taken up.
    enum class OnOrvel { Same, Differs, NotKnown, NotTakenUp };
    OnOrvel orvelState(int n) const;
    OnOrvel timerOrvelState(Timer t) const;
    // The configurations (0..15, untouched defaults left out as in notOnOrvel) in one state.
    QList<int> inOrvelState(OnOrvel state) const;
    // A write of these configurations was verified; takenUp: the Orvel took them up. A
    // write that was taken up ends every "not taken up" mark, as the Orvel then uses what
    // its store holds.
    void writeTakenUp(const QList<int> &written, bool takenUp);
    // What a Send changed writes, in order: the configurations notOnOrvel names and those
    // the Orvel stores without having taken them up.
    QList<int> toSend() const;

    // Every configuration's origin and baseline, to be put back as a whole when an undone or
    // redone step returns the records they belong to. The timers are not part of it: a timer
    // box put back by an undo differs from what the Orvel holds, and shows as edited.
    struct Snapshot
    {
        QList<Origin> origins;
        QList<QByteArray> baselines;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot &snapshot);

    // Configuration numbers as users read them, 1-based, runs joined: {0,2,3,4,9} gives
    // "1, 3-5, 10".
    static QString numberRanges(const QList<int> &indices);

private:
    struct Entry
    {
        Origin origin;
        QByteArray baseline;
        QByteArray onOrvel; // empty: the Orvel never met this configuration
        bool notTakenUp = false;
        QByteArray inFile;  // empty: no file holds it
        QString file;
    };

    struct TimerState
    {
        int shownTenths = 0;
        bool shownKnown = false;
        int storedTenths = 0;
        int orvelTenths = 0;
        bool orvelKnown = false;
        int fileTenths = 0;
        bool fileKnown = false;
    };

    QByteArray bytesOf(int n) const;
    bool holds(const QByteArray &kept, int n) const;

    const CfgRecord *m_records;
    Entry m_entries[CfgSet::kRecords];
    TimerState m_timers[2];
};
