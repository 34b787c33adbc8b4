#pragma once

#include <QApplication>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>

#include "app/zerno_bootloader.h"
#include "config/cfgdocument.h"
#include "helpers/dialogwatcher.h"
#include "helpers/testdir.h"
#include "virtual/virtualorvel.h"

namespace TestUi {

// A real main window on the virtual Orvel in a fresh working directory, editing a document
// of its own: the device in factory state (then as `device` puts it, before the window is
// built), every configuration at its defaults, an empty request log and a dialog watcher.
// When it goes its document is put back to its defaults first, so the close has no
// changes to ask about.
struct WindowFixture
{
    explicit WindowFixture(const std::function<void()> &device = {})
    {
        VirtualOrvel::reset();
        if (device)
            device();
        window = std::make_unique<Zerno_bootloader>(&document);
        VirtualOrvel::clearLog();
    }
    ~WindowFixture()
    {
        document.startFromDefaults();
        // A fixture built on this one may have closed and dropped the window already.
        if (window) {
            window->close(); // ends the poller as closing the program does
            window.reset();
        }
    }
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    template <class T = QWidget>
    T *find(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QTextBrowser *log() const { return find<QTextBrowser>("txt"); }

    // Shows the window at a size that gives every widget its on-screen place.
    bool show(int width = 900, int height = 700)
    {
        window->resize(width, height);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    // The configurations the window edits; it outlives the window.
    CfgDocument document;
    ScopedWorkDir dir;
    std::unique_ptr<Zerno_bootloader> window;
    DialogWatcher dialogs;
};

// Waits until the bus has been quiet for a while (no bulk read for 60 ms): a poll under
// way has finished and the live frames stand still. False when it never went quiet.
inline bool waitUntilQuiet()
{
    const auto reads = [] { return VirtualOrvel::count(VirtualOrvel::Event::Bulk); };
    int before = -1;
    for (int tries = 0; tries < 20 && before != reads(); ++tries) {
        before = reads();
        QTest::qWait(60);
    }
    return before == reads();
}

} // namespace TestUi
