#pragma once

#include <QByteArray>
#include <QString>

#include "base/outcome.h"
#include "device/orvelconstants.h"

class QIODevice;

// Configuration files, as byte images and on disk.
//
// Both kinds are written with QDataStream in its default form (big-endian): a header
// string, a byte array holding configuration record images unchanged, and, for the
// whole-set file, the two global timer values in seconds as doubles.
//
//   .cfg731         18508 bytes: header "731 config Header ver. 3.0", 18432-byte set,
//                   device on time, streams transition time
//   .cfg731_Single   1226 bytes: header "731 Single config Header ver. 3.0", one record
//
// The decoders take a file that begins with such an image and ignore whatever follows it
// (a newer tool may write more). A whole-set file may also end right after its byte
// array, as files of older tools do: it then holds no timer values. Anything else is
// refused with a reason and leaves the caller's data untouched.
namespace CfgFiles {

constexpr int RecordBytes = Orvel::kConfigRecordBytes;
constexpr int SetBytes = Orvel::kConfigCount * RecordBytes;
constexpr int WholeFileBytes = 18508;
constexpr int SingleFileBytes = 1226;

QString wholeSetHeader();   // "731 config Header ver. 3.0"
QString singleHeader();     // "731 Single config Header ver. 3.0"
// A header text as a file begins with it: a data stream string item (its length in
// bytes, then UTF-16 big-endian). The upgrade file begins the same way.
QByteArray encodedHeader(const QString &header);

struct WholeSet
{
    QByteArray set;          // 18432 bytes: records 0 to 15
    double deviceOnTime = 0; // seconds
    double streamOnTime = 0; // seconds
    bool hasTimers = true;   // false: the file ends after the set; both times are left as they were
};

enum class Status {
    Ok,
    CannotOpen,     // the file could not be opened or read (detail: the system's reason)
    WrongHeader,    // the header string is not the expected one
    WrongSize,      // the byte array does not hold exactly the expected number of bytes
    Truncated,      // the file ends before its last field (or inside the timer values)
    BadTimerValue,  // a timer value is not a finite number
    TimerOutOfRange, // a timer value lies outside 0-20 s (which one and its value: below)
    CannotWrite     // the file could not be written in full (detail: the system's reason)
};

// detail: for CannotOpen / CannotWrite, the system's error text, if it gave one.
struct Result : Outcome<Status>
{
    qint64 arrayBytes = 0;  // for WrongSize: the number of bytes the array holds
    bool targetChanged = false; // for CannotWrite: the earlier file was being written in place and may be cut short
    bool transitionTimer = false; // for TimerOutOfRange: the streams transition time (else the device on time)
    double seconds = 0;           // for TimerOutOfRange: the value found
};

// Byte images. encodeWholeSet expects an 18432-byte set, encodeSingle a 1152-byte record;
// both write exactly what they are given.
QByteArray encodeWholeSet(const WholeSet &content);
QByteArray encodeSingle(const QByteArray &record);

// The range a whole-set file's timer values must lie in: what the Globals tab can show.
constexpr double MaxTimerSeconds = 20.0;

// Decoders: *out is changed only when the result is Ok. A whole-set file without timer
// values sets out->set and out->hasTimers = false and leaves out's two times as they were.
Result decodeWholeSet(const QByteArray &image, WholeSet *out);
Result decodeSingle(const QByteArray &image, QByteArray *record);

// Disk. Reading takes at most the size of a complete file, so a large file is never read
// whole; what lies beyond is ignored as by the decoders. Writing goes through a QSaveFile:
// the target is replaced only once every byte has been written, and is left as it was
// otherwise. Only where the folder lets no new file be made is an existing writable
// target written over in place (then a failed write can leave it cut short).
Result readWholeSetFile(const QString &path, WholeSet *out);
Result readSingleFile(const QString &path, QByteArray *record);
// The same readers over an open device, from its current position (the file readers
// open the file and call these): at most a complete file is read, and a read error is
// CannotOpen with the device's reason.
Result readWholeSet(QIODevice &in, WholeSet *out);
Result readSingle(QIODevice &in, QByteArray *record);
Result writeFileAtomically(const QString &path, const QByteArray &image);

} // namespace CfgFiles
