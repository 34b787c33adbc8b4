#pragma once

class QApplication;
class QString;
class QTranslator;

namespace WindowCycle {

// Exit codes with which a language slot ends the event loop to have the window rebuilt.
enum RestartCode { RestartPolish = -11, RestartEnglish = -12, RestartDeutsch = -13 };

bool isRestartCode(int code);

// Loads the catalogue "orvel_<code>" from the working directory (with the translator's
// usual fallbacks); when none is there, from the installed translations folder, then
// from the program's own folder. Returns whether a catalogue was loaded.
bool loadCatalogue(QTranslator &translator, const QString &languageCode);

// Loads Qt's own catalogue "qtbase_<code>" from Qt's translations folder, for the
// standard buttons and dialogs. Returns whether it was loaded.
bool loadQtCatalogue(QTranslator &translator, const QString &languageCode);

// Runs window cycles until an event loop ends with anything but a restart code, and
// returns that code.
int run(QApplication &app, QTranslator &translator);

} // namespace WindowCycle
