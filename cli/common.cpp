#include "cli/cli.h"

#include <QDir>

#include "config/cfgfiles.h"
#include "device/usbtalix.h"
#include "service/hextobin.h"
#include "service/serviceinput.h"

namespace Cli {

int Invocation::fail(int code, const QString &subject, const QString &reason) const
{
    err << "orvelctl: " << subject << ": " << reason << "\n";
    err.flush();
    return code;
}

bool startDeviceCommand(Invocation &in, USBTALIX &device)
{
    if (in.isSet(QStringLiteral("timeout"))) {
        bool ok = false;
        const double seconds = in.value(QStringLiteral("timeout")).toDouble(&ok);
        if (!ok || !(seconds > 0.0) || seconds > 86400.0) {
            in.fail(UsageError, QStringLiteral("--timeout"),
                    QStringLiteral("\"%1\" is not a number of seconds from 0 to 86400").arg(in.value(QStringLiteral("timeout"))));
            return false;
        }
        device.SetGiveUpLimit(qMax(1, qRound(seconds * 1000.0)));
    }
    // One process, one command: it lasts as long as the device object.
    device.BeginCommand();
    return true;
}

int deviceFailure(Invocation &in, const USBTALIX &device, const QString &reason, int code)
{
    if (device.StoppedAnswering())
        return in.fail(DeviceError, QStringLiteral("device"),
                       QStringLiteral("the Orvel stopped answering (no answer for %1 s)")
                           .arg(device.GiveUpLimit() / 1000.0));
    return in.fail(code, QStringLiteral("device"), reason);
}

std::unique_ptr<USBTALIX> openDevice(Invocation &in, int *code)
{
    auto device = std::make_unique<USBTALIX>();
    if (!startDeviceCommand(in, *device)) {
        *code = UsageError;
        return nullptr;
    }
    const QByteArray serial = in.value(QStringLiteral("serial")).toLatin1();
    if (!serial.isEmpty())
        device->SetSerialFilter(serial);
    // The constructor's open took the first device; the search runs again so that a
    // serial number is taken into account and the link is known to be up.
    if (device->Open() != 0) {
        *code = in.fail(DeviceError, QStringLiteral("device"),
                        serial.isEmpty() ? QStringLiteral("no Orvel attached")
                                         : QStringLiteral("no Orvel with serial %1 attached").arg(QString::fromLatin1(serial)));
        return nullptr;
    }
    *code = Success;
    return device;
}

bool parseNumber(const QString &text, qint64 *value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (ok)
        *value = v;
    return ok;
}

bool intOption(Invocation &in, const QString &name, qint64 low, qint64 high, qint64 *value)
{
    if (!in.isSet(name))
        return true;
    qint64 v = 0;
    if (!parseNumber(in.value(name), &v) || v < low || v > high) {
        in.fail(UsageError, QStringLiteral("--") + name,
                QStringLiteral("\"%1\" is not a number from %2 to %3").arg(in.value(name)).arg(low).arg(high));
        return false;
    }
    *value = v;
    return true;
}

bool addressOption(Invocation &in, const QString &name, quint32 *value)
{
    if (!in.isSet(name))
        return true;
    if (!parseHex32(in.value(name), value)) {
        in.fail(UsageError, QStringLiteral("--") + name,
                QStringLiteral("\"%1\" is not a hexadecimal address").arg(in.value(name)));
        return false;
    }
    return true;
}

QString hexResultText(int result)
{
    switch (result) {
    case HexOk: return QStringLiteral("read");
    case HexLineTooShort: return QStringLiteral("a line is too short to be a record (an empty line?)");
    case HexNoStartCode: return QStringLiteral("a line does not begin with ':'");
    case HexBadByteCount: return QStringLiteral("a byte count is not hexadecimal");
    case HexBadAddress: return QStringLiteral("an address is not hexadecimal");
    case HexBadRecordType: return QStringLiteral("a record type is not hexadecimal");
    case HexBadData: return QStringLiteral("a data byte is not hexadecimal, or a record holds fewer bytes than its count");
    case HexUnsupported: return QStringLiteral("a record type is not supported, or an extended address is not hexadecimal");
    default: return QStringLiteral("unknown result");
    }
}

QString secondsText(double seconds)
{
    return QString::number(seconds, 'f', 3) + QStringLiteral(" s");
}

bool saveFile(Invocation &in, const QString &path, const QByteArray &bytes)
{
    const CfgFiles::Result r = CfgFiles::writeFileAtomically(path, bytes);
    if (r.ok())
        return true;
    in.fail(BadFile, QDir::toNativeSeparators(path),
            QStringLiteral("cannot be written") + (r.detail.isEmpty() ? QString() : QStringLiteral(": ") + r.detail));
    return false;
}

} // namespace Cli
