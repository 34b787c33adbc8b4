/*
 * Small helpers for the service dialogs: hex number input and its default text, and values kept
 * between runs in a per-user QSettings store opened afresh on each call under one organisation and
 * application name, so every getter and setter meets the same stored keys.
 */
#include "service/serviceinput.h"

#include <QSettings>

QSettings userSettings()
{
    return QSettings(QStringLiteral("Orvel"), QStringLiteral("Orvel configurator"));
}

bool parseHex32(const QString &text, quint32 *value)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        // Checked by hand so that signs, inner blanks or a second prefix are refused, which the
        // conversion below would not all refuse.
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    }
    bool ok = false;
    // More than eight significant digits overflow 32 bits and fail here; value is written only on
    // success.
    const uint v = digits.toUInt(&ok, 16);
    if (ok)
        *value = v;
    return ok;
}

QString hexDefaultText(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

QString rememberedPath(const char *key)
{
    // "." is the default until a path was remembered.
    return userSettings().value(QLatin1String(key), QStringLiteral(".")).toString();
}

void rememberPath(const char *key, const QString &path)
{
    QSettings settings = userSettings();
    settings.setValue(QLatin1String(key), path);
}

int rememberedNumber(const char *key, int fallback)
{
    bool ok = false;
    // A missing key converts with ok false, giving fallback.
    const int value = userSettings().value(QLatin1String(key)).toInt(&ok);
    return ok ? value : fallback;
}

void rememberNumber(const char *key, int value)
{
    QSettings settings = userSettings();
    settings.setValue(QLatin1String(key), value);
}
