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
    return doc.toString(1).toLatin1();
}

static bool writeTo(QFile &file, const QString &languageCode)
{
    const QByteArray bytes = document(languageCode);
    return file.write(bytes) == bytes.size();
}

QString readOrCreate(const QString &path)
{
    QDomDocument doc;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray content = file.readAll();
        file.close();
        if (!doc.setContent(content)) {
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                writeTo(file, QStringLiteral("en"));
                file.close();
            }
            doc.setContent(document(QStringLiteral("en")));
        }
    } else if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        writeTo(file, QStringLiteral("en"));
        file.close();
        doc.setContent(document(QStringLiteral("en")));
    }
    const QDomNodeList langs = doc.elementsByTagName(QStringLiteral("lang"));
    if (langs.isEmpty())
        return QString();
    return langs.at(0).toElement().text();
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
