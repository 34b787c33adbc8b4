#pragma once

#include <QList>
#include <QString>

#include "config/cfgcheck.h"

class QTextBrowser;
class QWidget;

// How the window tells of configuration values outside the editors' ranges (each worded
// by CfgCheck::describe).
namespace CfgProblems {

// One log line each.
void log(QTextBrowser *txt, const QList<CfgCheck::Problem> &problems);
// Asked before Set writes such values: true to write them as they are (Cancel is the
// default).
bool confirmWrite(QWidget *window, const QList<CfgCheck::Problem> &problems);

} // namespace CfgProblems
