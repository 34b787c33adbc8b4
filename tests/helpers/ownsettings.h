#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace TestUi {

// Gives this test process a per-user settings store of its own. CTest runs suites side by
// side, and several of them write or clear the program's store; sharing one file would
// let one suite's clear() reach into another's run. Call before any QSettings is made.
inline void useOwnSettingsStore()
{
    QStandardPaths::setTestModeEnabled(true);
    static QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

} // namespace TestUi
