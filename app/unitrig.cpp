/*
 * Keeps one document and session per Orvel serial number in m_units, with the empty key holding
 * the set edited before any unit is chosen; the constructor makes that entry so a session always
 * exists. choose() hands the empty-key set to the first serial chosen and puts a fresh set back
 * under the empty key; later serials start blank. Firmware facts live in a separate map, filled
 * only through noteFirmware(). otherUnits() and othersPending() skip the empty key and the unit
 * shown.
 */
#include "app/unitrig.h"

#include "app/configsession.h"
#include "app/devicestatus.h"
#include "config/cfgdocument.h"

// The document is declared first, so it exists when the session is built over its address.
struct UnitRig::Unit
{
    CfgDocument document;
    ConfigSession session{&document};
};

UnitRig::UnitRig()
{
    // current() dereferences unit(m_chosen) unchecked and m_chosen starts empty, so this entry
    // must exist from the start.
    m_units[QByteArray()] = std::make_unique<Unit>();
}

UnitRig::~UnitRig() = default;

UnitRig::Unit *UnitRig::unit(const QByteArray &serial) const
{
    const auto it = m_units.find(serial);
    return it == m_units.end() ? nullptr : it->second.get();
}

ConfigSession *UnitRig::current() const
{
    return &unit(m_chosen)->session;
}

QList<QByteArray> UnitRig::otherUnits() const
{
    QList<QByteArray> list;
    for (const auto &entry : m_units)
        if (!entry.first.isEmpty() && entry.first != m_chosen)
            list << entry.first;
    return list;
}

ConfigSession *UnitRig::session(const QByteArray &serial) const
{
    // An empty serial is refused, so the set of no unit is never handed out here.
    Unit *u = serial.isEmpty() ? nullptr : unit(serial);
    return u ? &u->session : nullptr;
}

ConfigSession *UnitRig::choose(const QByteArray &serial)
{
    if (serial.isEmpty() || serial == m_chosen)
        return current();
    if (!unit(serial)) {
        if (m_chosen.isEmpty()) {
            // The set edited before any choice becomes this unit's.
            m_units[serial] = std::move(m_units[QByteArray()]);
            m_units[QByteArray()] = std::make_unique<Unit>();
        } else {
            // A unit already chosen keeps its own set, so a new unit starts blank.
            m_units[serial] = std::make_unique<Unit>();
        }
    }
    m_chosen = serial;
    return current();
}

void UnitRig::noteFirmware(const QByteArray &serial, const DeviceVersion &firmware)
{
    // An empty serial is dropped, so firmware() never answers for the set of no unit.
    if (!serial.isEmpty())
        m_firmware[serial] = firmware;
}

std::optional<DeviceVersion> UnitRig::firmware(const QByteArray &serial) const
{
    const auto it = m_firmware.find(serial);
    if (it == m_firmware.end())
        return std::nullopt;
    return it->second;
}

QList<UnitRig::Pending> UnitRig::othersPending() const
{
    QList<Pending> list;
    for (const auto &[serial, u] : m_units) {
        if (serial.isEmpty() || serial == m_chosen || !u->session.hasChanges())
            continue;
        const CfgOrigins &origins = u->document.origins();
        Pending p;
        p.serial = serial;
        p.configurations = origins.toSend();
        // True when either timer is not on that Orvel.
        p.timers = !origins.timerOnOrvel(CfgOrigins::DeviceOnTime) || !origins.timerOnOrvel(CfgOrigins::StreamOnTime);
        list << p;
    }
    return list;
}

QString UnitRig::title() const
{
    const QString program = QStringLiteral("Orvel v3.03");
    if (m_chosen.isEmpty())
        return program;
    return QStringLiteral("%1 — %2").arg(program, DeviceStatus::orvelText(m_chosen));
}
