#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

#include <mutex>

namespace Cli {

// Where orvelctl's lines go. Results go to stdout (the command writes them; they reach
// the log here); everything else goes to stderr: error lines always, log lines and
// progress unless --quiet, the core's debug lines and dumps with --verbose. With
// --log FILE every line is also appended to FILE with a timestamp. Safe to use from the
// upgrader's thread.
class Console
{
public:
    Console(QTextStream &err);
    // One unit's console in a command that works on several units at once (provision
    // --all): every line goes through parent, whole, beginning with "UNIT: "; progress
    // comes as a line at every tenth (never redrawn in place), or with --progress json as
    // a JSON line that names the unit: {"serial": ..., "phase": ..., "percent": ...}.
    // The options (quiet, verbose, jsonProgress) are the parent's.
    Console(Console &parent, const QString &unit);
    ~Console();
    Console(const Console &) = delete;
    Console &operator=(const Console &) = delete;

    bool quiet = false;
    bool verbose = false;
    // --progress json: each change of a step's percentage is one JSON line on stderr,
    // {"phase": "writing", "percent": 40}, also with --quiet (it was asked for).
    bool jsonProgress = false;

    // Opens FILE for appending; false with the reason when it cannot be.
    bool openLog(const QString &path, QString *reason);
    bool logging() const { return log.isOpen(); }

    void error(const QString &text);    // stderr always
    void info(const QString &text);     // stderr unless quiet
    void debug(const QString &text);    // stderr with verbose only
    void logOnly(const QString &text);  // the log file alone (the result lines)

    // Progress of a long step: one line redrawn in place on a terminal, a
    // "<phase> <percent>%" line at every tenth otherwise. Nothing with --quiet.
    void progress(const QString &phase, int percent);
    // Ends a line being redrawn.
    void finishProgress();

    // Routes Qt's debug and warning output through this console while it lives.
    void captureQtMessages();

private:
    void write(const QString &text, bool toStderr);
    // A unit's progress change (under this console's lock): log, JSON or text line.
    void unitProgress(const QString &unit, const QString &phase, int percent, bool tenth);
    void finishLocked();
    void logLocked(const QString &text);

    QTextStream &err;
    QFile log;
    std::recursive_mutex lock;
    bool terminal = false;
    bool drawing = false;
    QString phase;
    int percent = -1;
    bool capturing = false;
    Console *parent = nullptr;
    QString unit;
};

} // namespace Cli
