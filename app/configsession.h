#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

#include "config/cfgorigins.h"

class CfgDocument;
class EditHistory;
class QUndoStack;
struct RecordsState;

// The editing of one configuration document, as a session that outlives the window (a
// language change rebuilds the window, not the session): the document itself (records,
// where each came from and what the Orvel or a file last held, the two global timers:
// config/cfgdocument.h), the undo history and the log's text kept over a rebuild. Every replacement of records (Get, the loads, undo and redo) runs
// the one sequence in replaceRecords(); the window follows the signals to reload its
// tables, its timer boxes, its source label and its log. GUI thread only.
class ConfigSession : public QObject
{
    Q_OBJECT

public:
    using Timer = CfgOrigins::Timer;
    // The range and step the timers are kept in (what their boxes show).
    static constexpr double kTimerMinimum = 0.0;
    static constexpr double kTimerMaximum = 20.0;

    // Edits document, which whoever owns the unit keeps alive longer than the session;
    // without one the session keeps a document of its own.
    explicit ConfigSession(CfgDocument *document = nullptr, QObject *parent = nullptr);
    ~ConfigSession() override;

    CfgDocument *document() const { return m_document; }

    EditHistory *history() const { return m_history; }
    QUndoStack *undoStack() const;

    // Every configuration at the program's defaults and both timers at 0.0 s, with no
    // undo step (the first window of a process).
    void startFromDefaults();

    // How replaced records came to the program.
    enum class Source { Orvel, File, Unit }; // Unit: another unit's set (path: its serial)

    struct Replacement
    {
        int first = 0; // the first record replaced
        Source source = Source::File;
        QString path;     // the file, for Source::File
        QString stepText; // the undo step's name
        // Changes the set; returns how many records from first on now hold what came in.
        std::function<int()> change;
        // A whole-set file's timers: set (and sent where they change) after the records.
        bool hasTimers = false;
        double timers[2] = {0.0, 0.0};
        // Timers read from the Orvel along with the records (NaN: not read): shown as read,
        // nothing sent, no part of the undo step.
        double timersRead[2] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
        // The lines that end the command, given how many records were replaced.
        std::function<QStringList(int replaced)> logLines;
    };
    // The one sequence that replaces records: takes a snapshot of the sources, changes
    // the set, marks the records' new source, emits recordsReplaced (the tables reload),
    // sets the timers that came along, records one undo step, emits sourcesChanged and
    // logs the command's lines. Returns how many records were replaced.
    int replaceRecords(const Replacement &replacement);

    // Undo and redo: puts records, sources and timers back as a step left them. Records
    // are not sent anywhere; a timer step sends its timer as a timer change does.
    void restore(const RecordsState &state);

    // These configurations were written to the Orvel and verified; takenUp: the Orvel
    // took them up (UpdateConfig went through).
    void markWrittenToOrvel(const QList<int> &written, bool takenUp = true);
    // Configuration n was saved to path.
    void markSaved(int n, const QString &path);
    // The whole set and both timers were saved to path.
    void markAllSaved(const QString &path);

    // The timers, as their boxes show them: rounded to a tenth, held to the range. An
    // unknown timer (never read, loaded or entered) is never sent.
    double timer(Timer t) const;
    bool timerKnown(Timer t) const;
    static double shownValue(double seconds);
    // Sends a timer to the Orvel; true when it took it. The window installs it, as it owns
    // the device; without one a change is kept and reported as refused.
    using TimerSender = std::function<bool(Timer t, double seconds)>;
    void setTimerSender(TimerSender sender);
    // A timer entered by the user (or sent again): one undo step when its value changes,
    // and the value is sent.
    void setTimer(Timer t, double seconds);
    // A timer read from the Orvel. A value that differs from the one shown is written back
    // as shown (rounded and held to the range), as an entry would be, unless writeBack is
    // false (a read that is part of another command); no undo step.
    void timerRead(Timer t, double seconds, bool writeBack = true);
    // What the last change of a timer did on the device.
    enum class TimerSend { None, Sent, Refused };
    TimerSend lastSend(Timer t) const { return m_sends[t]; }

    // A line for the log.
    void log(const QString &line);
    // The log's text kept while the window is rebuilt (rich text, as the log shows it).
    void keepLog(const QString &html) { m_keptLog = html; }
    QString keptLog() const { return m_keptLog; }

    // Where configuration n came from or the file that holds it ("program defaults",
    // "read from the Orvel", "loaded from FILE", "saved to FILE", with ", edited"), and
    // whether the Orvel holds it as it is ("· not on the Orvel").
    QString sourceText(int n) const;
    // Something the Orvel does not hold as shown: a configuration (other than untouched
    // defaults) or a timer.
    bool hasChanges() const;

signals:
    // Records first .. first + count - 1 changed; the configuration to show is the set's
    // current one.
    void recordsReplaced(int first, int count);
    // A configuration's or a timer's source or edited state may have changed.
    void sourcesChanged();
    // The timers' values changed.
    void timersChanged();
    void logged(const QString &line);
    // An undo or redo is about to put records back (a drag in progress ends first).
    void aboutToRestore();

private:
    // Stores a timer's new value; sends it when asked to. True when the value changed.
    bool putTimer(Timer t, double seconds, bool send);
    // A timer for the undo history: its value, or NaN while it is not known.
    double timerOrNan(Timer t) const;
    void send(Timer t);

    CfgOrigins &origins() const;

    CfgDocument *m_document;
    EditHistory *m_history = nullptr;
    TimerSend m_sends[2] = {TimerSend::None, TimerSend::None};
    TimerSender m_sender;
    QString m_keptLog;
};
