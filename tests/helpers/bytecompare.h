#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Byte equality of files and images, with a message that says where they part.
namespace Bytes {

// Empty when equal; otherwise the sizes and the first offset that differs.
inline QString difference(const QByteArray &actual, const QByteArray &expected)
{
    if (actual == expected)
        return QString();
    const qsizetype n = qMin(actual.size(), expected.size());
    qsizetype at = 0;
    while (at < n && actual.at(at) == expected.at(at))
        ++at;
    QString text = QStringLiteral("%1 bytes against %2 expected").arg(actual.size()).arg(expected.size());
    if (at < n)
        text += QStringLiteral("; first difference at offset %1: %2 instead of %3")
                    .arg(at)
                    .arg(quint8(actual.at(at)), 2, 16, QLatin1Char('0'))
                    .arg(quint8(expected.at(at)), 2, 16, QLatin1Char('0'));
    return text;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Empty when both files exist and hold the same bytes.
inline QString fileDifference(const QString &actualPath, const QString &expectedPath)
{
    if (!QFile::exists(actualPath))
        return actualPath + QStringLiteral(" does not exist");
    if (!QFile::exists(expectedPath))
        return expectedPath + QStringLiteral(" does not exist");
    return difference(fileBytes(actualPath), fileBytes(expectedPath));
}

} // namespace Bytes

// QVERIFY for byte equality, naming the first difference.
#define VERIFY_SAME_BYTES(actual, expected)                                                                  \
    do {                                                                                                     \
        const QString orvelBytesDiff_ = Bytes::difference((actual), (expected));                             \
        QVERIFY2(orvelBytesDiff_.isEmpty(), qPrintable(orvelBytesDiff_));                                    \
    } while (false)
#define VERIFY_SAME_FILES(actualPath, expectedPath)                                                          \
    do {                                                                                                     \
        const QString orvelBytesDiff_ = Bytes::fileDifference((actualPath), (expectedPath));                \
        QVERIFY2(orvelBytesDiff_.isEmpty(), qPrintable(orvelBytesDiff_));                                    \
    } while (false)
