#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// The hexadecimal prompts of the service commands: a text dialog offering the value it
// took last time, read as an unsigned 32-bit hex number ("0x" optional). Asking and
// taking are two steps, because some commands ask for a length in between.
class HexPrompt
{
public:
    // remembered: the value offered next time; it takes every entry (0 for text that is
    // not hexadecimal) and lives as long as the caller keeps it.
    HexPrompt(QWidget *window, quint32 &remembered);

    // Shows the dialog; defaultText empty offers "0x" + the remembered value. False when
    // it was cancelled.
    bool ask(const QString &title, const QString &label, const QString &defaultText = QString());
    // Reads the entered text and remembers it. On text that is not hexadecimal warns
    // "Conversion error" and returns false.
    bool take(quint32 *value);

private:
    QWidget *window;
    quint32 &remembered;
    QString text;
};
