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

namespace detail {
template <class W>
auto hasTimerValues(const W &whole, int) -> decltype(bool(whole.hasTimers))
{
    return whole.hasTimers;
}
template <class W>
bool hasTimerValues(const W &, long)
{
    return true;
}
} // namespace detail

// Whether a loaded whole-set file holds the two timer values (files of older tools end
// right after the configurations, when the loader accepts them).
inline bool hasTimerValues(const CfgFiles::WholeSet &whole)
{
    return detail::hasTimerValues(whole, 0);
}

// Loads path as a whole-set file, or else as a single-configuration file. A file both
// loaders refuse gets the error line and BadFile; Success otherwise.
int loadCfgFile(Invocation &in, const QString &path, LoadedCfgFile *file);

} // namespace Cli
