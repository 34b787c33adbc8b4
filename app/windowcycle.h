#pragma once

#include <QStringList>

class QApplication;
class QTranslator;

namespace WindowCycle {

// Exit codes with which a language slot ends the event loop to have the window rebuilt;
// RestartUnit rebuilds it for another Orvel unit (the one the rig then has chosen).
enum RestartCode { RestartPolish = -11, RestartEnglish = -12, RestartDeutsch = -13, RestartUnit = -20 };

bool isRestartCode(int code);

// Loads the catalogue "orvel_<code>" from the working directory (with the translator's
// usual fallbacks); when none is there, from the installed translations folder, then
// from the program's own folder. Returns whether a catalogue was loaded.
bool loadCatalogue(QTranslator &translator, const QString &languageCode);

// Loads Qt's own catalogue "qtbase_<code>" from Qt's translations folder, for the
// standard buttons and dialogs. Returns whether it was loaded.
bool loadQtCatalogue(QTranslator &translator, const QString &languageCode);

// Runs window cycles until an event loop ends with anything but a restart code, and
// returns that code. Each Orvel unit's configuration session serves every window of the
// run that shows the unit. A file named in openPath is opened once the first window shows
// (a window rebuilt after a language change opens nothing).
int run(QApplication &app, QTranslator &translator, const QString &openPath);
int run(QApplication &app, QTranslator &translator);

// The file named on the command line: the first argument that is not an option
// (empty when there is none).
QString fileArgument(const QStringList &arguments);

} // namespace WindowCycle
