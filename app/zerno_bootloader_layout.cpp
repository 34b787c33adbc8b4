// How the window fits its screen: the size it opens at, long texts cut in the middle
// instead of widening the window, the spectrum and the stream table under one splitter that remembers its place,
// the timer boxes with their hints, and a tab order that follows the layout.
#include "service/serviceinput.h"
#include "app/zerno_bootloader.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/middleelide.h"
#include "tables/mytablewidget.h"
#include "ui_zerno_bootloader.h"
#include "views/renderwidget.h"

namespace {

const char *const kStreamsSplitterKey = "Layout/StreamsSplitter";
// What a cut label keeps at least, in average characters.
constexpr int kElidedLabelChars = 12;
// The size the window opens at, and the most it opens at.
constexpr QSize kOpeningSize(717, 640);
constexpr QSize kLargestOpeningSize(1000, 660);

// The height that shows every row of the table with its heading and a horizontal scroll
// bar (the columns may not fit a narrow window).
int heightForAllRows(const QTableWidget *table)
{
    int h = 2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < table->rowCount(); ++r)
        h += table->verticalHeader()->sectionSize(r);
    if (table->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        h += table->horizontalScrollBar()->sizeHint().height();
    return h;
}

} // namespace

void Zerno_bootloader::buildLayout()
{
    // Texts that grow with a file name or a device message are cut, never widen the window.
    const int labelMinimum = fontMetrics().averageCharWidth() * kElidedLabelChars;
    for (const char *name : {"deviceStatusLabel", "previewBanner", "previewBannerDmx"})
        if (auto *label = findChild<QLabel *>(QLatin1String(name)))
            MiddleElide::apply(label, labelMinimum);

    // The spectrum (with the preview bar above it and the ruler below) over the stream
    // table, under a splitter: the spectrum takes the height the window gives, the table
    // keeps all its rows.
    auto *splitter = new QSplitter(Qt::Vertical, ui->tabStreams);
    splitter->setObjectName(QStringLiteral("streamsSplitter"));
    splitter->setChildrenCollapsible(false);
    auto *spectrumPane = new QWidget(splitter);
    spectrumPane->setObjectName(QStringLiteral("spectrumPane"));
    auto *paneLayout = new QVBoxLayout(spectrumPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(ui->verticalLayout_Streams->spacing());
    QList<QWidget *> above;
    for (int i = 0; i < ui->verticalLayout_Streams->count(); ++i)
        if (QWidget *w = ui->verticalLayout_Streams->itemAt(i)->widget(); w && w != streamTable)
            above << w;
    for (QWidget *w : above) {
        ui->verticalLayout_Streams->removeWidget(w);
        paneLayout->addWidget(w, w == spectrumView ? 1 : 0);
    }
    ui->verticalLayout_Streams->removeWidget(streamTable);
    splitter->addWidget(spectrumPane);
    splitter->addWidget(streamTable);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    ui->verticalLayout_Streams->addWidget(splitter);
    streamTable->setMinimumHeight(heightForAllRows(streamTable));
    QSizePolicy tablePolicy = streamTable->sizePolicy();
    tablePolicy.setVerticalPolicy(QSizePolicy::Preferred);
    streamTable->setSizePolicy(tablePolicy);
    const QByteArray place = userSettings().value(QLatin1String(kStreamsSplitterKey)).toByteArray();
    if (place.isEmpty() || !splitter->restoreState(place))
        splitter->setSizes({1000, streamTable->minimumHeight()});
    connect(splitter, &QSplitter::splitterMoved, this, [splitter] {
        userSettings().setValue(QLatin1String(kStreamsSplitterKey), splitter->saveState());
    });

    // The timer boxes say which bound an entry passed.
    ui->doubleSpinBoxDeviceOnTime->setHintLabel(ui->labelDeviceOnTimeHint);
    ui->doubleSpinBoxStreamOnTime->setHintLabel(ui->labelStreamOnTimeHint);
    // One line kept for the hint, so the tab does not jump when it shows.
    for (QLabel *hint : {ui->labelDeviceOnTimeHint, ui->labelStreamOnTimeHint})
        hint->setMinimumHeight(hint->fontMetrics().height());

    // Tab order: the configuration bar row by row, then the tabs and their pages top
    // to bottom.
    const QList<QWidget *> order = {ui->spinBoxCurrentCfg,
                                    ui->pushButtonCfgLoad,
                                    ui->pushButtonCfgSave,
                                    ui->pushButtonCfgGet,
                                    ui->pushButtonCfgSet,
                                    ui->pushButtonLoadAll,
                                    ui->pushButtonSaveAll,
                                    ui->tabWidget,
                                    ui->pushButtonCHF,
                                    ui->pushButtonConnect,
                                    ui->pushButtonDisconnect,
                                    ui->txt,
                                    streamTable,
                                    patchTable,
                                    ui->doubleSpinBoxDeviceOnTime,
                                    ui->pushButtonGetDeviceOnTime,
                                    ui->doubleSpinBoxStreamOnTime,
                                    ui->pushButtonGetStreamOnTime};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The window opens at a size a small screen holds whole, wider only where its
    // content asks for more.
    resize(kOpeningSize.expandedTo(minimumSizeHint()).boundedTo(kLargestOpeningSize));
}
