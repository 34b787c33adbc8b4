#pragma once

#include <QApplication>
#include <QTest>
#include <QTextBrowser>

#include <cstring>
#include <functional>
#include <memory>

#include "app/zerno_bootloader.h"
#include "config/cfgorigins.h"
#include "config/cfgset.h"
#include "helpers/dialogwatcher.h"
#include "helpers/testdir.h"
#include "virtual/virtualorvel.h"

namespace TestUi {

// A real main window on the virtual Orvel in a fresh working directory: the device in
// factory state (then as `device` puts it, before the window is built), the set at its
// start-up contents, an empty request log and a dialog watcher. When it goes the set is
// put back to its defaults first, so the close has no changes to ask about and the next
// test starts from the same set.
struct WindowFixture
{
    // Untouched: the set as the process holds it, for a test of what the window itself
    // puts in place.
    enum class StartSet { Defaults, Untouched };

    explicit WindowFixture(const std::function<void()> &device = {}, StartSet set = StartSet::Defaults)
    {
        VirtualOrvel::reset();
        if (device)
            device();
        if (set == StartSet::Defaults)
            startFromDefaults();
        window = std::make_unique<Zerno_bootloader>();
        VirtualOrvel::clearLog();
    }
    ~WindowFixture()
    {
        startFromDefaults();
        // A fixture built on this one may have closed and dropped the window already.
        if (window) {
            window->close(); // ends the poller as closing the program does
            window.reset();
        }
    }
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    // The set as a fresh process holds it: every record at its defaults, the bytes no
    // editor writes zero.
    static void startFromDefaults()
    {
        CfgRecord record;
        std::memset(&record, 0, sizeof record);
        CfgSet::fillDefaults(record);
        CfgSet::setImage(QByteArray(reinterpret_cast<const char *>(&record), CfgRecord::kSize).repeated(CfgSet::kRecords));
        CfgSet::setCurrent(0);
        CfgOrigins::startFromDefaults();
    }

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
