#pragma once

#include <QList>
#include <QString>

#include "config/cfgcheck.h"

class QTextBrowser;
class QWidget;

// The window's words for configuration values outside the editors' ranges.
namespace CfgProblems {

// One line, configurations, streams and channels counted from 1.
QString text(const CfgCheck::Problem &problem);
// One log line each.
void log(QTextBrowser *txt, const QList<CfgCheck::Problem> &problems);
// Asked before Set writes such values: true to write them as they are (Cancel is the
// default).
bool confirmWrite(QWidget *window, const QList<CfgCheck::Problem> &problems);

} // namespace CfgProblems
