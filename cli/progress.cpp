/*
 * Draws progress for a long command on stderr. On a terminal, show redraws a 40-cell bar in place
 * after a carriage return; otherwise it prints one phase-and-percent line per change. A new phase,
 * line and the destructor all call finish first, which ends a drawn bar with a newline.
 */
#include "cli/progress.h"

#include <cstdio>
#include <unistd.h>

namespace Cli {

namespace {
constexpr int kBarWidth = 40;
}

Progress::Progress(QTextStream &e)
    : err(e)
    , terminal(isatty(fileno(stderr)) != 0)
{
}

Progress::~Progress()
{
    finish();
}

void Progress::show(const QString &newPhase, int newPercent)
{
    newPercent = qBound(0, newPercent, 100);
    if (newPhase == phase && newPercent == percent)
        return;
    if (newPhase != phase)
        finish();
    phase = newPhase;
    percent = newPercent;
    if (terminal) {
        // For example, 50 percent gives 50 * 40 / 100 = 20 '#' cells and 20 '.' cells.
        const int filled = percent * kBarWidth / 100;
        err << '\r' << phase.leftJustified(16, QLatin1Char(' ')) << " [" << QString(filled, QLatin1Char('#'))
            << QString(kBarWidth - filled, QLatin1Char('.')) << "] " << QString::number(percent).rightJustified(3)
            << '%';
        drawing = true;
    } else {
        err << phase << ' ' << percent << "%\n";
    }
    err.flush();
}

void Progress::line(const QString &text)
{
    finish();
    err << text << '\n';
    err.flush();
}

void Progress::finish()
{
    if (drawing) {
        err << '\n';
        err.flush();
    }
    drawing = false;
}

} // namespace Cli
