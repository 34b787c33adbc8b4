#pragma once

#include <QByteArray>
#include <QString>

#include "config/cfgfiles.h"

namespace Cli {

struct Invocation;

// A configuration file of either kind, loaded through the window's loaders.
struct LoadedCfgFile
{
    bool single = false;
    CfgFiles::WholeSet whole;   // a whole-set file
    QByteArray record;          // a single-configuration file
};

// Loads path as a whole-set file, or else as a single-configuration file. A file both
// loaders refuse gets the error line (naming shown, or else path) and BadFile; Success
// otherwise.
int loadCfgFile(Invocation &in, const QString &path, LoadedCfgFile *file, const QString &shown = QString());

} // namespace Cli
