#pragma once

// orvelctl, the command-line companion: commands, their options and what they share.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

#include "device/attachedorvel.h"

class USBTALIX;

namespace Cli {

// Exit codes, as listed in --help and the README.
enum Exit {
    Success = 0,
    UsageError = 1,   // also: config diff found differences
    DeviceError = 2,  // no device, or the device failed
    ReadBackDiffers = 3,
    BadFile = 4       // a bad or refused file (input or output)
};

struct Invocation
{
    QCommandLineParser &parser;
    QStringList args;   // positional arguments after the command words
    QTextStream &out;   // stdout
    QTextStream &err;   // stderr

    // One line on stderr: "orvelctl: <subject>: <reason>". Returns code.
    int fail(int code, const QString &subject, const QString &reason) const;
    QString value(const QString &option) const { return parser.value(option); }
    bool isSet(const QString &option) const { return parser.isSet(option); }
};

struct Command
{
    QStringList words;                 // e.g. {"config", "get"}
    QString synopsis;                  // what follows the words in the usage line
    QString summary;                   // one line for the command list
    QString details;                   // what the command does, for its --help
    QList<QCommandLineOption> options;
    bool device = false;               // talks to an Orvel: takes --serial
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

// The device for a device command: opened, and the one with --serial when given, with
// the give-up limit of --timeout; the command runs for the object's lifetime. Null
// (after the error line) when none is attached or --timeout is not a time; *code then
// holds the exit code.
std::unique_ptr<USBTALIX> openDevice(Invocation &in, int *code);
// The reason given when an attached Orvel cannot be opened (permission denied, busy in
// another program), with what to do about it; empty for other problems.
QString unopenableReason(OpenProblem problem);
// --timeout SECONDS applied to a device object, which starts its command. False (after
// the usage error line) when the value is not a number of seconds above 0.
bool startDeviceCommand(Invocation &in, USBTALIX &device);
// The error line of a device command that failed: "the Orvel stopped answering" when
// it gave up on the device, reason otherwise. Returns DeviceError, or code when given
// and the device did not stop answering.
int deviceFailure(Invocation &in, const USBTALIX &device, const QString &reason, int code = DeviceError);

// Numbers the user types: decimal, or hexadecimal with 0x. False when not a number.
bool parseNumber(const QString &text, qint64 *value);
// A required or optional option as an integer within [low, high]; on a bad value writes
// the usage error and returns false. An option not given leaves *value as it is.
bool intOption(Invocation &in, const QString &name, qint64 low, qint64 high, qint64 *value);
// An address option: hexadecimal ("0x" optional), unsigned 32 bits.
bool addressOption(Invocation &in, const QString &name, quint32 *value);

// Seconds as orvelctl prints them: "1.5 s".
QString secondsText(double seconds);

// Writes bytes to path whole or not at all; on failure writes the error line and
// returns false.
bool saveFile(Invocation &in, const QString &path, const QByteArray &bytes);

} // namespace Cli
