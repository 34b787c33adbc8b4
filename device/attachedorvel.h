#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// What the program can tell of the Orvels on the bus, for choosing one (orvelctl --serial,
// orvelctl list) and for saying why none can be talked to.
//
// UsbDevice::ListAttached() returns one AttachedOrvel per device with the Orvel's USB ids,
// in bus order. It opens each device briefly (open, configuration 1, claim interface 0,
// the identity requests, the serial number string) and closes it again; a device that
// opens but answers as something else is left out, one that answers nothing at all is
// listed as NotAnswering. A device that cannot be opened is
// listed with the reason, and with its serial number and mode when the system's device
// database knows them (DeviceDatabase, read without any request to the device).
//
// UsbDevice::LastOpenProblem() tells why the last opening search ended without a device.

// Why a device could not be opened (or that it could).
enum class OpenProblem {
    None,             // opened, or no search has run yet
    NotFound,         // no device with the Orvel's USB ids on the bus
    PermissionDenied, // the library was refused access (LIBUSB_ERROR_ACCESS): no udev rule
    Busy,             // another program holds the device (LIBUSB_ERROR_BUSY)
    OpenFailed,       // any other failure to open it, set its configuration or claim it
    NotAccepted,      // it opened, but did not answer as an Orvel (or not as the one wanted)
    NotAnswering,     // it opened, but answered no identity request (ListAttached only)
};

Q_DECLARE_METATYPE(OpenProblem)

// A short English reason for orvelctl and debug lines: "permission denied", "busy in
// another program", ...; empty for None.
QString openProblemText(OpenProblem problem);
// Whether the problem means an Orvel is attached that the program cannot open.
inline bool isUnopenable(OpenProblem problem)
{
    return problem == OpenProblem::PermissionDenied || problem == OpenProblem::Busy
           || problem == OpenProblem::OpenFailed;
}

struct AttachedOrvel
{
    enum class Mode { Unknown, Application, Bootloader };

    // The serial number string as the device reports it (the bootloader adds "b"); empty
    // when it could not be read from the device or the system's device database.
    QByteArray serial;
    // From the serial number's form: 9 characters, the application; "b" tenth, the
    // bootloader; Unknown without a serial number.
    Mode mode = Mode::Unknown;
    int bus = 0;     // USB bus number
    int address = 0; // device address on that bus
    // None when it opened and answered; otherwise why it could not be opened.
    OpenProblem problem = OpenProblem::None;

    bool canOpen() const { return problem == OpenProblem::None; }
    // The serial number without the bootloader's "b" (what --serial takes).
    QByteArray applicationSerial() const;
};

// The mode a serial number string stands for.
AttachedOrvel::Mode modeOfSerial(const QByteArray &serial);
// "application", "bootloader" or "unknown".
QString modeName(AttachedOrvel::Mode mode);
