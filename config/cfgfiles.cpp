#include "config/cfgfiles.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <cmath>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace CfgFiles {

QString wholeSetHeader()
{
    return QStringLiteral("731 config Header ver. 3.0");
}

QString singleHeader()
{
    return QStringLiteral("731 Single config Header ver. 3.0");
}

QByteArray encodedHeader(const QString &header)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << header;
    return bytes;
}

namespace {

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

// Whether an open save file writes over its target in place (the direct-write fallback)
// rather than into a new file that replaces the target on commit.
bool writesInPlace(QSaveFile &file, const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat opened{};
    struct stat target{};
    return ::fstat(file.handle(), &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &target) == 0
        && opened.st_dev == target.st_dev && opened.st_ino == target.st_ino;
#else
    Q_UNUSED(file);
    Q_UNUSED(path);
    return false;
#endif
}

// Reads at most expectedBytes from the device's current position: whatever follows a
// complete file is ignored, so it need not be read.
Result readImage(QIODevice &in, qint64 expectedBytes, QByteArray *image)
{
    const auto cannotRead = [&in] {
        Result r = failure(Status::CannotOpen);
        r.detail = in.errorString();
        return r;
    };
    if (!in.isReadable())
        return cannotRead();
    QByteArray bytes(expectedBytes, '\0');
    const qint64 got = in.read(bytes.data(), expectedBytes);
    const auto *file = qobject_cast<const QFileDevice *>(&in);
    if (got < 0 || (file && file->error() != QFileDevice::NoError))
        return cannotRead();
    bytes.truncate(got);
    *image = bytes;
    return Result();
}

// Opens path for reading and runs read over it.
template<typename Read>
Result readFromFile(const QString &path, Read read)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Result r = failure(Status::CannotOpen);
        r.detail = file.errorString();
        return r;
    }
    return read(file);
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
    if (in.atEnd()) {
        // An older tool's file: the set alone, no timer values.
        out->set = content.set;
        out->hasTimers = false;
        return Result();
    }
    in >> content.deviceOnTime >> content.streamOnTime;
    if (in.status() != QDataStream::Ok)
        return failure(Status::Truncated);
    if (!std::isfinite(content.deviceOnTime) || !std::isfinite(content.streamOnTime))
        return failure(Status::BadTimerValue);
    // A value the Globals tab cannot show would be clamped on the way to the device.
    for (const bool transition : {false, true}) {
        const double seconds = transition ? content.streamOnTime : content.deviceOnTime;
        if (seconds < 0.0 || seconds > MaxTimerSeconds) {
            Result r = failure(Status::TimerOutOfRange);
            r.transitionTimer = transition;
            r.seconds = seconds;
            return r;
        }
    }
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
    *record = bytes;
    return Result();
}

Result readWholeSet(QIODevice &in, WholeSet *out)
{
    QByteArray image;
    Result r = readImage(in, WholeFileBytes, &image);
    return r.ok() ? decodeWholeSet(image, out) : r;
}

Result readSingle(QIODevice &in, QByteArray *record)
{
    QByteArray image;
    Result r = readImage(in, SingleFileBytes, &image);
    return r.ok() ? decodeSingle(image, record) : r;
}

Result readWholeSetFile(const QString &path, WholeSet *out)
{
    return readFromFile(path, [out](QIODevice &in) { return readWholeSet(in, out); });
}

Result readSingleFile(const QString &path, QByteArray *record)
{
    return readFromFile(path, [record](QIODevice &in) { return readSingle(in, record); });
}

Result writeFileAtomically(const QString &path, const QByteArray &image)
{
    bool inPlace = false;
    const auto writeFailure = [&inPlace](const QSaveFile &file) {
        Result r = failure(Status::CannotWrite);
        if (file.error() != QFileDevice::NoError)
            r.detail = file.errorString();
        r.targetChanged = inPlace;
        return r;
    };
    QSaveFile file(path);
    // Where no new file can be made beside the target (a folder the user may not write
    // to), an existing writable target is written over in place instead.
    file.setDirectWriteFallback(true);
    // Unbuffered, so a short write (a full disk, a quota) shows in write()'s own result;
    // a buffered write may report every byte and lose the tail when it is flushed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeFailure(file);
    inPlace = writesInPlace(file, path);
    if (file.write(image) != image.size() || !file.flush()) {
        const Result r = writeFailure(file);
        file.cancelWriting(); // the target keeps its earlier content, unless written in place
        return r;
    }
    if (!file.commit())
        return writeFailure(file);
    return Result();
}

} // namespace CfgFiles
