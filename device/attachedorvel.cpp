/*
 * Turns open problems and device modes into short English text, and derives an Orvel's mode and
 * application serial from its serial number string. modeOfSerial relies on Orvel::serialForm and
 * maps its Unknown form to Mode::Unknown.
 */
#include "device/attachedorvel.h"

#include "device/orvelconstants.h"

QString openProblemText(OpenProblem problem)
{
    switch (problem) {
    case OpenProblem::None: break;
    case OpenProblem::NotFound: return QStringLiteral("no Orvel attached");
    case OpenProblem::PermissionDenied: return QStringLiteral("permission denied");
    case OpenProblem::Busy: return QStringLiteral("busy in another program");
    case OpenProblem::OpenFailed: return QStringLiteral("the USB library cannot open it");
    case OpenProblem::NotAccepted: return QStringLiteral("it does not answer as an Orvel");
    case OpenProblem::NotAnswering: return QStringLiteral("attached, not answering");
    }
    // None breaks out of the switch and reaches this line, so it yields an empty string.
    return {};
}

AttachedOrvel::Mode modeOfSerial(const QByteArray &serial)
{
    switch (Orvel::serialForm(serial)) {
    case Orvel::SerialForm::Application: return AttachedOrvel::Mode::Application;
    case Orvel::SerialForm::Bootloader: return AttachedOrvel::Mode::Bootloader;
    case Orvel::SerialForm::Unknown: break;
    }
    return AttachedOrvel::Mode::Unknown;
}

QString modeName(AttachedOrvel::Mode mode)
{
    switch (mode) {
    case AttachedOrvel::Mode::Application: return QStringLiteral("application");
    case AttachedOrvel::Mode::Bootloader: return QStringLiteral("bootloader");
    case AttachedOrvel::Mode::Unknown: break;
    }
    // Unknown breaks out of the switch and reaches this line, which names it.
    return QStringLiteral("unknown");
}

QByteArray AttachedOrvel::applicationSerial() const
{
    // A bootloader serial is one character longer than the application's, so dropping its last
    // byte turns a 10-character bootloader serial back into the 9 characters --serial takes.
    if (mode == Mode::Bootloader)
        return serial.left(serial.size() - 1);
    return serial;
}
