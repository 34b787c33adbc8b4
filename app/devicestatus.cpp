#include "app/devicestatus.h"

#include "device/orvelconstants.h"
#include "device/usbdevice.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

DeviceStatus::DeviceStatus(QMainWindow *window, const UsbDevice *device, quint16 vendorId, quint16 productId)
    : QObject(window)
{
    m_label = new QLabel(window);
    m_label->setObjectName(QStringLiteral("deviceStatusLabel"));
    window->statusBar()->addPermanentWidget(m_label);

    if (device) {
        m_openProblem = device->LastOpenProblem();
        // Opening searches run in any thread and with the transport lock held.
        connect(device, &UsbDevice::openProblemChanged, this, [this](int problem) {
            m_openProblem = OpenProblem(problem);
            refresh();
        }, Qt::QueuedConnection);
    }

    m_presence = new DevicePresence(vendorId, productId, this);
    connect(m_presence, &DevicePresence::stateChanged, this, &DeviceStatus::presenceChanged);
    m_presence->start();
    refresh();
}

void DeviceStatus::noteIdentity(const QByteArray &serial, const std::optional<DeviceVersion> &firmware)
{
    if (!serial.isEmpty())
        m_readSerial = serial;
    if (firmware)
        m_firmware = firmware;
    refresh();
}

void DeviceStatus::noteOpened(UsbDevice &device, const std::optional<DeviceVersion> &firmware)
{
    noteIdentity(serial().isEmpty() ? device.SerialNumber() : QByteArray(), firmware);
}

void DeviceStatus::setChosenUnit(const QByteArray &serial, const std::optional<DeviceVersion> &firmware)
{
    if (serial == m_chosenUnit)
        return;
    m_chosenUnit = serial;
    m_readSerial = serial;
    m_firmware = firmware;
    refresh();
}

void DeviceStatus::forgetFirmware()
{
    m_firmware.reset();
    refresh();
}

QString DeviceStatus::orvelText(const QByteArray &serial)
{
    const QByteArray unit = Orvel::isBootloaderSerial(serial) ? serial.left(Orvel::kApplicationSerialLength) : serial;
    return tr("Orvel %1").arg(QString::fromLatin1(unit));
}

QByteArray DeviceStatus::serial() const
{
    // The database's record is of the device's present enumeration; a command's read may
    // be older than the last restart.
    // With several attached the database's record is of the first on the bus, which need
    // not be the one the window talks to.
    if (!m_chosenUnit.isEmpty())
        return UsbDevice::serialMatches(m_readSerial, m_chosenUnit) ? m_readSerial : m_chosenUnit;
    const QByteArray recorded = m_presence->count() > 1 ? QByteArray() : m_presence->serial();
    return recorded.isEmpty() ? m_readSerial : recorded;
}

void DeviceStatus::showActivity(const QString &text)
{
    m_activity = text;
    refresh();
    // Long commands run in the window's thread: lay the status bar out for the new text
    // (its layout request would wait for the event loop, leaving the label the width of
    // the text before) and paint now, not when they are over.
    if (m_label->isVisible()) {
        if (QWidget *bar = m_label->parentWidget())
            QCoreApplication::sendPostedEvents(bar, QEvent::LayoutRequest);
        m_label->repaint();
    }
}

void DeviceStatus::endActivity()
{
    m_activity.clear();
    refresh();
}

QString DeviceStatus::openProblemMessage(OpenProblem problem)
{
    switch (problem) {
    case OpenProblem::PermissionDenied:
        return tr("An Orvel is attached but cannot be opened: permission denied. Install the udev rule (see the "
                  "README) and re-plug it.");
    case OpenProblem::Busy:
        return tr("An Orvel is attached but cannot be opened: it is busy in another program. Close that program "
                  "and try again.");
    case OpenProblem::OpenFailed:
        return tr("An Orvel is attached but cannot be opened. Re-plug it and try again.");
    case OpenProblem::None:
    case OpenProblem::NotFound:
    case OpenProblem::NotAccepted:
    case OpenProblem::NotAnswering:
        break;
    }
    return {};
}

void DeviceStatus::presenceChanged(DevicePresence::State state)
{
    if (state == DevicePresence::State::Absent) {
        // A device that went away may come back as another one, or re-plugged with the
        // access it lacked. While a command runs, a departure belongs to it (the
        // firmware change restarts the device) and the identity it reads stays.
        m_openProblem = OpenProblem::None;
        if (m_activity.isEmpty()) {
            m_readSerial.clear();
            m_firmware.reset();
        }
    }
    refresh();
}

void DeviceStatus::refresh()
{
    const QByteArray known = serial();
    QString text;
    if (!m_activity.isEmpty()) {
        text = m_activity;
    } else if (m_presence->state() == DevicePresence::State::Absent) {
        text = tr("No Orvel attached");
    } else if (m_presence->count() > 1 && m_chosenUnit.isEmpty()) {
        text = tr("%1 Orvels attached, none chosen").arg(m_presence->count());
    } else if (m_openProblem == OpenProblem::PermissionDenied) {
        text = tr("Orvel attached but cannot be opened (permission denied)");
    } else if (m_openProblem == OpenProblem::Busy) {
        text = tr("Orvel attached but cannot be opened (busy in another program)");
    } else if (m_openProblem == OpenProblem::OpenFailed) {
        text = tr("Orvel attached but cannot be opened");
    } else if (Orvel::isBootloaderSerial(known)) {
        text = tr("Orvel %1 in bootloader mode").arg(QString::fromLatin1(known.left(Orvel::kApplicationSerialLength)));
    } else if (!known.isEmpty() && m_firmware) {
        text = tr("%1 · firmware %2").arg(orvelText(known), firmwareText(*m_firmware));
    } else if (!known.isEmpty()) {
        text = orvelText(known);
    } else {
        text = tr("Orvel attached");
    }
    if (m_label->text() != text)
        m_label->setText(text);
}
