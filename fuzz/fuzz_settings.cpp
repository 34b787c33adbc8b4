// Fuzzes the settings-file reader (orvel.init) with arbitrary document bytes, through the
// reader over memory that the file reader runs. What must hold: a language comes only from
// a well-formed document; reading the same bytes again gives the same answer; a language
// that is a plain code (letters, digits, '_', '-') survives being written and read again,
// as a language change does; and the default document that replaces a malformed file
// reads as "en".
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "app/settingsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const SettingsFile::Content defaults = SettingsFile::parse(SettingsFile::document(QStringLiteral("en")));
    if (!defaults.wellFormed || defaults.language != QStringLiteral("en"))
        std::abort();

    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const SettingsFile::Content content = SettingsFile::parse(input);
    if (!content.wellFormed && !content.language.isEmpty())
        std::abort();
    const SettingsFile::Content again = SettingsFile::parse(input);
    if (again.wellFormed != content.wellFormed || again.language != content.language)
        std::abort();

    bool plainCode = !content.language.isEmpty();
    for (const QChar c : content.language)
        plainCode = plainCode && c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_' || c == u'-');
    if (plainCode) {
        const SettingsFile::Content written = SettingsFile::parse(SettingsFile::document(content.language));
        if (!written.wellFormed || written.language != content.language)
            std::abort();
    }
    return 0;
}
