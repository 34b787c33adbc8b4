/*
 * Saves where the user was in a main window and puts the next window back there, finding each
 * widget by object name so a window lacking one skips that part. of() reads the geometry,
 * splitter, tab, configuration and the attached Orvel's identity. restore() writes them back with
 * the configuration box before the tab, then hands the identity to the status bar.
 * WindowLanguage::mark() groups the language actions once per window and checks the one for the
 * language code.
 */
#include "app/windowplace.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>

#include "app/devicestatus.h"

namespace {

template <typename T>
T *child(const QMainWindow *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

// A window without a status bar counts as having no Orvel attached.
bool orvelAttached(const DeviceStatus *status)
{
    return status && status->presence()->state() != DevicePresence::State::Absent;
}

} // namespace

WindowPlace WindowPlace::of(const QMainWindow *window)
{
    WindowPlace p;
    p.geometry = window->saveGeometry();
    if (const auto *splitter = child<QSplitter>(window, "streamsSplitter"))
        p.streamsSplitter = splitter->saveState();
    if (const auto *tabs = child<QTabWidget>(window, "tabWidget"))
        p.tab = tabs->currentIndex();
    if (const auto *box = child<QSpinBox>(window, "spinBoxCurrentCfg"))
        p.configuration = box->value();
    // Only an Orvel that is attached now: one unplugged may come back as another.
    const auto *status = window->findChild<DeviceStatus *>();
    if (orvelAttached(status)) {
        p.serial = status->serial();
        // Firmware is kept only with a serial, so restore() never passes it alone.
        if (!p.serial.isEmpty())
            p.firmware = status->firmware();
    }
    return p;
}

void WindowPlace::restore(QMainWindow *window) const
{
    // An empty geometry, as in a default WindowPlace, leaves the window as built.
    if (!geometry.isEmpty())
        window->restoreGeometry(geometry);
    if (auto *splitter = child<QSplitter>(window, "streamsSplitter"); splitter && !streamsSplitter.isEmpty())
        splitter->restoreState(streamsSplitter);
    // Through the box, as the user would: the tables, the markers and the spectrum follow.
    if (auto *box = child<QSpinBox>(window, "spinBoxCurrentCfg"))
        box->setValue(configuration);
    // As a click on the tab: a live tab starts polling, Globals reads the timers.
    if (auto *tabs = child<QTabWidget>(window, "tabWidget"); tabs && tab >= 0 && tab < tabs->count() && tabs->isTabEnabled(tab))
        tabs->setCurrentIndex(tab);
    auto *status = window->findChild<DeviceStatus *>();
    // The saved identity reaches only a status bar that sees an Orvel now.
    if (!serial.isEmpty() && orvelAttached(status))
        status->noteIdentity(serial, firmware);
}

namespace WindowLanguage {

void mark(QMainWindow *window, const QString &code)
{
    auto *group = window->findChild<QActionGroup *>(QStringLiteral("languageGroup"));
    // Made once; later calls find the group by its object name and reuse it.
    if (!group) {
        group = new QActionGroup(window);
        group->setObjectName(QStringLiteral("languageGroup"));
        for (const char *name : {"actionEnglish", "actionPolish", "actionDeutsch"})
            if (auto *action = child<QAction>(window, name)) {
                action->setCheckable(true);
                group->addAction(action);
            }
    }
    // For example "pl" checks actionPolish and "fr" checks actionEnglish; the group is exclusive
    // by default, so the other actions are unchecked.
    const char *shown = code == QLatin1String("pl")   ? "actionPolish"
                        : code == QLatin1String("de") ? "actionDeutsch"
                                                      : "actionEnglish";
    if (auto *action = child<QAction>(window, shown))
        action->setChecked(true);
}

} // namespace WindowLanguage
