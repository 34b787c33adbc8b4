#pragma once

// orvelctl, the command-line companion: commands, their options and what they share.

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

class OrvelSession;
class USBTALIX;
namespace CfgFiles {
struct Result;
}

namespace Cli {

// An option that takes a value, from the command tables' plain strings.
inline QCommandLineOption valueOption(const char *name, const char *description, const char *valueName)
{
    return QCommandLineOption(QLatin1String(name), QLatin1String(description), QLatin1String(valueName));
}

class Console;

// Exit codes, as listed in --help, the README and the manual page. Each has one meaning.
enum Exit {
    Success = 0,
    Differences = 1,      // a comparison found differences (config diff, config verify)
    DeviceError = 2,      // no device, or the device failed
    ReadBackDiffers = 3,
    BadFile = 4,          // a bad or refused file or input (also an output that cannot be written)
    UsageError = 64,      // the command line is wrong (sysexits' EX_USAGE)
    Interrupted = 130     // SIGINT or SIGTERM (128 + SIGINT, as shells report it)
};

// The error.kind word of the JSON document for an exit code.
QString errorKind(int code);

struct Invocation
{
    QCommandLineParser &parser;
    QStringList args;   // positional arguments after the command words
    QTextStream &out;   // the command's result text (stdout, unless --json)
    QTextStream &err;   // stderr
    Console &console;   // progress, log lines, the --log file
    QJsonObject result; // the command's fields of the JSON document
    QString state;      // what the device was left in, where known (JSON "state")
    QString errorMessage; // the error line's text (JSON error.message)
    bool documentWritten = false; // a streaming command wrote its own JSON document
    // The result is only the outcome (nothing the user asked to see): --quiet drops its
    // text on success. From the command; a command may clear it (timers that only read).
    bool outcomeOnly = false;

    // One line on stderr: "orvelctl: <subject>: <reason>"; the JSON document's error.
    // Returns code.
    int fail(int code, const QString &subject, const QString &reason);
    // The interrupt line: "orvelctl: interrupted <what>"; state becomes the device state.
    int interrupted(const QString &what, const QString &deviceState);
    QString value(const QString &option) const { return parser.value(option); }
    bool isSet(const QString &option) const { return parser.isSet(option); }
    bool json() const;
    void set(const QString &key, const QJsonValue &value) { result.insert(key, value); }
};

struct Command
{
    QStringList words;                 // e.g. {"config", "get"}
    QString synopsis;                  // what follows the words in the usage line
    QString summary;                   // one line for the command list
    QString details;                   // what the command does, for its --help
    QList<QCommandLineOption> options;
    bool device = false;               // talks to an Orvel: takes --serial and --wait
    bool severalUnits = false;         // takes --serial more than once (several units at once)
    // Writes its result to stdout as it goes (frame by frame, never held whole); with
    // --json it writes its own document and sets documentWritten once it began one.
    bool streamsOutput = false;
    // Its result is only whether it worked (set, firmware, provision, the builders): with
    // --quiet nothing is printed on success. Data commands print their data.
    bool outcomeOnly = false;
    int minArgs = 0;
    int maxArgs = 0;
    std::function<int(Invocation &)> run;
};

// Runs one command line (arguments[0] is the program) and returns its exit code.
int runCommandLine(const QStringList &arguments);
int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err);

QList<Command> deviceCommands();
QList<Command> fileCommands();
QList<Command> previewCommands();
QList<Command> productionCommands();

// An attached Orvel as orvelctl lists it.
struct Unit
{
    QByteArray serial;      // as the unit reports it (a bootloader's with "b")
    QString mode;           // "application", "bootloader" or "unknown"
    int bus = -1;           // -1 where unknown
    int address = -1;
    bool openable = true;
    bool answering = true;  // false: attached and opened, but it answered nothing
    bool busy = false;      // another program (another orvelctl, the window) has it open
    QString reason;         // why it cannot be opened
};
QList<Unit> attachedUnits();
QString modeName(const QByteArray &serial);

// The device for a device command: waited for (--wait), chosen (--serial, or the only
// one attached) and opened, with the give-up limit of --timeout; the command runs for
// the object's lifetime. Null (after the error line) when that fails or --timeout is not
// a time; *code then holds the exit code. Sets the JSON document's "serial".
std::unique_ptr<USBTALIX> openDevice(Invocation &in, int *code);
// The same device link as a session of its own, for the commands that run jobs.
std::unique_ptr<OrvelSession> openSession(Invocation &in, int *code);
// A session on a unit chosen already (by chooseUnit, or from a list of several): no
// search and no wait. Null (after the error line, *code set) when it cannot be opened.
std::unique_ptr<OrvelSession> openSession(Invocation &in, const Unit &unit, int *code);
// The application serial of a unit (without a bootloader's "b").
QByteArray applicationSerial(const QByteArray &serial);
// The error line of a unit that was found but cannot be worked on (answers nothing, or
// cannot be opened); waitSeconds > 0 adds the time waited. Returns DeviceError.
int unitRefused(Invocation &in, const Unit &unit, double waitSeconds);
// --wait in seconds (0 when not given); false (after the usage error line) when it is
// not a time.
bool waitOption(Invocation &in, double *seconds);
// The unit --serial names (or the only one attached), after the wait. False (after the
// error line, *code set) when none or several are attached or it cannot be opened.
bool chooseUnit(Invocation &in, int *code, Unit *unit);
// --timeout SECONDS applied to a device object, which starts its command. False (after
// the usage error line) when the value is not a number of seconds above 0.
bool startDeviceCommand(Invocation &in, USBTALIX &device);
// Whether --timeout, when given, is a time (else the usage error line).
bool timeoutValid(Invocation &in);
// The error line of a device command that failed: "the Orvel stopped answering" when
// it gave up on the device, reason otherwise. Returns DeviceError, or code when given
// and the device did not stop answering.
int deviceFailure(Invocation &in, const USBTALIX &device, const QString &reason, int code = DeviceError);

// Numbers the user types: decimal, or hexadecimal with 0x. False when not a number.
bool parseNumber(const QString &text, qint64 *value);
// A required or optional option as an integer within [low, high]; on a bad value writes
// the usage error and returns false. An option not given leaves *value as it is.
bool intOption(Invocation &in, const QString &name, qint64 low, qint64 high, qint64 *value);
// An address option: decimal or 0x hexadecimal, unsigned 32 bits.
bool addressOption(Invocation &in, const QString &name, quint32 *value);

// Seconds as orvelctl prints them: "1.5 s".
QString secondsText(double seconds);

// Output files. "-" is standard output where a command allows it.
bool isStdout(const QString &path);
// Refuses an output that exists and is not a regular file (a device node, a FIFO, a
// folder), whose folder is missing, that names one of inputs, or "-" where standard
// output is not allowed or carries --json: the error line and its exit code (usage or
// file). Success when the output may be written. Runs before anything is read.
// An output that exists is opened for appending and closed again, and a new one's folder
// gets a probe file made and removed: an output that cannot be written is refused here,
// before the first request to a unit. The command's arguments count as inputs too.
int checkOutput(Invocation &in, const QString &path, const QStringList &inputs, bool dashAllowed);
// The same rule as a result, for outputs checked before a command runs (--log): code
// Success, or the exit code with the reason.
struct PathCheck
{
    int code = 0;
    QString reason;
};
PathCheck outputProblem(const QString &path, const QStringList &inputs);
// An input file that would block a read or never end (a FIFO, a terminal, a device node,
// a socket) or a folder: refused with its name (BadFile). A file that does not exist
// passes: opening it tells why.
PathCheck inputProblem(const QString &path);
bool inputAccepted(Invocation &in, const QString &path);
// Writes bytes to path whole or not at all ("-": standard output); on failure writes
// the error line and returns false.
bool saveFile(Invocation &in, const QString &path, const QByteArray &bytes);
// The end of a file write made by a core function: true when it went through, else the
// error line ("cannot be written: REASON") and false.
bool written(Invocation &in, const QString &path, const CfgFiles::Result &write);
// "saved to FILE" lines: on stdout, or on stderr when the data itself went to stdout.
void reportSaved(Invocation &in, const QString &path, const QString &line);

// The SHA-256 of a file's bytes in lowercase hexadecimal; empty when it cannot be read.
QString fileSha256(const QString &path);

// Whether SIGINT or SIGTERM arrived since the command began.
bool interruptRequested();

} // namespace Cli
