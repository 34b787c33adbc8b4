#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

#include "config/cfgorigins.h"

class CfgDocument;
class QUndoStack;

// What one side of an edit step puts back: the bytes of records first .. first + n - 1,
// the two global timers when the step changed them, and the configuration to show.
struct RecordsState
{
    int first = 0;
    QByteArray records;
    bool hasTimers = false;
    double deviceOnTime = 0.0;
    double streamOnTime = 0.0;
    // A timer step: putting the timers back sends a changed one, as an entry does.
    bool sendsTimers = false;
    int configuration = 0;
    // Where the configurations came from, for steps that changed it (loads and Get).
    bool hasOrigins = false;
    CfgOrigins::Snapshot origins;
};

// The window's undo history of one document. It keeps a copy of the document's set as the last step
// left it; recording a step compares the set with that copy and, when they differ, pushes
// one undoable step holding the records before and after (only the one record that
// changed, or the whole set, or none for a timer step) under a translated name. Undo and
// redo hand a state to the session's restore function, which sends no records to the
// device.
class EditHistory : public QObject
{
    Q_OBJECT

public:
    using Restore = std::function<void(const RecordsState &)>;
    // The timers' present values: device on time, streams transition time; NaN for one
    // that is not known.
    using Timers = std::function<std::array<double, 2>()>;
    static constexpr int kUndoLimit = 200;

    EditHistory(QObject *parent, const CfgDocument *document, Timers timers, Restore restore);
    ~EditHistory() override;

    QUndoStack *stack() const { return m_stack; }

    // The steps, each named for the user. Each records what changed since the last step;
    // nothing changed, no step.
    void recordEdit();                                  // a cell editor's value
    void recordPaste(int cells);                        // Ctrl+V on a table
    void recordReset(int cells);                        // right click or Delete on the patch table
    void recordField(int stream, int field);            // a drag on the spectrum
    void recordNudge(int stream, int field, int burst); // arrow keys; one step per burst
    void recordLearn(int stream);                       // a learned band taken: "Learn band for stream 3"
    // Loads and Get also change where configurations came from: originsBefore is how it
    // stood before the command; timersBefore (device on, streams transition) when the
    // command set the timers too.
    void recordReplacement(const QString &text, const CfgOrigins::Snapshot &originsBefore,
                           const double *timersBefore = nullptr);
    // A timer entered in its box; timersBefore as they stood before it.
    void recordTimer(int timer, const double *timersBefore);

    // The names of the replacement steps: "Load show.cfg731", "Configuration Get".
    static QString loadText(const QString &path);
    static QString getText();

    // The copy follows the set again (after a restore, or a change that is no step).
    void resync();

    // "Threshold of stream 3 in configuration 2", for stream 0..7, field, configuration 0..15.
    static QString fieldText(int stream, int field, int configuration);

    void restore(const RecordsState &state);

private:
    // Pushes a step from the copy to the current set; false when nothing changed.
    bool record(const QString &text, int mergeKey = -1, const double *timersBefore = nullptr,
                const CfgOrigins::Snapshot *originsBefore = nullptr, bool sendsTimers = false);
    QString describeEdit() const;

    const CfgDocument *m_document;
    QUndoStack *m_stack;
    Timers m_timers;
    Restore m_restore;
    QByteArray m_shadow; // the set as the last step left it
};
