#pragma once

#include <QString>

// The settings file orvel.init in the working directory: <ini device="Orvel"><lang>..</lang></ini>.
namespace SettingsFile {

inline constexpr const char *kFileName = "orvel.init";

// The whole file as the program writes it for the given language code.
QByteArray document(const QString &languageCode);

// What a settings document in memory holds: whether it is well-formed XML, and the text
// of its first <lang> element anywhere in it (empty when there is none).
struct Content
{
    bool wellFormed = false;
    QString language;
};
Content parse(const QByteArray &bytes);

// Reads the settings file, creating it (or replacing a malformed one) with the default
// content. Returns the text of the first <lang> element anywhere in the document, or an
// empty string when there is none or the file can be neither read nor written.
QString readOrCreate(const QString &path = QString::fromLatin1(kFileName));

// Truncates the file and writes a fresh document holding the code. False when it cannot
// be opened for writing or not written completely.
bool write(const QString &languageCode, const QString &path = QString::fromLatin1(kFileName));

} // namespace SettingsFile
