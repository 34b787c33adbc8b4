#pragma once

#include <QByteArray>
#include <QString>

// The three kinds of file the program opens, told apart by what they hold: each begins
// with its own header text (a data stream string item), whatever the file is named.
enum class OrvelFileKind {
    WholeSet, // a configuration set file (.cfg731)
    Single,   // a single configuration file (.cfg731_Single)
    Upgrade,  // an upgrade file (.upg)
    Other
};

// By content: the kind whose header the file begins with, or whose header a file cut
// short inside it begins. Only where the content names no kind (an empty or unreadable
// file, or one of another content) does the name's suffix decide, without regard to case,
// as file managers match them; so a damaged file still reaches the loader of its kind,
// which says what is wrong with it.
OrvelFileKind orvelFileKind(const QString &path);

// The same decision over a file's first bytes (at least OrvelFileKindHeadBytes of them,
// where the file is that long) and its name.
constexpr int OrvelFileKindHeadBytes = 70;
OrvelFileKind orvelFileKind(const QByteArray &head, const QString &name);
