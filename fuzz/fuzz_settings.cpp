// Fuzzes the settings-file reader with arbitrary file contents. What must hold:
// the file is either left byte for byte as it was or replaced by the default document
// (and then the language is "en"), and reading again gives the same language and
// changes nothing more. A language the reader gives back that is a plain code (letters,
// digits, '_', '-') survives being written and read again, as a language change does.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "app/settingsfile.h"

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvel.init"));
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(input) != input.size())
            std::abort();
    }

    const QString language = SettingsFile::readOrCreate(path);
    const QByteArray after = readFile(path);
    const QByteArray defaultDocument = SettingsFile::document(QStringLiteral("en"));
    if (after != input) {
        if (after != defaultDocument || language != QStringLiteral("en"))
            std::abort();
    }

    if (SettingsFile::readOrCreate(path) != language || readFile(path) != after)
        std::abort();

    bool plainCode = !language.isEmpty();
    for (const QChar c : language)
        plainCode = plainCode && c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_' || c == u'-');
    if (plainCode) {
        if (!SettingsFile::write(language, path) || SettingsFile::readOrCreate(path) != language
            || readFile(path) != SettingsFile::document(language))
            std::abort();
    }
    return 0;
}
