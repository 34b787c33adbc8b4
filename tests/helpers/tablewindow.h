#pragma once

#include <QTabWidget>
#include <QTableWidget>

#include "app/zerno_bootloader.h"
#include "config/cfgorigins.h"
#include "config/cfgset.h"
#include "tables/mytablewidget.h"
#include "tables/mytablewidgetitems.h"
#include "helpers/testdir.h"
#include "views/renderwidget.h"

// A real main window in a fresh working directory, with access to its two configuration
// tables and its spectrum view. The configuration set is put back to its defaults when it
// goes, so the next test starts from the same set.
class TableWindow
{
public:
    TableWindow() : window(new Zerno_bootloader) {}
    ~TableWindow()
    {
        // Back to the defaults first, so the close has no changes to ask about.
        CfgSet::fillDefaults();
        CfgSet::setCurrent(0);
        CfgOrigins::startFromDefaults();
        window->close(); // ends the poller, as closing the program does
        delete window;
    }

    MyTableWidget *streamTable() const { return tableOn("tabStreams"); }
    MyTableWidget *patchTable() const { return tableOn("tabPatching"); }
    RenderWidget *spectrumView() const { return window->findChild<RenderWidget *>(QStringLiteral("FFTRenderWidget")); }

    // Shows the window on the given tab, so cells have their on-screen places.
    void showTab(const char *tab)
    {
        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        tabs->setCurrentWidget(tabs->findChild<QWidget *>(QLatin1String(tab)));
        window->resize(900, 700);
        window->show();
    }

    ScopedWorkDir dir;
    Zerno_bootloader *window;

private:
    MyTableWidget *tableOn(const char *tab) const
    {
        QWidget *page = window->findChild<QWidget *>(QLatin1String(tab));
        return page ? page->findChild<MyTableWidget *>() : nullptr;
    }
};
