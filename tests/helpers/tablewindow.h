#pragma once

#include <QTabWidget>
#include <QTableWidget>

#include "helpers/windowfixture.h"
#include "tables/mytablewidget.h"
#include "tables/mytablewidgetitems.h"
#include "views/renderwidget.h"

// The window fixture with access to its two configuration tables and its spectrum view.
class TableWindow : public TestUi::WindowFixture
{
public:
    using WindowFixture::WindowFixture;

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

private:
    MyTableWidget *tableOn(const char *tab) const
    {
        QWidget *page = window->findChild<QWidget *>(QLatin1String(tab));
        return page ? page->findChild<MyTableWidget *>() : nullptr;
    }
};
