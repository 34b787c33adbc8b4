#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>

#include "config/versionblock.h"

class CfgDocument;
class ConfigSession;

// The Orvels the window has worked with in this run, each with its own configurations,
// on-Orvel state and undo history (its session), and which one the window shows. Before a
// unit is chosen the window edits a set that belongs to none; the first choice makes it
// that unit's, so nothing typed before is lost. With one Orvel attached none is ever
// chosen: the window talks to the one there is, as it always has.
class UnitRig
{
public:
    UnitRig();
    ~UnitRig();
    UnitRig(const UnitRig &) = delete;
    UnitRig &operator=(const UnitRig &) = delete;

    // The serial number (application form, without the bootloader's "b") of the unit the
    // window shows; empty while none was chosen.
    QByteArray chosen() const { return m_chosen; }
    // The session of the unit shown (of the set that belongs to none before a choice).
    ConfigSession *current() const;
    // Makes serial the unit shown, and returns its session: made on first use, or the
    // set that belonged to none when no unit was chosen before.
    ConfigSession *choose(const QByteArray &serial);

    // The units met in this run other than the one shown, by serial number.
    QList<QByteArray> otherUnits() const;
    // The session of a unit met in this run; nullptr for one never chosen.
    ConfigSession *session(const QByteArray &serial) const;

    // What is known of a unit's firmware (from its own commands' version checks).
    void noteFirmware(const QByteArray &serial, const DeviceVersion &firmware);
    std::optional<DeviceVersion> firmware(const QByteArray &serial) const;

    // The units other than the one shown whose edits are not all on their Orvel, with
    // what their sessions say of it.
    struct Pending
    {
        QByteArray serial;
        QList<int> configurations; // 0-based, those not on that Orvel as shown
        bool timers = false;       // a timer not on that Orvel as shown
    };
    QList<Pending> othersPending() const;

    // The window's title: the program's, and the unit shown when one was chosen.
    QString title() const;

private:
    struct Unit;
    Unit *unit(const QByteArray &serial) const;

    std::map<QByteArray, std::unique_ptr<Unit>> m_units; // "" is the set of no unit
    QByteArray m_chosen;
    std::map<QByteArray, DeviceVersion> m_firmware;
};
