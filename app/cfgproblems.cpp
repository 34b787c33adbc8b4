#include "app/cfgproblems.h"

#include <QMessageBox>
#include <QTextBrowser>

#include "app/zerno_bootloader.h"

namespace CfgProblems {

namespace {

// The question lists this many at most; the log holds them all.
constexpr int kListedInQuestion = 12;

QString tenths(quint32 value)
{
    return QStringLiteral("%1.%2").arg(value / 10).arg(value % 10);
}

} // namespace

QString text(const CfgCheck::Problem &p)
{
    using K = CfgCheck::Problem;
    const int c = p.configuration + 1;
    const int s = p.stream + 1;
    switch (p.kind) {
    case K::Mode:
        return Zerno_bootloader::tr("Configuration %1, stream %2: mode %3 is not a known mode").arg(c).arg(s).arg(p.value);
    case K::Multiplier:
        return Zerno_bootloader::tr("Configuration %1, stream %2: multiplier %3 is above 99.9")
            .arg(c)
            .arg(s)
            .arg(tenths(p.value));
    case K::LeftEdge:
        return Zerno_bootloader::tr("Configuration %1, stream %2: band edge at bin %3 is below bin 1").arg(c).arg(s).arg(p.value);
    case K::RightEdge:
        return Zerno_bootloader::tr("Configuration %1, stream %2: band edge at bin %3 is above bin 511")
            .arg(c)
            .arg(s)
            .arg(p.value);
    case K::EdgesCrossed:
        return Zerno_bootloader::tr("Configuration %1, stream %2: left band edge at bin %3 lies above the right one at bin %4")
            .arg(c)
            .arg(s)
            .arg(p.value)
            .arg(p.other);
    case K::Threshold:
        return Zerno_bootloader::tr("Configuration %1, stream %2: threshold %3 is above 128").arg(c).arg(s).arg(p.value);
    case K::Integration:
        return Zerno_bootloader::tr("Configuration %1, stream %2: integration %3 is above 1024").arg(c).arg(s).arg(p.value);
    case K::Characteristic:
        return Zerno_bootloader::tr("Configuration %1, stream %2: characteristic %3 is not a known curve")
            .arg(c)
            .arg(s)
            .arg(p.value);
    case K::PatchSource:
        break;
    }
    const QString channels = p.firstChannel == p.lastChannel
                                 ? QString::number(p.firstChannel + 1)
                                 : QStringLiteral("%1-%2").arg(p.firstChannel + 1).arg(p.lastChannel + 1);
    return Zerno_bootloader::tr("Configuration %1, DMX %2: source %3 is neither a stream nor a DMX input")
        .arg(c)
        .arg(channels)
        .arg(p.value);
}

void log(QTextBrowser *txt, const QList<CfgCheck::Problem> &problems)
{
    for (const CfgCheck::Problem &p : problems)
        txt->append(text(p));
}

bool confirmWrite(QWidget *window, const QList<CfgCheck::Problem> &problems)
{
    QStringList lines;
    for (int i = 0; i < problems.size() && i < kListedInQuestion; ++i)
        lines << text(problems.at(i));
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
