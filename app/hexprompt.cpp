/*
 * Pairs a text input dialog with hex parsing around a value the caller holds. ask stores the
 * entered text. take parses it with parseHex32 and writes the result back through the reference,
 * so the next ask offers it.
 */
#include "app/hexprompt.h"

#include <QInputDialog>
#include <QMessageBox>

#include "app/zerno_bootloader.h"
#include "service/serviceinput.h"

HexPrompt::HexPrompt(QWidget *w, quint32 &value)
    : window(w)
    , remembered(value)
{
}

bool HexPrompt::ask(const QString &title, const QString &label, const QString &defaultText)
{
    bool ok = false;
    text = QInputDialog::getText(window, title, label, QLineEdit::Normal,
                                 defaultText.isEmpty() ? hexDefaultText(remembered) : defaultText, &ok);
    return ok;
}

bool HexPrompt::take(quint32 *value)
{
    quint32 v = 0;
    const bool converted = parseHex32(text, &v);
    remembered = converted ? v : 0;
    if (!converted) {
        QMessageBox::warning(window, Zerno_bootloader::tr("error"), Zerno_bootloader::tr("Conversion error"),
                             QMessageBox::Ok);
        return false;
    }
    *value = v;
    return true;
}
