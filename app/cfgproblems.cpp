/*
 * Turns configuration values outside the editors' ranges into text for the window. Each problem
 * becomes one log line, or the first few are listed in a Yes/Cancel question whose answer decides
 * whether Set writes them anyway.
 */
#include "app/cfgproblems.h"

#include <QMessageBox>
#include <QTextBrowser>

#include "app/zerno_bootloader.h"

namespace CfgProblems {

namespace {

// The question lists this many at most; the log holds them all.
constexpr int kListedInQuestion = 12;

} // namespace

void log(QTextBrowser *txt, const QList<CfgCheck::Problem> &problems)
{
    for (const CfgCheck::Problem &p : problems)
        txt->append(CfgCheck::describe(p));
}

// With 15 problems the question lists the first 12 and adds a line saying 3 more are in the log.
// Cancel is the default button, so pressing Enter refuses the write.
bool confirmWrite(QWidget *window, const QList<CfgCheck::Problem> &problems)
{
    QStringList lines;
    for (int i = 0; i < problems.size() && i < kListedInQuestion; ++i)
        lines << CfgCheck::describe(problems.at(i));
    if (problems.size() > kListedInQuestion)
        lines << Zerno_bootloader::tr("... and %1 more (listed in the log)").arg(problems.size() - kListedInQuestion);
    const auto answer = QMessageBox::question(
        window, Zerno_bootloader::tr("Configuration Set"),
        Zerno_bootloader::tr("These values lie outside what the editors allow:\n%1\n\n"
                             "Write the configurations to the Orvel as they are?")
            .arg(lines.join(QLatin1Char('\n'))),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    return answer == QMessageBox::Yes;
}

} // namespace CfgProblems
