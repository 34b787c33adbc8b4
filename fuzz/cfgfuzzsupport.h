// Shared by the configuration-file fuzz targets: an independent reading of the file
// layout (QDataStream default form) that says which result a decoder must give.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "config/cfgfiles.h"

namespace CfgFuzz {

inline QByteArray headerItem(const QString &header)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << header;
    return out;
}

inline quint32 be32(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

inline double beDouble(const QByteArray &b, qsizetype at)
{
    const quint64 bits = quint64(be32(b, at)) << 32 | be32(b, at + 4);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

struct Expected
{
    CfgFiles::Status status;
    qint64 arrayBytes = 0;
    bool hasTimers = true; // Ok with timer values expected: false for a file that ends after its array
    bool transitionTimer = false; // TimerOutOfRange: the second value is the one outside the range
    double seconds = 0;           // TimerOutOfRange: that value
};

// The result for a file holding header, then a byte array of arrayBytes, then
// doubles timer values (0 or 2). Whatever follows is ignored; a file with timer values
// may also end right after its array (older tools wrote no timers).
inline Expected expect(const QByteArray &in, const QString &header, int arrayBytes, int doubles)
{
    using CfgFiles::Status;
    const QByteArray h = headerItem(header);
    if (in.size() < h.size())
        return {h.startsWith(in) ? Status::Truncated : Status::WrongHeader};
    if (!in.startsWith(h))
        return {Status::WrongHeader};
    const qsizetype lengthAt = h.size();
    if (in.size() < lengthAt + 4)
        return {Status::Truncated};
    const quint32 length = be32(in, lengthAt);
    if (length != quint32(arrayBytes))
        return {Status::WrongSize, length == 0xFFFFFFFFu ? 0 : qint64(length)};
    const qsizetype timersAt = lengthAt + 4 + arrayBytes;
    if (doubles > 0 && in.size() == timersAt)
        return {Status::Ok, 0, false};
    const qsizetype end = timersAt + 8 * doubles;
    if (in.size() < end)
        return {Status::Truncated};
    for (int i = 0; i < doubles; ++i)
        if (!std::isfinite(beDouble(in, timersAt + 8 * i)))
            return {Status::BadTimerValue};
    // Finite, but outside what the Globals tab can show: the first such value is named.
    for (int i = 0; i < doubles; ++i) {
        const double seconds = beDouble(in, timersAt + 8 * i);
        if (seconds < 0.0 || seconds > CfgFiles::MaxTimerSeconds)
            return {Status::TimerOutOfRange, 0, true, i == 1, seconds};
    }
    return {Status::Ok};
}

inline bool isDecodeStatus(CfgFiles::Status s)
{
    using CfgFiles::Status;
    return s == Status::Ok || s == Status::WrongHeader || s == Status::WrongSize || s == Status::Truncated
        || s == Status::BadTimerValue || s == Status::TimerOutOfRange;
}

// The input as an open read-only device, as a file would be.
struct Reader
{
    explicit Reader(const QByteArray &bytes)
        : data(bytes)
    {
        buffer.setBuffer(&data);
        if (!buffer.open(QIODevice::ReadOnly))
            std::abort();
    }
    QByteArray data;
    QBuffer buffer;
};

inline bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace CfgFuzz
