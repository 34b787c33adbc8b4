#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "app/windowcycle.h"
#include "app/zerno_bootloader.h"

class QTranslator;

namespace TestUi {

// The main window now shown, or nullptr; follows the window through its rebuilds (a
// language change deletes the window and builds a new one).
inline Zerno_bootloader *shownMainWindow()
{
    Zerno_bootloader *shown = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *z = qobject_cast<Zerno_bootloader *>(top); z && z->isVisible())
            shown = z;
    return shown;
}

// Runs the program's window cycle and follows its windows: each time a new main window
// shows, the next step runs on it. A window counts as new only once `ready` holds (when
// given). Returns the cycle's exit code.
struct WindowFollower
{
    using Step = std::function<void(Zerno_bootloader *)>;
    QList<Step> steps;
    std::function<bool()> ready;
    int windows = 0; // windows a step ran on

    int run(QTranslator &translator, const QString &openPath = QString())
    {
        QTimer timer;
        // A QPointer, not a plain pointer: the rebuilt window may be allocated at the
        // address of the one just deleted, and must still count as a new window.
        QPointer<Zerno_bootloader> last;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            Zerno_bootloader *w = shownMainWindow();
            if (!w || w == last.data() || steps.isEmpty() || (ready && !ready()))
                return;
            last = w;
            ++windows;
            steps.takeFirst()(w);
        });
        timer.start(20);
        return openPath.isEmpty() ? WindowCycle::run(*qApp, translator)
                                  : WindowCycle::run(*qApp, translator, openPath);
    }
};

} // namespace TestUi
