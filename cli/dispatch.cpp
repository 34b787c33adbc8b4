// The command line of orvelctl: finding the command, its options, help texts.
#include <QCoreApplication>

#include "cli/cli.h"

namespace Cli {

namespace {

const char kExitCodes[] =
    "Exit codes:\n"
    "  0  success\n"
    "  1  usage error, or config diff found differences\n"
    "  2  no Orvel attached, or a device error\n"
    "  3  a configuration or firmware read back differently\n"
    "  4  a bad or refused file\n";

QList<Command> allCommands()
{
    return deviceCommands() + fileCommands() + previewCommands();
}

QString usageLine(const Command &c)
{
    QString line = QStringLiteral("orvelctl ") + c.words.join(QLatin1Char(' '));
    if (!c.synopsis.isEmpty())
        line += QLatin1Char(' ') + c.synopsis;
    if (c.device)
        line += QStringLiteral(" [--serial S] [--timeout SECONDS]");
    return line;
}

QString mainHelp()
{
    QString text = QStringLiteral(
        "Usage: orvelctl COMMAND [options]\n"
        "\n"
        "The Orvel configurator on the command line: configurations, timers, firmware,\n"
        "service reads and production files. Device commands use the first Orvel attached,\n"
        "or the one whose serial number --serial names.\n"
        "\n"
        "Commands:\n");
    for (const Command &c : allCommands())
        text += QStringLiteral("  %1\n      %2\n").arg(usageLine(c), c.summary);
    text += QStringLiteral(
        "\n"
        "Options:\n"
        "  -h, --help     this text; COMMAND --help describes one command\n"
        "  -v, --version  the program's version\n"
        "  --timeout SECONDS\n"
        "                 device commands give up once the Orvel has not answered for this\n"
        "                 long (default 10): \"the Orvel stopped answering\", exit code 2\n"
        "\n");
    text += QLatin1String(kExitCodes);
    text += QStringLiteral(
        "\n"
        "Debug output of the device link is off; QT_LOGGING_RULES=\"default.debug=true\"\n"
        "turns it on, \"orvel.usb.debug=true\" shows failed USB library calls.\n");
    return text;
}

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
        if (c.words.size() <= args.size() && args.mid(0, c.words.size()) == c.words
            && (!best || c.words.size() > best->words.size()))
            best = &c;
    }
    return best;
}

} // namespace

int runCommandLine(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(arguments, out, err);
}

int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QStringList args = arguments.mid(1);
    if (args.isEmpty()) {
        err << mainHelp();
        return UsageError;
    }
    if (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")
        || args.first() == QLatin1String("help")) {
        out << mainHelp();
        return Success;
    }
    if (args.first() == QLatin1String("--version") || args.first() == QLatin1String("-v")) {
        out << "orvelctl " << QCoreApplication::applicationVersion() << '\n';
        return Success;
    }

    const QList<Command> commands = allCommands();
    const Command *command = findCommand(commands, args);
    if (!command) {
        QStringList near;
        for (const Command &c : commands)
            if (c.words.first() == args.first())
                near << QStringLiteral("orvelctl ") + c.words.join(QLatin1Char(' '));
        err << "orvelctl: " << args.join(QLatin1Char(' ')) << ": not a command"
            << (near.isEmpty() ? QString() : QStringLiteral("; try ") + near.join(QStringLiteral(", "))) << "\n";
        return UsageError;
    }

    QList<QCommandLineOption> options = command->options;
    if (command->device)
        options << QCommandLineOption(QStringLiteral("serial"), QStringLiteral("use the Orvel with this serial number"),
                                      QStringLiteral("S"))
                << QCommandLineOption(QStringLiteral("timeout"),
                                      QStringLiteral("give up once the Orvel has not answered for this many seconds "
                                                     "(default 10)"),
                                      QStringLiteral("SECONDS"));
    options << QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("this text"));

    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOptions(options);
    const QString name = command->words.join(QLatin1Char(' '));
    if (!parser.parse(QStringList{arguments.first()} + args.mid(command->words.size()))) {
        err << "orvelctl " << name << ": " << parser.errorText() << "\n";
        return UsageError;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << commandHelp(*command, options);
        return Success;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < command->minArgs || positional.size() > command->maxArgs) {
        err << "orvelctl " << name << ": "
            << (positional.size() < command->minArgs ? "missing arguments" : "too many arguments")
            << "; usage: " << usageLine(*command) << "\n";
        return UsageError;
    }
    Invocation invocation{parser, positional, out, err};
    return command->run(invocation);
}


} // namespace Cli
