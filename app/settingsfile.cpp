/*
 * Builds and reads the small XML settings file. readOrCreate reads the file on disk through parse.
 * When the file is missing or malformed, it writes the English document and returns that
 * document's language.
 */
#include "app/settingsfile.h"

#include <QDomDocument>
#include <QFile>

namespace SettingsFile {

QByteArray document(const QString &languageCode)
{
    QDomDocument doc;
    QDomElement ini = doc.createElement(QStringLiteral("ini"));
    ini.setAttribute(QStringLiteral("device"), QStringLiteral("Orvel"));
    doc.appendChild(ini);
    QDomElement lang = doc.createElement(QStringLiteral("lang"));
    ini.appendChild(lang);
    lang.appendChild(doc.createTextNode(languageCode));
    // Indented by one space and encoded as Latin-1, so a code with characters outside Latin-1 is
    // not written as given.
    return doc.toString(1).toLatin1();
}

static bool writeTo(QFile &file, const QString &languageCode)
{
    const QByteArray bytes = document(languageCode);
    return file.write(bytes) == bytes.size();
}

Content parse(const QByteArray &bytes)
{
    Content content;
    QDomDocument doc;
    content.wellFormed = bool(doc.setContent(bytes));
    if (!content.wellFormed)
        return content;
    const QDomNodeList langs = doc.elementsByTagName(QStringLiteral("lang"));
    if (!langs.isEmpty())
        content.language = langs.at(0).toElement().text();
    return content;
}

QString readOrCreate(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const Content content = parse(file.readAll());
        file.close();
        if (content.wellFormed)
            return content.language;
        // A malformed file is overwritten with the English default, and English is returned even
        // when that write fails.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            writeTo(file, QStringLiteral("en"));
            file.close();
        }
        // Parsing the generated document keeps the returned code identical to what document
        // writes.
        return parse(document(QStringLiteral("en"))).language;
    }
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        writeTo(file, QStringLiteral("en"));
        file.close();
        return parse(document(QStringLiteral("en"))).language;
    }
    return QString();
}

bool write(const QString &languageCode, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool ok = writeTo(file, languageCode);
    file.close();
    return ok;
}

} // namespace SettingsFile
