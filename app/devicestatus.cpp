#include "app/devicestatus.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

DeviceStatus::DeviceStatus(QMainWindow *window, quint16 vendorId, quint16 productId)
    : QObject(window)
{
    m_label = new QLabel(window);
    m_label->setObjectName(QStringLiteral("deviceStatusLabel"));
    window->statusBar()->addPermanentWidget(m_label);

    m_presence = new DevicePresence(vendorId, productId, this);
    connect(m_presence, &DevicePresence::stateChanged, this, &DeviceStatus::presenceChanged);
    m_presence->start();
    refresh();
}

void DeviceStatus::noteIdentity(const QByteArray &serial, int revision)
{
    if (!serial.isEmpty()) {
        m_serial = serial;
        // The bootloader reports the serial number followed by "b".
        if (m_serial.size() == 10 && m_serial.endsWith('b'))
            m_serial.chop(1);
    }
    if (revision >= 0)
        m_revision = revision;
    refresh();
}

void DeviceStatus::forgetRevision()
{
    m_revision = -1;
    refresh();
}

void DeviceStatus::showActivity(const QString &text)
{
    m_activity = text;
    refresh();
    // Long commands run in the window's thread: paint now, not when they are over.
    if (m_label->isVisible())
        m_label->repaint();
}

void DeviceStatus::endActivity()
{
    m_activity.clear();
    refresh();
}

void DeviceStatus::presenceChanged(DevicePresence::State state)
{
    // A device that went away may come back as another one. While a command runs, a
    // departure belongs to it (the firmware change restarts the device) and the
    // identity it reads stays.
    if (state == DevicePresence::State::Absent && m_activity.isEmpty()) {
        m_serial.clear();
        m_revision = -1;
    }
    refresh();
}

void DeviceStatus::refresh()
{
    QString text;
    if (!m_activity.isEmpty())
        text = m_activity;
    else if (m_presence->state() == DevicePresence::State::Absent)
        text = tr("No Orvel attached");
    else if (m_presence->state() == DevicePresence::State::Bootloader)
        text = tr("Orvel in bootloader mode");
    else if (!m_serial.isEmpty() && m_revision >= 0)
        text = tr("Orvel %1 · revision %2").arg(QString::fromLatin1(m_serial)).arg(m_revision);
    else
        text = tr("Orvel attached");
    if (m_label->text() != text)
        m_label->setText(text);
}
