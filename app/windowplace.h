#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "config/versionblock.h"

class QMainWindow;

// Where the user was in a window that a language change rebuilds, so the new window comes
// back there: its size and position, the streams splitter, the tab and configuration
// shown, and what the status bar knew of the attached Orvel.
struct WindowPlace
{
    QByteArray geometry;        // QWidget::saveGeometry
    QByteArray streamsSplitter; // QSplitter::saveState
    int tab = 0;
    int configuration = 1; // as shown, 1..16
    QByteArray serial;     // empty: no Orvel known
    std::optional<DeviceVersion> firmware;

    // What the main window shows now.
    static WindowPlace of(const QMainWindow *window);
    // Takes the window (built, not yet shown) back there.
    void restore(QMainWindow *window) const;
};

namespace WindowLanguage {

// Marks the language the window shows in its Language menu: "pl" Polish, "de" German,
// anything else English (the program's own texts).
void mark(QMainWindow *window, const QString &code);

} // namespace WindowLanguage
