#pragma once

#include <QSettings>
#include <QString>
#include <QtGlobal>

// Hexadecimal text as the service dialogs take it: surrounding blanks and an optional
// "0x"/"0X" prefix are allowed. False when the text is not an unsigned 32-bit hex number.
bool parseHex32(const QString &text, quint32 *value);

// "0x" + lower-case hex without leading zeros, the default text of the hex dialogs.
QString hexDefaultText(quint32 value);

// The program's per-user settings store (not orvel.init): the firmware tools' last paths
// and numbers, the window's view choices. A named store, so they survive the program.
QSettings userSettings();
// The last paths the firmware tools used, kept in that store.
QString rememberedPath(const char *key);
void rememberPath(const char *key, const QString &path);
// A number kept in the same store; fallback when none is stored yet.
int rememberedNumber(const char *key, int fallback);
void rememberNumber(const char *key, int value);
