/*
 * Sends the tool's messages and progress to standard error and an optional log file. A root
 * Console writes under one recursive lock; a child made for one unit forwards each message and
 * progress step to its parent with the unit name added, so several units share one stream.
 * Progress appears as a redrawn bar on a terminal, as a line per tenth elsewhere, or as one JSON
 * object per line, and any message first ends an open bar line.
 */
#include "cli/console.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <unistd.h>

namespace Cli {

namespace {
constexpr int kBarWidth = 40;
// Set by captureQtMessages and cleared by that console's destructor; qtMessage drops messages
// while it is null.
Console *current = nullptr;

void qtMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (!current)
        return;
    // Debug and info messages show only with verbose; warnings and worse are always errors.
    if (type == QtDebugMsg || type == QtInfoMsg)
        current->debug(text);
    else
        current->error(text);
}
} // namespace

Console::Console(QTextStream &e)
    : err(e)
    , terminal(isatty(fileno(stderr)) != 0)
{
}

Console::Console(Console &p, const QString &u)
    : quiet(p.quiet)
    , verbose(p.verbose)
    , jsonProgress(p.jsonProgress)
    , err(p.err)
    , parent(&p)
    , unit(u)
{
}

// Releases the Qt handler only if this console installed it.
Console::~Console()
{
    finishProgress();
    if (capturing) {
        qInstallMessageHandler(nullptr);
        current = nullptr;
    }
}

bool Console::openLog(const QString &path, QString *reason)
{
    log.setFileName(path);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return true;
    *reason = log.errorString();
    return false;
}

void Console::captureQtMessages()
{
    current = this;
    capturing = true;
    qInstallMessageHandler(qtMessage);
}

// Caller holds the lock. Every nonempty line gets the same UTC stamp, e.g. "a\n\nb" gives two
// stamped lines.
void Console::logLocked(const QString &text)
{
    if (!log.isOpen())
        return;
    const QString stamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    QByteArray bytes;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            continue;
        bytes += stamp.toUtf8() + ' ' + line.toUtf8() + '\n';
    }
    log.write(bytes);
    log.flush();
}

void Console::write(const QString &text, bool toStderr)
{
    if (parent) {
        // "orvelctl: UNIT: device: ..." for error lines, "UNIT: ..." for the others.
        const QString program = QStringLiteral("orvelctl: ");
        // E.g. unit "A1" turns "orvelctl: device: gone" into "orvelctl: A1: device: gone" and
        // "done" into "A1: done".
        parent->write(text.startsWith(program) ? program + unit + QStringLiteral(": ") + text.mid(program.size())
                                               : unit + QStringLiteral(": ") + text,
                      toStderr);
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(lock);
    logLocked(text);
    // Every message reaches the log; only those for stderr reach the screen, after ending any
    // drawn bar.
    if (!toStderr)
        return;
    finishLocked();
    err << text << '\n';
    err.flush();
}

void Console::error(const QString &text)
{
    write(text, true);
}

void Console::info(const QString &text)
{
    write(text, !quiet);
}

void Console::debug(const QString &text)
{
    if (verbose)
        write(text, true);
}

void Console::logOnly(const QString &text)
{
    write(text, false);
}

void Console::progress(const QString &newPhase, int newPercent)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    // A repeated phase and clamped percent prints nothing.
    newPercent = qBound(0, newPercent, 100);
    if (newPhase == phase && newPercent == percent)
        return;
    const bool samePhase = newPhase == phase;
    // Off a terminal a line comes at every tenth: 0 %, 10 %, ... 100 %.
    const bool tenth = !samePhase || newPercent / 10 != percent / 10;
    // A child only records its state; the parent decides what to print.
    if (parent) {
        phase = newPhase;
        percent = newPercent;
        parent->unitProgress(unit, phase, percent, tenth);
        return;
    }
    if (!samePhase)
        finishLocked();
    phase = newPhase;
    percent = newPercent;
    if (tenth)
        logLocked(QStringLiteral("%1 %2%").arg(phase).arg(percent));
    if (jsonProgress) {
        QJsonObject line;
        line.insert(QStringLiteral("phase"), phase);
        line.insert(QStringLiteral("percent"), percent);
        err << QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)) << '\n';
        err.flush();
        return;
    }
    if (quiet)
        return;
    if (terminal) {
        // E.g. 37 % fills 37 * 40 / 100 = 14 of 40 cells; the leading carriage return redraws the
        // bar in place.
        const int filled = percent * kBarWidth / 100;
        err << '\r' << phase.leftJustified(16, QLatin1Char(' ')) << " [" << QString(filled, QLatin1Char('#'))
            << QString(kBarWidth - filled, QLatin1Char('.')) << "] " << QString::number(percent).rightJustified(3)
            << '%';
        drawing = true;
    } else if (tenth) {
        err << phase << ' ' << percent << "%\n";
    }
    err.flush();
}

void Console::unitProgress(const QString &unitName, const QString &unitPhase, int unitPercent, bool tenth)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (tenth)
        logLocked(QStringLiteral("%1: %2 %3%").arg(unitName, unitPhase).arg(unitPercent));
    if (jsonProgress) {
        QJsonObject line;
        line.insert(QStringLiteral("serial"), unitName);
        line.insert(QStringLiteral("phase"), unitPhase);
        line.insert(QStringLiteral("percent"), unitPercent);
        finishLocked();
        err << QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)) << '\n';
        err.flush();
        return;
    }
    // Plain unit lines appear only at tenths.
    if (quiet || !tenth)
        return;
    finishLocked();
    err << unitName << ": " << unitPhase << ' ' << unitPercent << "%\n";
    err.flush();
}

void Console::finishProgress()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    finishLocked();
    phase.clear();
    // Percent -1 differs from any clamped value, so the next progress call always prints.
    percent = -1;
}

void Console::finishLocked()
{
    if (drawing) {
        err << '\n';
        err.flush();
    }
    drawing = false;
}

} // namespace Cli
