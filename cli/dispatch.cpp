// The command line of orvelctl: finding the command, its options, help texts, and the
// frame every command runs in (output discipline, the JSON document, the log file,
// interrupts, the exit code).
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDevice>
#include <QJsonDocument>
#include <QLoggingCategory>

#include "cli/cli.h"
#include "cli/console.h"
#include "cli/interrupt.h"

namespace Cli {

namespace {

// Exit-code table appended to both the main help and every command's help, so the two always show
// the same codes; it has to match errorKind and the codes the commands return.
const char kExitCodes[] =
    "Exit codes:\n"
    "  0    success\n"
    "  1    a comparison found differences (config diff, config verify)\n"
    "  2    no Orvel attached, or a device error\n"
    "  3    a configuration or firmware read back differently\n"
    "  4    a bad or refused file or input\n"
    "  64   usage error\n"
    "  130  interrupted (SIGINT, SIGTERM); the error line tells the state of the Orvel\n";

// Appended only to the main help; commandHelp lists instead the options actually added for that
// command in runCommandLine.
const char kCommonOptions[] =
    "Options of every command:\n"
    "  --json         one JSON document on stdout with the result, also on failure\n"
    "  -q, --quiet    print only errors and data; nothing on success for commands whose\n"
    "                 result is only their outcome (set, timers set, firmware, provision,\n"
    "                 the builders)\n"
    "  --verbose      also the device link's log lines and dumps\n"
    "  --log FILE     append every line to FILE, with a timestamp (a new or regular file,\n"
    "                 never an input of the command)\n"
    "  --progress json\n"
    "                 progress as JSON lines on stderr: {\"phase\": ..., \"percent\": ...}\n"
    "Options of every device command:\n"
    "  --serial S     use the Orvel with this serial number (required when several are\n"
    "                 attached)\n"
    "  --wait SECONDS wait up to SECONDS for the Orvel to appear and become openable\n"
    "  --timeout SECONDS\n"
    "                 give up once the Orvel has not answered for this long (default\n"
    "                 10): \"the Orvel stopped answering\", exit code 2\n";

// The order of concatenation is the order of the command list in the main help, and the order
// findCommand checks when two commands have words of equal length.
QList<Command> allCommands()
{
    return deviceCommands() + productionCommands() + fileCommands() + previewCommands();
}

// For words {"timers","set"} and synopsis "FILE" this gives "orvelctl timers set FILE", and a
// device command gets the three device options after it; an empty synopsis adds no extra space.
QString usageLine(const Command &c)
{
    QString line = QStringLiteral("orvelctl ") + c.words.join(QLatin1Char(' '));
    if (!c.synopsis.isEmpty())
        line += QLatin1Char(' ') + c.synopsis;
    if (c.device)
        line += QStringLiteral(" [--serial S] [--wait SECONDS] [--timeout SECONDS]");
    return line;
}

QString mainHelp()
{
    // The main help is assembled in this order: the fixed introduction, then one usage line and
    // summary per command, then the global options, the common options and the exit codes.
    QString text = QStringLiteral(
        "Usage: orvelctl COMMAND [options]\n"
        "\n"
        "The Orvel configurator on the command line: configurations, timers, firmware,\n"
        "service reads and production files. A device command uses the only Orvel attached,\n"
        "or the one whose serial number --serial names; with several attached and no\n"
        "--serial it refuses.\n"
        "\n"
        "Commands:\n");
    for (const Command &c : allCommands())
        text += QStringLiteral("  %1\n      %2\n").arg(usageLine(c), c.summary);
    text += QStringLiteral(
        "\n"
        "Options:\n"
        "  -h, --help     this text; COMMAND --help describes one command\n"
        "  -v, --version  the program's version\n");
    text += QLatin1String(kCommonOptions);
    text += QLatin1Char('\n') + QLatin1String(kExitCodes);
    text += QStringLiteral(
        "\n"
        "Results go to stdout, progress and errors to stderr. Debug output of the device\n"
        "link is off; --verbose or QT_LOGGING_RULES=\"default.debug=true\" turns it on,\n"
        "\"orvel.usb.debug=true\" shows failed USB library calls.\n");
    return text;
}

// A one-character name gets a single dash and any longer name gets two, so names {"q","quiet"}
// become "-q, --quiet"; the value name follows when the option takes a value.
QString optionHelp(const QCommandLineOption &o)
{
    QStringList names;
    for (const QString &n : o.names())
        names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    QString left = names.join(QStringLiteral(", "));
    if (!o.valueName().isEmpty())
        left += QLatin1Char(' ') + o.valueName();
    return QStringLiteral("  %1\n      %2\n").arg(left, o.description());
}

QString commandHelp(const Command &c, const QList<QCommandLineOption> &options)
{
    // Usage line, summary and details are separated by blank lines; an empty details string still
    // leaves its blank line.
    QString text = QStringLiteral("Usage: %1\n\n%2\n\n%3\n").arg(usageLine(c), c.summary, c.details);
    text += QStringLiteral("\nOptions:\n");
    for (const QCommandLineOption &o : options)
        text += optionHelp(o);
    text += QLatin1Char('\n') + QLatin1String(kExitCodes);
    return text;
}

// The command whose words begin args (the longest such command).
const Command *findCommand(const QList<Command> &commands, const QStringList &args)
{
    const Command *best = nullptr;
    for (const Command &c : commands) {
        // A command matches only if all its words are the leading arguments. For "config diff a
        // b", both {"config"} and {"config","diff"} match and the longer one wins. On equal length
        // the earlier command is kept, because the comparison is strictly greater.
        if (c.words.size() <= args.size() && args.mid(0, c.words.size()) == c.words
            && (!best || c.words.size() > best->words.size()))
            best = &c;
    }
    return best;
}

// A null valueName builds a flag without a value; any other builds an option that takes one value.
QCommandLineOption option(const char *name, const char *description, const char *valueName = nullptr)
{
    return valueName ? QCommandLineOption(QLatin1String(name), QLatin1String(description), QLatin1String(valueName))
                     : QCommandLineOption(QLatin1String(name), QLatin1String(description));
}

// Writes the JSON document (when asked for) and flushes stdout; a write error on stdout
// fails the command.
int finish(int code, bool json, const QString &command, const QJsonObject &fields, const QString &errorMessage,
           const QString &state, double seconds, QTextStream &out, Console &console)
{
    // Fields from the command come first and the fixed keys are inserted over them, so a field
    // named "exitCode", "ok" or "seconds" is replaced. The key "command" is replaced only when a
    // name is given.
    if (json) {
        QJsonObject doc = fields;
        if (!command.isEmpty())
            doc.insert(QStringLiteral("command"), command);
        doc.insert(QStringLiteral("exitCode"), code);
        doc.insert(QStringLiteral("ok"), code == Success);
        // Rounds to milliseconds: 1.23456 seconds becomes qRound(1234.56) = 1235, divided by
        // 1000.0 gives 1.235.
        doc.insert(QStringLiteral("seconds"), qRound(seconds * 1000.0) / 1000.0);
        if (!errorMessage.isEmpty()) {
            QJsonObject error;
            // The error object appears only when there is a message, so a failing code with an
            // empty message yields ok false without "error".
            error.insert(QStringLiteral("kind"), errorKind(code));
            error.insert(QStringLiteral("message"), errorMessage);
            doc.insert(QStringLiteral("error"), error);
        }
        if (!state.isEmpty())
            doc.insert(QStringLiteral("state"), state);
        const QByteArray text = QJsonDocument(doc).toJson(QJsonDocument::Indented);
        console.logOnly(QString::fromUtf8(text));
        out << QString::fromUtf8(text);
    }
    out.flush();
    // Both the stream status and, for a file device, the flush of its buffer must succeed; the
    // flush runs even when the status already failed.
    bool written = out.status() == QTextStream::Ok;
    if (auto *file = qobject_cast<QFileDevice *>(out.device()))
        written = file->flush() && written;
    if (!written) {
        console.error(QStringLiteral("orvelctl: standard output: cannot be written"));
        // The result (a success, or the differences found) did not arrive.
        if (code == Success || code == Differences)
            code = BadFile;
    }
    // The final exit line goes through logOnly with the code as adjusted above, not the code
    // passed in.
    console.logOnly(QStringLiteral("exit %1").arg(code));
    return code;
}

} // namespace

QString errorKind(int code)
{
    // Success and any code not listed here map to "error"; finish asks for a kind only when there
    // is an error message.
    switch (code) {
    case UsageError: return QStringLiteral("usage");
    case DeviceError: return QStringLiteral("device");
    case ReadBackDiffers: return QStringLiteral("verify");
    case BadFile: return QStringLiteral("file");
    case Interrupted: return QStringLiteral("interrupted");
    case Differences: return QStringLiteral("differences");
    default: break;
    }
    return QStringLiteral("error");
}

int runCommandLine(const QStringList &arguments)
{
    // Both streams are built on the C stdio handles and live only for this call.
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(arguments, out, err);
}

int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QElapsedTimer clock;
    clock.start();
    // The first argument is the program name; the command words and options start at index one.
    const QStringList args = arguments.mid(1);
    Console console(err);
    // Checked on the raw arguments before any parsing, so usage errors found before the options
    // are parsed still produce a JSON document if "--json" appears anywhere.
    const bool jsonWanted = args.contains(QStringLiteral("--json"));
    // A usage error before the command's options are known.
    const auto early = [&](const QString &line) {
        console.error(line);
        return finish(UsageError, jsonWanted, QString(), {}, line, QString(), clock.nsecsElapsed() / 1e9, out, console);
    };
    // Without arguments the main help goes to stderr and the code returns UsageError directly,
    // without finish.
    if (args.isEmpty()) {
        err << mainHelp();
        return UsageError;
    }
    if (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")
        || args.first() == QLatin1String("help")) {
        // Help and version are always written as text even with --json, since finish is called
        // with json false; a failed write to stdout still turns their Success into BadFile.
        out << mainHelp();
        return finish(Success, false, QString(), {}, QString(), QString(), 0, out, console);
    }
    if (args.first() == QLatin1String("--version") || args.first() == QLatin1String("-v")) {
        out << "orvelctl " << QCoreApplication::applicationVersion() << '\n';
        return finish(Success, false, QString(), {}, QString(), QString(), 0, out, console);
    }

    const QList<Command> commands = allCommands();
    const Command *command = findCommand(commands, args);
    if (!command) {
        // Suggests every command sharing the first word: "orvelctl config foo" lists each "config
        // ..." command; an unknown first word gives no suggestion.
        QStringList near;
        for (const Command &c : commands)
            if (c.words.first() == args.first())
                near << QStringLiteral("orvelctl ") + c.words.join(QLatin1Char(' '));
        return early(QStringLiteral("orvelctl: %1: not a command").arg(args.join(QLatin1Char(' ')))
                     + (near.isEmpty() ? QString() : QStringLiteral("; try ") + near.join(QStringLiteral(", "))));
    }

    // The command's own options come first, then the device options if any, then the options
    // common to all commands; commandHelp prints them in this order.
    QList<QCommandLineOption> options = command->options;
    if (command->device)
        options << option("serial", "use the Orvel with this serial number", "S")
                << option("wait", "wait up to SECONDS for the Orvel to appear", "SECONDS")
                << option("timeout", "give up once the Orvel has not answered for this many seconds (default 10)",
                          "SECONDS");
    options << option("json", "one JSON document on stdout with the result, also on failure")
            << QCommandLineOption({QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("print only errors"))
            << option("verbose", "also the device link's log lines and dumps")
            << option("log", "append every line to FILE, with a timestamp", "FILE")
            << option("progress", "progress on stderr as text (default) or as JSON lines (json)", "MODE")
            << QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("this text"));

    QCommandLineParser parser;
    // Options are parsed even after positional arguments, so "FILE --json" is accepted.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOptions(options);
    const QString name = command->words.join(QLatin1Char(' '));
    // The parser treats its first element as the program name, so it is put back in front of the
    // arguments that follow the command words.
    if (!parser.parse(QStringList{arguments.first()} + args.mid(command->words.size())))
        return early(QStringLiteral("orvelctl %1: %2").arg(name, parser.errorText()));
    if (parser.isSet(QStringLiteral("help"))) {
        out << commandHelp(*command, options);
        return finish(Success, false, QString(), {}, QString(), QString(), 0, out, console);
    }

    console.quiet = parser.isSet(QStringLiteral("quiet"));
    console.verbose = parser.isSet(QStringLiteral("verbose"));
    // Both console flags are set before this conflict check, but the early return means nothing
    // runs with both set.
    if (parser.isSet(QStringLiteral("quiet")) && console.verbose)
        return early(QStringLiteral("orvelctl %1: --quiet and --verbose exclude each other").arg(name));
    // Without --progress, jsonProgress keeps whatever value Console starts with.
    if (parser.isSet(QStringLiteral("progress"))) {
        const QString mode = parser.value(QStringLiteral("progress"));
        if (mode != QLatin1String("json") && mode != QLatin1String("text"))
            return early(QStringLiteral("orvelctl: --progress: \"%1\" is not text or json").arg(mode));
        console.jsonProgress = mode == QLatin1String("json");
    }
    if (parser.isSet(QStringLiteral("log"))) {
        // The log is an output like any other: never an input of the command (its
        // arguments and every file an option names), a FIFO, a device node or a folder.
        const QString logPath = parser.value(QStringLiteral("log"));
        // Every other value the command line carries counts as an input: the positional arguments
        // and the values of all options except --log, so a log path equal to one of them is
        // refused by outputProblem.
        QStringList inputs = parser.positionalArguments();
        for (const QString &name : parser.optionNames())
            if (name != QLatin1String("log"))
                inputs << parser.values(name);
        const PathCheck check = outputProblem(logPath, inputs);
        QString reason = check.reason;
        // The log is opened only if the path check passed; an open failure adds its own prefix to
        // the reason, and a passing check with a successful open clears the reason so that nothing
        // is reported.
        if (check.code == Success && !console.openLog(logPath, &reason))
            reason = QStringLiteral("cannot be opened: ") + reason;
        else if (check.code == Success)
            reason.clear();
        if (!reason.isEmpty()) {
            const QString line = QStringLiteral("orvelctl: %1: the log file %2").arg(logPath.isEmpty() ? QStringLiteral("--log") : logPath, reason);
            console.error(line);
            // A usage problem from the path check keeps UsageError, and every other problem,
            // including an open failure, becomes BadFile; mid(10) drops the "orvelctl: " prefix
            // from the JSON message.
            return finish(check.code == UsageError ? UsageError : BadFile, jsonWanted, QString(), {}, line.mid(10),
                          QString(), clock.nsecsElapsed() / 1e9, out, console);
        }
    }
    // Logged after the log file is opened so that the invocation line is written into it.
    console.logOnly(QStringLiteral("orvelctl %1 (pid %2)")
                        .arg(args.join(QLatin1Char(' ')))
                        .arg(QCoreApplication::applicationPid()));
    // The filter rules are set before Qt messages are captured, so with --verbose the debug lines
    // are captured too.
    if (console.verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=true"));
    console.captureQtMessages();

    if (command->device && parser.isSet(QStringLiteral("serial")) && parser.value(QStringLiteral("serial")).isEmpty())
        return early(QStringLiteral("orvelctl: --serial: an empty serial number names no Orvel"));
    // A command on one unit would take one of several serials silently.
    if (command->device && !command->severalUnits && parser.values(QStringLiteral("serial")).size() > 1)
        return early(QStringLiteral("orvelctl: --serial: given %1 times; %2 works on one Orvel (only provision takes several)")
                         .arg(parser.values(QStringLiteral("serial")).size())
                         .arg(name));

    // The minArgs and maxArgs bounds are inclusive; fewer than minArgs reports missing arguments,
    // more than maxArgs too many.
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < command->minArgs || positional.size() > command->maxArgs)
        return early(QStringLiteral("orvelctl %1: %2; usage: %3")
                         .arg(name,
                              positional.size() < command->minArgs ? QStringLiteral("missing arguments")
                                                                   : QStringLiteral("too many arguments"),
                              usageLine(*command)));

    // The command writes its result text here; with --json the document replaces it.
    QString text;
    QTextStream textStream(&text);
    QString discarded;
    QTextStream discard(&discarded);
    const bool json = parser.isSet(QStringLiteral("json"));
    // Commands that stream write straight to stdout. With --json the others write into a buffer
    // that is never used, because the document carries the result. Without it they fill text,
    // which is then logged, printed, or dropped under --quiet.
    QTextStream &resultStream = command->streamsOutput ? out : (json ? discard : textStream);
    Invocation invocation{parser, positional, resultStream, err, console, {}, {}, {}};
    invocation.outcomeOnly = command->outcomeOnly;
    int code = Success;
    {
        // What a signal before any device work leaves on stdout with --json.
        QByteArray atOnce;
        // The prebuilt document carries exit code 130 with kInterruptedAtOnce as its message. A
        // streaming command, or a run without --json, passes an empty array.
        if (json && !command->streamsOutput) {
            QJsonObject doc;
            doc.insert(QStringLiteral("command"), name);
            doc.insert(QStringLiteral("exitCode"), int(Interrupted));
            doc.insert(QStringLiteral("ok"), false);
            QJsonObject error;
            error.insert(QStringLiteral("kind"), errorKind(Interrupted));
            error.insert(QStringLiteral("message"), QLatin1String(kInterruptedAtOnce));
            doc.insert(QStringLiteral("error"), error);
            atOnce = QJsonDocument(doc).toJson(QJsonDocument::Indented);
        }
        // The inner block ends the guard's lifetime as soon as run returns, before progress is
        // finished and before anything is written to stdout.
        InterruptGuard interrupts(atOnce);
        code = command->run(invocation);
    }
    console.finishProgress();
    // Flushed so that everything the command wrote to textStream is in text before it is tested,
    // cleared, or printed.
    textStream.flush();
    // A command whose result is only its outcome says nothing on success with --quiet.
    if (code == Success && console.quiet && invocation.outcomeOnly)
        text.clear();
    // The buffered result is logged and printed only without --json; with --json it never went
    // into text at all.
    if (!json && !text.isEmpty()) {
        console.logOnly(text);
        out << text;
    }
    // A command that wrote its own document sets documentWritten; finish then only flushes and
    // checks stdout instead of writing a second document.
    return finish(code, json && !invocation.documentWritten, name, invocation.result, invocation.errorMessage, invocation.state, clock.nsecsElapsed() / 1e9, out,
                  console);
}

} // namespace Cli
