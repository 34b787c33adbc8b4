#pragma once

#include <QByteArray>
#include <QObject>

#include "config/cfgorigins.h"
#include "config/cfgset.h"

// One unit's configurations as the program edits them: the sixteen records, the current
// one, where each came from and what the Orvel and the files were last seen to hold
// (CfgOrigins), and the two global timers. Every change goes through it and is announced:
// a field or a patch entry, a whole record, the current configuration, a timer. Whoever
// owns a unit owns its document; everything else is handed one. Used on one thread.
class CfgDocument : public QObject
{
    Q_OBJECT

public:
    using Timer = CfgOrigins::Timer;
    static constexpr int kRecords = CfgSet::kRecords;

    // Every record at its defaults (the bytes no editor writes zero), configuration 1
    // current, nothing read, loaded or saved, both timers at 0.0 s.
    explicit CfgDocument(QObject *parent = nullptr);
    ~CfgDocument() override;

    // Back to the state a new document starts in; announces every record and both timers.
    // Byte 15 of each stream record is kept, as the defaults keep it.
    void startFromDefaults();

    // Index 0..15 of the configuration the tables show and edit.
    int current() const { return m_current; }
    // Makes index current; false (and nothing changed) when it is not 0..15.
    bool setCurrent(int index);

    // Record n (0..15; anything else is clamped into range) and the current record.
    const CfgRecord &record(int n) const;
    const CfgRecord &currentRecord() const { return m_records[m_current]; }

    // Raw byte image of record n (1152 bytes) and of the whole set (18432 bytes, record 0 first).
    const unsigned char *recordData(int n) const;
    const unsigned char *data() const;
    QByteArray recordImage(int n) const;
    QByteArray image() const;
    // Replace record n or the whole set; false (and nothing changed) on a wrong size or index.
    bool setRecordImage(int n, const QByteArray &bytes);
    bool setImage(const QByteArray &bytes);

    // Field f of stream s in record n: stores the value truncated to the field's width and
    // returns what was stored (0, nothing changed, for a place that does not exist).
    quint32 setField(int n, int s, int f, quint32 value);
    // Patch entry k of record n; false (nothing changed) for a place that does not exist.
    bool setPatch(int n, int k, quint16 value);

    // Where each configuration and timer came from and what the Orvel and files hold.
    CfgOrigins &origins() { return m_origins; }
    const CfgOrigins &origins() const { return m_origins; }

    // A timer as its box shows it (seconds, to a tenth), and a new value for it. A timer
    // nobody read, loaded or entered is unknown; its value is then 0.0, a placeholder.
    double timer(Timer t) const { return m_origins.timerShown(t); }
    bool timerKnown(Timer t) const { return m_origins.timerKnown(t); }
    // True when the value shown changed or the timer was unknown before.
    bool setTimer(Timer t, double seconds);
    // Makes a timer unknown again; true when it was known.
    bool forgetTimer(Timer t);

signals:
    // Record n was replaced or changed as a whole.
    void recordChanged(int n);
    // Field f of stream s in record n, or patch entry k of record n, changed.
    void fieldChanged(int n, int s, int f);
    void patchChanged(int n, int k);
    void currentChanged(int n);
    void timerChanged(int t);

private:
    CfgRecord m_records[kRecords]{};
    int m_current = 0;
    CfgOrigins m_origins{m_records};
};
