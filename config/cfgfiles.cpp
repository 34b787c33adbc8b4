#include "config/cfgfiles.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <cmath>

namespace CfgFiles {

QString wholeSetHeader()
{
    return QStringLiteral("731 config Header ver. 3.0");
}

QString singleHeader()
{
    return QStringLiteral("731 Single config Header ver. 3.0");
}

namespace {

QByteArray encodedHeader(const QString &header)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << header;
    return bytes;
}

Result failure(Status status)
{
    Result r;
    r.status = status;
    return r;
}

// Reads the header string and the byte array that every configuration file begins with;
// the array must hold exactly arrayBytes bytes. On Ok, *array holds them and the stream
// stands right after the array.
Result readHeaderAndArray(QDataStream &in, const QByteArray &image, const QString &header, int arrayBytes,
                          QByteArray *array)
{
    const QByteArray expectedHeader = encodedHeader(header);
    if (image.size() < expectedHeader.size())
        return failure(expectedHeader.startsWith(image) ? Status::Truncated : Status::WrongHeader);

    QString readHeader;
    in >> readHeader;
    if (in.status() != QDataStream::Ok || readHeader != header)
        return failure(Status::WrongHeader);

    quint32 length = 0;
    in >> length;
    if (in.status() != QDataStream::Ok)
        return failure(Status::Truncated);
    if (length != quint32(arrayBytes)) {
        Result r = failure(Status::WrongSize);
        r.arrayBytes = length == 0xFFFFFFFFu ? 0 : qint64(length); // 0xFFFFFFFF marks a null array
        return r;
    }

    QByteArray bytes(arrayBytes, '\0');
    if (in.readRawData(bytes.data(), arrayBytes) != arrayBytes)
        return failure(Status::Truncated);
    *array = bytes;
    return Result();
}

Result readWholeFile(const QString &path, qint64 expectedBytes, QByteArray *image)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Result r = failure(Status::CannotOpen);
        r.detail = file.errorString();
        return r;
    }
    // One byte more than a good file holds is enough to see that a file is too long.
    const QByteArray bytes = file.read(expectedBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        Result r = failure(Status::CannotOpen);
        r.detail = file.errorString();
        return r;
    }
    *image = bytes;
    return Result();
}

} // namespace

QByteArray encodeWholeSet(const WholeSet &content)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << wholeSetHeader() << content.set << content.deviceOnTime << content.streamOnTime;
    return bytes;
}

QByteArray encodeSingle(const QByteArray &record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << singleHeader() << record;
    return bytes;
}

Result decodeWholeSet(const QByteArray &image, WholeSet *out)
{
    QDataStream in(image);
    WholeSet content;
    Result r = readHeaderAndArray(in, image, wholeSetHeader(), SetBytes, &content.set);
    if (!r.ok())
        return r;
    in >> content.deviceOnTime >> content.streamOnTime;
    if (in.status() != QDataStream::Ok)
        return failure(Status::Truncated);
    if (!std::isfinite(content.deviceOnTime) || !std::isfinite(content.streamOnTime))
        return failure(Status::BadTimerValue);
    if (!in.atEnd())
        return failure(Status::TrailingData);
    *out = content;
    return Result();
}

Result decodeSingle(const QByteArray &image, QByteArray *record)
{
    QDataStream in(image);
    QByteArray bytes;
    Result r = readHeaderAndArray(in, image, singleHeader(), RecordBytes, &bytes);
    if (!r.ok())
        return r;
    if (!in.atEnd())
        return failure(Status::TrailingData);
    *record = bytes;
    return Result();
}

Result readWholeSetFile(const QString &path, WholeSet *out)
{
    QByteArray image;
    Result r = readWholeFile(path, WholeFileBytes, &image);
    return r.ok() ? decodeWholeSet(image, out) : r;
}

Result readSingleFile(const QString &path, QByteArray *record)
{
    QByteArray image;
    Result r = readWholeFile(path, SingleFileBytes, &image);
    return r.ok() ? decodeSingle(image, record) : r;
}

Result writeFileAtomically(const QString &path, const QByteArray &image)
{
    const auto writeFailure = [](const QSaveFile &file) {
        Result r = failure(Status::CannotWrite);
        if (file.error() != QFileDevice::NoError)
            r.detail = file.errorString();
        return r;
    };
    QSaveFile file(path);
    // Unbuffered, so a short write (a full disk, a quota) shows in write()'s own result;
    // a buffered write may report every byte and lose the tail when it is flushed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeFailure(file);
    if (file.write(image) != image.size() || !file.flush()) {
        const Result r = writeFailure(file);
        file.cancelWriting(); // the target keeps its earlier content
        return r;
    }
    if (!file.commit())
        return writeFailure(file);
    return Result();
}

} // namespace CfgFiles
